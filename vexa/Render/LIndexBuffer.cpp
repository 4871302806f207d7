#include "Render/LIndexBuffer.h"

#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

#include <climits>
#include <cstdint>
#include <cstring>

LIndexBuffer::LIndexBuffer() : fpData(nullptr), fByteSize(0), fFormat(0), fIndexSize(0), fCount(0) {}

LIndexBuffer::~LIndexBuffer()
{
    delete[] fpData;
}

bool LIndexBuffer::Create(int aFormat, const void* apData, int aCount)
{
    const int indexSize = aFormat == 1 ? 2 : aFormat == 2 ? 4 : 0;
    if (!apData || aCount < 1 || indexSize == 0 || aCount > INT_MAX / indexSize)
    {
        LERROR(u"Create failure. Invalid arg.");
        return false;
    }
    char* data = LNEW char[static_cast<size_t>(aCount) * indexSize];
    if (!data)
        return false;
    std::memcpy(data, apData, static_cast<size_t>(aCount) * indexSize);
    delete[] fpData;
    fpData = data;
    fFormat = aFormat;
    fIndexSize = indexSize;
    fCount = aCount;
    fByteSize = aCount * indexSize;
    return true;
}

void* LIndexBuffer::GetBuffer()
{
    if (!fpData)
    {
        LERROR(u"GetBuffer failure. Empty.");
        return nullptr;
    }
    return fpData;
}

int LIndexBuffer::GetIndex(int aPosition) const
{
    if (fIndexSize == 2)
    {
        uint16_t value;
        std::memcpy(&value, fpData + static_cast<size_t>(aPosition) * 2, sizeof value);
        return value;
    }
    uint32_t value;
    std::memcpy(&value, fpData + static_cast<size_t>(aPosition) * 4, sizeof value);
    return static_cast<int>(value);
}

void LIndexBuffer::SetIndex(int aPosition, int aValue)
{
    if (fIndexSize == 2)
    {
        const uint16_t value = static_cast<uint16_t>(aValue);
        std::memcpy(fpData + static_cast<size_t>(aPosition) * 2, &value, sizeof value);
        return;
    }
    const uint32_t value = static_cast<uint32_t>(aValue);
    std::memcpy(fpData + static_cast<size_t>(aPosition) * 4, &value, sizeof value);
}

LString LIndexBuffer::ToString() const
{
    return FormatDump("LIndexBuffer", this);
}
