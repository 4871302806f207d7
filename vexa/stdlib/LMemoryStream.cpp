/*
 * Serves stream reads and writes from one heap buffer that the object owns, with a single position
 * shared by both. Capacity is the only limit a read knows, so bytes that were allocated but not
 * yet written can be read too. Write replaces the buffer by a larger one when needed, while
 * CreateFromBuffer and LoadFromFile replace it by one of exactly the content's size.
 */
#include "stdlib/LMemoryStream.h"

#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LFileStream.h"
#include "stdlib/LIFileSystem.h"
#include "stdlib/LLog.h"

#include <climits>
#include <cstring>

LMemoryStream::LMemoryStream(int aCapacity, int aGrowth)
    : fpBuffer(nullptr), fCapacity(0), fPosition(0), fGrowth(aGrowth)
{
    int capacity = aCapacity < 4 ? 4 : aCapacity;
    fpBuffer = LNEW char[capacity];
    // When the allocation fails the capacity stays 0, so reads of data fail and the first write
    // tries to allocate again.
    if (fpBuffer != nullptr) {
        std::memset(fpBuffer, 0, capacity);
        fCapacity = capacity;
    }
}

LMemoryStream::~LMemoryStream()
{
    delete[] fpBuffer;
}

bool LMemoryStream::Close() { return true; }
bool LMemoryStream::Flush() { return true; }
bool LMemoryStream::Open() { return true; }
void LMemoryStream::Reserved() {}

int LMemoryStream::GetPosition() { return fPosition; }
void LMemoryStream::SetPosition(int aPosition) { fPosition = aPosition; }
void LMemoryStream::Skip(int aCount) { fPosition += aCount; }

char* LMemoryStream::GetData() { return fpBuffer; }

bool LMemoryStream::Read(int aSize, void* apBuffer)
{
    // Comparing with the remaining bytes avoids the sum fPosition + aSize, which could overflow.
    // With capacity 10 and position 8, a size of 3 exceeds the 2 left and fails; a position past
    // the end leaves a negative rest, so even size 0 fails.
    if (aSize < 0 || fPosition < 0 || aSize > fCapacity - fPosition)
        return false;
    if (aSize > 0)
        std::memcpy(apBuffer, fpBuffer + fPosition, aSize);
    fPosition += aSize;
    return true;
}

// For 100 required bytes the rules give 200 for -1, 150 for -2, 125 for -4 and 116 for a growth of
// 16. The 64-bit arithmetic lets the result be capped at INT_MAX instead of overflowing.
int LMemoryStream::NextCapacity(int aRequired) const
{
    long long required = aRequired;
    long long next;
    switch (fGrowth) {
    case -1: next = 2 * required; break;
    case -2: next = required + required / 2; break;
    case -4: next = required + required / 4; break;
    default: next = required + fGrowth; break;
    }
    // Other negative rules would shrink below the need; never answer less.
    if (next < required)
        next = required;
    return next > INT_MAX ? INT_MAX : static_cast<int>(next);
}

bool LMemoryStream::Write(int aSize, const void* apData)
{
    if (aSize < 0 || fPosition < 0)
        return false;
    long long required = static_cast<long long>(fPosition) + aSize;
    if (required > INT_MAX)
        return false;
    if (required > fCapacity) {
        int capacity = NextCapacity(static_cast<int>(required));
        char* buffer = LNEW char[capacity];
        if (buffer == nullptr)
            return false;
        if (fCapacity > 0)
            std::memcpy(buffer, fpBuffer, fCapacity);
        // Zeroing the new part means that a gap left by moving the position past the old end reads
        // as zeros.
        std::memset(buffer + fCapacity, 0, capacity - fCapacity);
        delete[] fpBuffer;
        fpBuffer = buffer;
        fCapacity = capacity;
    }
    if (aSize > 0)
        std::memcpy(fpBuffer + fPosition, apData, aSize);
    fPosition += aSize;
    return true;
}

// The copy is complete before the old buffer is deleted, so apData may point into this stream's
// own data. The growth rule and the minimum of 4 do not apply here.
bool LMemoryStream::CreateFromBuffer(int aSize, const void* apData)
{
    if (apData == nullptr || aSize < 0) {
        LERROR(u"CreateFromBuffer failure. Invalid arg.");
        return false;
    }
    char* buffer = LNEW char[aSize];
    if (buffer == nullptr)
        return false;
    if (aSize > 0)
        std::memcpy(buffer, apData, aSize);
    delete[] fpBuffer;
    fpBuffer = buffer;
    fCapacity = aSize;
    fPosition = 0;
    return true;
}

bool LMemoryStream::LoadFromFile(const LString& aPath, bool aIsVirtualPath)
{
    LFileStream file(aPath, aIsVirtualPath);
    if (!file.Open()) {
        LASSERT_FAILURE(u"Failure opening file stream.");
        return false;
    }
    // The size is asked after opening, so the file exists; -1 still means the
    // service could not tell (already logged) and the old content stays.
    LIFileSystem* fileSystem = LIFileSystem::Get();
    int size = fileSystem != nullptr ? fileSystem->GetFileSize(aPath, aIsVirtualPath) : -1;
    if (size < 0)
        return false;
    // The new buffer is made before the old one goes, so a failed allocation
    // leaves the stream as it was.
    char* buffer = LNEW char[size];
    if (buffer == nullptr)
        return false;
    std::memset(buffer, 0, size);
    delete[] fpBuffer;
    fpBuffer = buffer;
    // The capacity is exactly the file size, so a later Read fails at the end of the file's data.
    fCapacity = size;
    fPosition = 0;
    return file.Read(size, fpBuffer);
}
