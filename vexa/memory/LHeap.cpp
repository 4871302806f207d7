#include "memory/LHeap.h"

#include "container/LString.h"
#include "memory/LArena.h"
#include "stdlib/LLog.h"

#include <cstdlib>
#include <cstring>

LHeap::LHeap()
    : fCurrentBytes(0), fPeakBytes(0), fpNewest(nullptr), fLiveBlocks(0), fpParent(nullptr),
      fpNextSibling(nullptr), fpFirstChild(nullptr), fActive(false)
{
    fName[0] = 0;
}

namespace {

// The manager's heap records, in table order; a header names its heap by
// its index here.
LHeap* sHeaps = nullptr;

// Blocks of up to kCachedPayload bytes come in 16-byte size classes. Each
// class carves its blocks one after the other out of chunks taken from the
// C run-time heap, so blocks made together lie together, and keeps the ones
// freed in a list from which it hands them out again first. A waiting block
// keeps its header; the link to the next one lives in its payload. Chunks
// are kept for the run: the memory of a class serves that class again.
// Builds with the address sanitizer take every block from the C run-time
// heap (kPooledBlocks).
constexpr bool kPooled = kPooledBlocks;
constexpr std::uint32_t kCachedPayload = 512;
constexpr int kClassCount = kCachedPayload / 16 + 1;
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeBlock
{
    FreeBlock* next;
};

// Zero-initialised: usable before any constructor runs.
FreeBlock* sFreeLists[kClassCount];
char* sChunkNext[kClassCount];
char* sChunkEnd[kClassCount];

constexpr std::size_t ClassBytes(int aClass)
{
    return sizeof(LBlockHeader) + 16u * static_cast<std::size_t>(aClass);
}

// A block of the class: a freed one, else the next one of the class's chunk.
LBlockHeader* TakeBlock(int aClass)
{
    FreeBlock* cached = sFreeLists[aClass];
    if (cached != nullptr) {
        FreeBlock* next = cached->next;
        sFreeLists[aClass] = next;
        // The next block of the list is the next one handed out: fetched
        // now, it is in the cache by then.
        if (next != nullptr)
            __builtin_prefetch(reinterpret_cast<LBlockHeader*>(next) - 1, 1);
        return reinterpret_cast<LBlockHeader*>(cached) - 1;
    }
    const std::size_t bytes = ClassBytes(aClass);
    if (static_cast<std::size_t>(sChunkEnd[aClass] - sChunkNext[aClass]) < bytes) {
        char* chunk = static_cast<char*>(std::malloc(kChunkBytes));
        if (chunk == nullptr)
            return nullptr;
        sChunkNext[aClass] = chunk;
        sChunkEnd[aClass] = chunk + kChunkBytes / bytes * bytes;
    }
    LBlockHeader* header = reinterpret_cast<LBlockHeader*>(sChunkNext[aClass]);
    sChunkNext[aClass] += bytes;
    return header;
}

// Arena chunks of the standard size, freed and waiting to serve again: a tree
// parsed after another one of its size reuses memory already mapped. The
// link to the next one lives where the chunk's header goes.
FreeBlock* sChunkCache = nullptr;

} // namespace

void LHeap::SetTable(LHeap* apHeaps)
{
    sHeaps = apHeaps;
}

void* LHeap::Allocate(std::uint32_t aSize, std::uint32_t aElementSize, const char* apFile, int, std::size_t aAlignment)
{
    const std::size_t headerSize = sizeof(LBlockHeader);
    LBlockHeader* header;
    std::uint8_t kind;
    if (kPooled && aSize <= kCachedPayload && aAlignment <= alignof(LBlockHeader)) {
        // A waiting block keeps its link in its payload, so even an empty
        // request takes a class with room for it.
        const int sizeClass = aSize == 0 ? 1 : static_cast<int>((aSize + 15u) >> 4);
        kind = static_cast<std::uint8_t>(sizeClass);
        header = TakeBlock(sizeClass);
    } else if (aAlignment <= alignof(LBlockHeader)) {
        kind = kUncachedBlock;
        header = static_cast<LBlockHeader*>(std::malloc(headerSize + aSize));
    } else {
        // Room for the alignment and for the C run-time block's start, kept
        // in the pointer-sized slot just before the header.
        kind = kAlignedBlock;
        void* base = std::malloc(headerSize + aSize + aAlignment + sizeof(void*));
        header = nullptr;
        if (base != nullptr) {
            std::uintptr_t payload = reinterpret_cast<std::uintptr_t>(base) + sizeof(void*) + headerSize;
            payload = (payload + aAlignment - 1) & ~(static_cast<std::uintptr_t>(aAlignment) - 1);
            header = reinterpret_cast<LBlockHeader*>(payload - headerSize);
            reinterpret_cast<void**>(header)[-1] = base;
        }
    }
    if (header == nullptr) {
        // Formatted without allocating: there is no memory to build a string with.
        LReportFailureRaw(u"ASSERT FAILURE: ", __FILE__, __LINE__, u"Insufficient memory available.");
        return nullptr;
    }
    return Charge(header, aSize, aElementSize, kind, apFile != nullptr);
}

void* LHeap::AllocateChunk(std::uint32_t aSize)
{
    LBlockHeader* header = nullptr;
    if (aSize == kArenaChunkBytes && sChunkCache != nullptr) {
        header = reinterpret_cast<LBlockHeader*>(sChunkCache);
        sChunkCache = sChunkCache->next;
    } else if (aSize <= 0xFFFFFFFFu - sizeof(LBlockHeader)) {
        header = static_cast<LBlockHeader*>(std::malloc(sizeof(LBlockHeader) + aSize));
    }
    if (header == nullptr) {
        LReportFailureRaw(u"ASSERT FAILURE: ", __FILE__, __LINE__, u"Insufficient memory available.");
        return nullptr;
    }
    return Charge(header, aSize, 0, kArenaChunk, false);
}

void* LHeap::Charge(LBlockHeader* apHeader, std::uint32_t aSize, std::uint32_t aElementSize, std::uint8_t aKind,
                    bool aPositioned)
{
    LBlockHeader* header = apHeader;
    header->positioned = aPositioned ? 1u : 0u;
    header->older = fpNewest;
    header->newer = nullptr;
    header->size = aSize;
    header->elementSize = aElementSize;
    WriteBlockTail(header + 1, LBlockTail{kBlockMarker, static_cast<std::uint8_t>(sHeaps != nullptr ? this - sHeaps : 0), aKind});
    if (fpNewest != nullptr)
        fpNewest->newer = header;
    fpNewest = header;

    // Counted in 32 bits as the usage report shows them; wrapping, not overflowing.
    fCurrentBytes = static_cast<int>(static_cast<std::uint32_t>(fCurrentBytes) + aSize);
    if (fCurrentBytes > fPeakBytes)
        fPeakBytes = fCurrentBytes;
    ++fLiveBlocks;
    return header + 1;
}

bool LHeap::Free(void* apBlock)
{
    const LBlockTail tail = ReadBlockTail(apBlock);
    if (tail.marker != kBlockMarker || sHeaps == nullptr) {
        LASSERT_FAILURE(u"Invalid header.");
        return true;
    }
    // An arena object has only the header's last eight bytes in front of it.
    if (tail.kind == kArenaObject) {
        LArena::Release(apBlock);
        return true;
    }
    sHeaps[tail.heap].Release(static_cast<LBlockHeader*>(apBlock) - 1);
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
    const std::uint8_t kind = apHeader->kind;
    if (kind < kClassCount) {
        FreeBlock* block = reinterpret_cast<FreeBlock*>(apHeader + 1);
        block->next = sFreeLists[kind];
        sFreeLists[kind] = block;
    } else if (kind == kArenaChunk && apHeader->size == kArenaChunkBytes) {
        FreeBlock* block = reinterpret_cast<FreeBlock*>(apHeader);
        block->next = sChunkCache;
        sChunkCache = block;
    } else if (kind == kAlignedBlock) {
        std::free(reinterpret_cast<void**>(apHeader)[-1]);
    } else {
        std::free(apHeader);
    }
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

void LHeap::Retire()
{
    if (fpParent != nullptr) {
        LHeap** link = &fpParent->fpFirstChild;
        while (*link != nullptr && *link != this)
            link = &(*link)->fpNextSibling;
        if (*link == this)
            *link = fpNextSibling;
    }
    *this = LHeap();
}

int LHeap::ReportLeaks(int, int)
{
    LWARNING(u"Unavailable in release mode.");
    return -1;
}
