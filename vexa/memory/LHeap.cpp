#include "memory/LHeap.h"

#include "container/LString.h"
#include "stdlib/LLog.h"

#include <cstdlib>
#include <cstring>

LHeap::LHeap()
    : fCurrentBytes(0), fPeakBytes(0), fpNewest(nullptr), fLiveBlocks(0), fpParent(nullptr),
      fpNextSibling(nullptr), fpFirstChild(nullptr), fActive(false)
{
    fName[0] = 0;
}

void* LHeap::Allocate(std::uint32_t aSize, std::uint32_t aElementSize, const char*, int, std::size_t aAlignment)
{
    const std::size_t headerSize = sizeof(LBlockHeader);
    const std::size_t extra = aAlignment > alignof(LBlockHeader) ? aAlignment : 0;
    void* base = std::malloc(headerSize + aSize + extra);
    if (base == nullptr) {
        // Formatted without allocating: there is no memory to build a string with.
        LReportFailureRaw(u"ASSERT FAILURE: ", __FILE__, __LINE__, u"Insufficient memory available.");
        return nullptr;
    }
    std::uintptr_t payload = reinterpret_cast<std::uintptr_t>(base) + headerSize;
    if (extra != 0)
        payload = (payload + aAlignment - 1) & ~(static_cast<std::uintptr_t>(aAlignment) - 1);
    LBlockHeader* header = reinterpret_cast<LBlockHeader*>(payload - headerSize);

    header->size = aSize;
    header->elementSize = aElementSize;
    header->heap = this;
    header->older = fpNewest;
    header->newer = nullptr;
    header->base = base;
    header->marker = kBlockMarker;
    if (fpNewest != nullptr)
        fpNewest->newer = header;
    fpNewest = header;

    // Counted in 32 bits as the usage report shows them; wrapping, not overflowing.
    fCurrentBytes = static_cast<int>(static_cast<std::uint32_t>(fCurrentBytes) + aSize);
    if (fCurrentBytes > fPeakBytes)
        fPeakBytes = fCurrentBytes;
    ++fLiveBlocks;
    return reinterpret_cast<void*>(payload);
}

bool LHeap::Free(void* apBlock)
{
    LBlockHeader* header = reinterpret_cast<LBlockHeader*>(static_cast<char*>(apBlock) - sizeof(LBlockHeader));
    if (header->marker != kBlockMarker || header->heap == nullptr) {
        LASSERT_FAILURE(u"Invalid header.");
        return true;
    }
    header->heap->Release(header);
    return true;
}

bool LHeap::Release(LBlockHeader* apHeader)
{
    if (apHeader->newer == nullptr && apHeader != fpNewest) {
        // Not a live block of this heap: releasing it would corrupt the list.
        LASSERT_FAILURE(u"Invalid header.");
        return false;
    }
    if (apHeader->newer != nullptr)
        apHeader->newer->older = apHeader->older;
    else
        fpNewest = apHeader->older;
    if (apHeader->older != nullptr)
        apHeader->older->newer = apHeader->newer;

    fCurrentBytes = static_cast<int>(static_cast<std::uint32_t>(fCurrentBytes) - apHeader->size);
    --fLiveBlocks;
    apHeader->marker = 0;
    std::free(apHeader->base);
    return true;
}

bool LHeap::SetName(const char16_t* apName)
{
    if (apName == nullptr) {
        LERROR(u"No heap name provided.");
        return false;
    }
    int length = 0;
    while (apName[length] != 0)
        ++length;
    if (length > kHeapNameMax) {
        LERROR(LString(u"apName length out of bounds (") + kHeapNameMax + " chars max):" + apName);
        return false;
    }
    std::memcpy(fName, apName, sizeof(char16_t) * (length + 1));
    fActive = true;
    fCurrentBytes = 0;
    fPeakBytes = 0;
    fLiveBlocks = 0;
    fpNewest = nullptr;
    fpParent = nullptr;
    fpNextSibling = nullptr;
    fpFirstChild = nullptr;
    return true;
}

void LHeap::SetParent(LHeap* apParent)
{
    if (apParent == nullptr) {
        LASSERT_FAILURE(u"Invalid header");
        return;
    }
    if (apParent == fpParent)
        return;
    fpNextSibling = apParent->fpFirstChild;
    apParent->fpFirstChild = this;
    fpParent = apParent;
}

int LHeap::ReportLeaks(int, int)
{
    LWARNING(u"Unavailable in release mode.");
    return -1;
}
