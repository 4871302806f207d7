/*
 * Owns a list of 16-bit or 32-bit indices as raw bytes, with its format, index size, count and
 * byte size kept in step. Create and Read check their input, replace the list and then call
 * Upload, which narrows 32-bit indices to 16 bits when the device's largest vertex index calls for
 * it. After that step the format may differ from the one asked for, so readers go by fIndexSize.
 */
#include "Render/LIndexBuffer.h"

#include "Render/LIDeviceCapabilities.h"
#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LIStream.h"
#include "stdlib/LLog.h"

#include <climits>
#include <cstdint>
#include <cstring>

LIndexBuffer::LIndexBuffer() : fpData(nullptr), fByteSize(0), fFormat(0), fIndexSize(0), fCount(0) {}

LIndexBuffer::~LIndexBuffer()
{
    delete[] fpData;
}

// The members must start empty, because the assignment this relies on deletes fpData.
LIndexBuffer::LIndexBuffer(const LIndexBuffer& aOther)
    : LIObject(aOther), fpData(nullptr), fByteSize(0), fFormat(0), fIndexSize(0), fCount(0)
{
    *this = aOther;
}

LIndexBuffer& LIndexBuffer::operator=(const LIndexBuffer& aOther)
{
    if (this == &aOther)
        return *this;
    // The copy is finished before the old list is deleted. An empty source leaves data null, so
    // this list becomes empty too.
    char* data = nullptr;
    if (aOther.fpData != nullptr && aOther.fByteSize > 0) {
        data = LNEW char[aOther.fByteSize];
        std::memcpy(data, aOther.fpData, static_cast<size_t>(aOther.fByteSize));
    }
    delete[] fpData;
    fpData = data;
    fByteSize = aOther.fByteSize;
    fFormat = aOther.fFormat;
    fIndexSize = aOther.fIndexSize;
    fCount = aOther.fCount;
    return *this;
}

bool LIndexBuffer::Create(int aFormat, const void* apData, int aCount)
{
    // Format 1 means 2-byte indices, format 2 means 4-byte ones; anything else gives 0 and is
    // refused below.
    const int indexSize = aFormat == 1 ? 2 : aFormat == 2 ? 4 : 0;
    // The last test keeps the byte size within an int: for 4-byte indices the largest count is
    // 536870911.
    if (!apData || aCount < 1 || indexSize == 0 || aCount > INT_MAX / indexSize)
    {
        LERROR(u"Create failure. Invalid arg.");
        return false;
    }
    char* data = LNEW char[static_cast<size_t>(aCount) * indexSize];
    if (!data)
        return false;
    // Copying before the delete lets apData point into the list held now.
    std::memcpy(data, apData, static_cast<size_t>(aCount) * indexSize);
    delete[] fpData;
    fpData = data;
    fFormat = aFormat;
    fIndexSize = indexSize;
    fCount = aCount;
    fByteSize = aCount * indexSize;
    // Create answers true once the copy is held, whatever Upload answers; Read returns Upload's
    // answer instead.
    Upload();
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

// Neither the position nor an empty list is checked: callers keep aPosition from 0 to fCount - 1.
// The bytes are copied out with memcpy because a char array promises no integer type at that
// address.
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

// Same precondition as GetIndex. In a 16-bit list only the low 16 bits are kept, so 65537 would be
// stored as 1.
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

// Scans the whole list on each call. An empty list gives 0, the same answer as a list holding only
// zeros.
unsigned int LIndexBuffer::GetMaxIndex() const
{
    unsigned int largest = 0;
    if (fpData == nullptr)
        return 0;
    if (fIndexSize == 2) {
        for (int i = 0; i < fCount; ++i) {
            uint16_t value;
            std::memcpy(&value, fpData + static_cast<size_t>(i) * 2, sizeof value);
            largest = value > largest ? value : largest;
        }
    } else if (fIndexSize == 4) {
        for (int i = 0; i < fCount; ++i) {
            uint32_t value;
            std::memcpy(&value, fpData + static_cast<size_t>(i) * 4, sizeof value);
            largest = value > largest ? value : largest;
        }
    }
    return largest;
}

bool LIndexBuffer::Read(LIStream& aStream)
{
    int format = 0, indexSize = 0, count = 0, byteSize = 0;
    bool ok = aStream.ReadInt(format);
    // The read stands before "&& ok" so that it runs even after an earlier one failed.
    ok = aStream.ReadInt(indexSize) && ok;
    ok = aStream.ReadInt(count) && ok;
    ok = aStream.ReadInt(byteSize) && ok;
    if (!ok)
        return false;
    // An empty list (format 0 when the writer had none) holds nothing to
    // bring to the device's width, so it is read as it stands.
    const int expectedSize = format == 1 ? 2 : format == 2 ? 4 : 0;
    if (count == 0 && byteSize == 0 && format >= 0 && format <= 2 && indexSize == expectedSize) {
        delete[] fpData;
        fpData = nullptr;
        fFormat = format;
        fIndexSize = indexSize;
        fCount = 0;
        fByteSize = 0;
        return true;
    }
    // The order matters: the first two tests rule out an indexSize of 0 before it divides, and the
    // count limit rules out overflow before the product is compared. Three 2-byte indices must
    // come with a byte size of 6.
    if (expectedSize == 0 || indexSize != expectedSize || count < 0 || count > INT_MAX / indexSize ||
        byteSize != count * indexSize || !CanRead(aStream, byteSize)) {
        LASSERT_FAILURE(LString(u"Index list size mismatch: format ") + format + u", size " + indexSize +
                        u", count " + count + u", bytes " + byteSize);
        return false;
    }
    char* data = nullptr;
    if (byteSize > 0) {
        data = LNEW char[byteSize];
        if (data == nullptr || !aStream.Read(byteSize, data)) {
            delete[] data;
            return false;
        }
    }
    // Reached only with all bytes read, so a failed read leaves the old list untouched.
    delete[] fpData;
    fpData = data;
    fFormat = format;
    fIndexSize = indexSize;
    fCount = count;
    fByteSize = byteSize;
    // The new list is already in place, so a false answer here does not bring back the old one.
    return Upload();
}

// Writes the four numbers in the order Read expects, then the bytes. A list narrowed by Upload is
// written as format 1.
bool LIndexBuffer::Write(LIStream& aStream)
{
    bool ok = aStream.WriteInt(fFormat);
    ok = aStream.WriteInt(fIndexSize) && ok;
    ok = aStream.WriteInt(fCount) && ok;
    ok = aStream.WriteInt(fByteSize) && ok;
    // An empty list ends after the four numbers, which Read accepts through its empty branch.
    if (fByteSize != 0)
        ok = fpData != nullptr && aStream.Write(fByteSize, fpData) && ok;
    return ok;
}

// Works on the list in memory only: it leaves the indices as they are or rewrites them as 16-bit.
// A false answer leaves the list unchanged.
bool LIndexBuffer::Upload()
{
    if (fFormat == 0 || fpData == nullptr || fCount < 1) {
        LASSERT_FAILURE(u"Invalid call.");
        return false;
    }
    LIDeviceCapabilities* caps = LIDeviceCapabilities::Get();
    if (caps == nullptr)
        return false;
    const unsigned int maxIndex = caps->GetMaxVertexIndex();
    // Such a device takes 32-bit indices, so either format stays. Limits from 0xFFFE up to
    // 0xFFFFFFFD fall through to the 16-bit path.
    if (maxIndex >= 0xFFFFFFFEu)
        return true;
    if (maxIndex <= 0xFFFDu) {
        LASSERT_FAILURE(LString(u"Vertex index format undefined: ") + static_cast<int>(maxIndex));
        return false;
    }
    if (fFormat == 1)
        return true;
    // Narrowing must not change an index: a list with a larger one stays
    // 32-bit and is reported.
    const unsigned int largest = GetMaxIndex();
    if (largest > 0xFFFFu) {
        LERROR(LString(u"Index too large for 16-bit indices: ") + largest);
        return false;
    }
    // Create and Read admit only formats 1 and 2, so the list is 32-bit here and is read in steps
    // of 4. The indices 0, 1 and 65535 shrink from 12 bytes to 6 with their values intact.
    char* narrow = LNEW char[static_cast<size_t>(fCount) * 2];
    if (narrow == nullptr)
        return false;
    for (int i = 0; i < fCount; ++i) {
        uint32_t value;
        std::memcpy(&value, fpData + static_cast<size_t>(i) * 4, sizeof value);
        const uint16_t low = static_cast<uint16_t>(value);
        std::memcpy(narrow + static_cast<size_t>(i) * 2, &low, sizeof low);
    }
    // The format, index size and byte size must change together with the data, or GetIndex and
    // Write would misread the narrowed bytes; the count stays.
    delete[] fpData;
    fpData = narrow;
    fFormat = 1;
    fIndexSize = 2;
    fByteSize = 2 * fCount;
    return true;
}

LString LIndexBuffer::ToString() const
{
    return FormatDump("LIndexBuffer", this);
}
