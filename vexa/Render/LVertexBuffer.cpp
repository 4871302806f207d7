/*
 * Holds a block of vertices in one of the numbered formats, which fixes the bytes per vertex.
 * Create copies the caller's vertices, Allocate makes room to be filled later, and Read and Write
 * pass format, stride, count and byte size, then the raw bytes, through a stream. The object owns
 * fpData and frees it when it is replaced.
 */
#include "Render/LVertexBuffer.h"

#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LIStream.h"
#include "stdlib/LLog.h"

#include <climits>
#include <cstring>

namespace {

// Both tables are indexed by the format number and must stay in step; format 0 has no stride.
const int kStrides[LVertexBuffer::kFormatCount] = {0, 12, 28, 20, 40, 32, 48, 24};
const unsigned int kLayouts[LVertexBuffer::kFormatCount] = {0, 0x002, 0x042, 0x102, 0x052, 0x112, 0x152, 0x012};

} // namespace

LVertexBuffer::LVertexBuffer() : fFormat(0), fStride(0), fCount(0), fByteSize(0), fpData(nullptr) {}

LVertexBuffer::~LVertexBuffer()
{
    delete[] fpData;
}

int LVertexBuffer::StrideOf(int aFormat)
{
    return aFormat > 0 && aFormat < kFormatCount ? kStrides[aFormat] : 0;
}

unsigned int LVertexBuffer::LayoutOf(int aFormat)
{
    return aFormat > 0 && aFormat < kFormatCount ? kLayouts[aFormat] : 0;
}

bool LVertexBuffer::Create(int aFormat, const void* apData, int aCount)
{
    const int stride = StrideOf(aFormat);
    // Dividing avoids an overflow in the check itself: at stride 48 the largest count is 44739242,
    // which is 2147483616 bytes.
    if (!apData || aCount <= 0 || stride == 0 || aCount > INT_MAX / stride)
    {
        LERROR(u"Create failure. Invalid arg.");
        return false;
    }
    char* data = LNEW char[static_cast<size_t>(aCount) * stride];
    if (!data)
        return false;
    // The copy is made before the old block is freed, so apData may point into this very buffer.
    std::memcpy(data, apData, static_cast<size_t>(aCount) * stride);
    delete[] fpData;
    fpData = data;
    fFormat = aFormat;
    fStride = stride;
    fCount = aCount;
    fByteSize = aCount * stride;
    return true;
}

bool LVertexBuffer::Allocate(int aFormat, int aCount)
{
    const int stride = StrideOf(aFormat);
    // The product is formed in 64 bits, so an oversized count is seen before any field changes.
    const long long bytes = static_cast<long long>(aCount) * stride;
    if (aCount < 0 || bytes > INT_MAX)
        return false;
    fFormat = aFormat;
    fStride = stride;
    fCount = aCount;
    fByteSize = static_cast<int>(bytes);
    delete[] fpData;
    fpData = bytes > 0 ? LNEW char[bytes] : nullptr;
    return true;
}

bool LVertexBuffer::SetCount(int aCount)
{
    // The memory and fByteSize stay as they are, so Write still stores the whole block.
    fCount = aCount;
    return true;
}

void* LVertexBuffer::GetBuffer()
{
    if (!fpData)
    {
        LERROR(u"GetBuffer failure. Empty.");
        return nullptr;
    }
    return fpData;
}

void* LVertexBuffer::GetItem(int aIndex)
{
    // The stride is derived from the format, not from fStride, which Read fills from the stream.
    const int stride = StrideOf(fFormat);
    if (stride == 0 || !fpData)
        return nullptr;
    return fpData + static_cast<long long>(aIndex) * stride;
}

bool LVertexBuffer::Read(LIStream& aStream)
{
    bool ok = aStream.ReadInt(fFormat);
    ok = aStream.ReadInt(fStride) && ok;
    ok = aStream.ReadInt(fCount) && ok;
    ok = aStream.ReadInt(fByteSize) && ok;
    delete[] fpData;
    fpData = nullptr;
    if (!ok)
        return false;
    if (fByteSize < 0)
        return false;
    if (fByteSize == 0)
        return true;
    // The byte size comes from the file: allocate only what the input holds.
    if (!CanRead(aStream, fByteSize))
        return false;
    fpData = LNEW char[fByteSize];
    if (!fpData)
        return false;
    return aStream.Read(fByteSize, fpData);
}

bool LVertexBuffer::Write(LIStream& aStream)
{
    bool ok = aStream.WriteInt(fFormat);
    ok = aStream.WriteInt(fStride) && ok;
    ok = aStream.WriteInt(fCount) && ok;
    ok = aStream.WriteInt(fByteSize) && ok;
    // A byte size without data makes the write fail after the four numbers were written.
    if (fByteSize != 0)
        ok = fpData && aStream.Write(fByteSize, fpData) && ok;
    return ok;
}

LString LVertexBuffer::ToString() const
{
    return FormatDump("LVertexBuffer", this);
}
