/*
 * Reads and writes a file through one buffer that holds either a block read ahead or a run of
 * pending writes, never both. fPosition is the stream's own position; the file is moved to it only
 * when ReadFile or WriteFile runs. Read first sends pending writes to the file, and Write first
 * drops the block read ahead. SetMode must come before Open, and Close or the destructor writes
 * what is still pending.
 */
#include "stdlib/LFileStream.h"

#include "crt/path.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LIFileSystem.h"
#include "stdlib/LISerializable.h"
#include "stdlib/LLog.h"
#include "stdlib/LMemoryStream.h"

#include <cstring>

LFileStream::LFileStream(const LString& aPath, bool aIsVirtualPath)
    : fOpen(false), fpFile(nullptr), fPosition(0), fMode(0)
{
    if (!aIsVirtualPath) {
        fNativePath = aPath;
        return;
    }
    LIFileSystem* fileSystem = LIFileSystem::Get();
    if (fileSystem == nullptr || !fileSystem->ToNativePath(aPath, fNativePath)) {
        fNativePath.Clear();
        LERROR(u"LFileStream creation failure. Could not get native path.");
    }
}

LFileStream::~LFileStream()
{
    // Close must run before the buffer is freed, as the pending writes it sends out lie there.
    if (fOpen)
        Close();
    ReleaseFile();
    delete[] fpBuffer;
}

void LFileStream::ReleaseFile()
{
    delete fpFile;
    fpFile = nullptr;
    // With both lengths at zero nothing buffered for one opening can be served or written in the
    // next. The buffer itself is kept for reuse.
    fReadLength = 0;
    fWriteLength = 0;
}

char* LFileStream::Buffer()
{
    if (fpBuffer == nullptr)
        fpBuffer = LNEW char[kBufferSize];
    return fpBuffer;
}

bool LFileStream::SetMode(int aMode)
{
    if (fOpen) {
        LERROR(u"Attempt SetMode on an open stream.");
        return false;
    }
    fMode = aMode;
    return true;
}

bool LFileStream::Open()
{
    if (fOpen) {
        LWARNING(u"Attempt to open an already opened stream.");
        return true;
    }
    // Starts from a clean state, with no old file object and no buffered bytes.
    ReleaseFile();

    char* narrow = nullptr;
    if (!fNativePath.ToAnsi(&narrow))
        return false;
    // The 8-bit path names what the platform's file services name by it, and
    // is found whatever the letter case of its names.
    std::string path = narrow[0] != 0 ? crt::ResolveAnsiPath(narrow) : std::string();
    delete[] narrow;

    std::ios_base::openmode mode;
    switch (fMode) {
    // Mode 0 reads, 1 writes and creates or empties the file, 2 reads and writes a file that must
    // already exist.
    case 0: mode = std::ios_base::in; break;
    case 1: mode = std::ios_base::out | std::ios_base::trunc; break;
    case 2: mode = std::ios_base::in | std::ios_base::out; break;
    default: return false;
    }
    fpFile = LNEW std::fstream();
    if (fpFile == nullptr)
        return false;
    // Binary mode stops line-end translation, which would make fPosition disagree with the bytes
    // in the file. An empty path skips the open and fails in the test below.
    if (!path.empty())
        fpFile->open(path, mode | std::ios_base::binary);
    if (!fpFile->is_open()) {
        ReleaseFile();
        return false;
    }
    fPosition = 0;
    fOpen = true;
    return true;
}

bool LFileStream::Close()
{
    if (!fOpen) {
        LWARNING(u"Attempt to close an unopened stream.");
        return false;
    }
    FlushWrites();
    fpFile->close();
    ReleaseFile();
    fOpen = false;
    return true;
}

bool LFileStream::Flush()
{
    if (!fOpen) {
        LERROR(u"Attempt to flush an unopened stream.");
        return false;
    }
    // Two stages: the stream's own buffer goes into the fstream, and then the fstream's buffer
    // goes to the system.
    FlushWrites();
    fpFile->flush();
    return true;
}

int LFileStream::GetPosition() { return fPosition; }
// Changes the number alone, without touching the file. A pending run stays pending until the next
// Read or Write finds it. Negative positions are accepted here and refused by Read and Write.
void LFileStream::SetPosition(int aPosition) { fPosition = aPosition; }
void LFileStream::Skip(int aCount) { fPosition += aCount; }
void LFileStream::Reserved() {}

int LFileStream::ReadFile(int aSize, void* apBuffer)
{
    // A previous short read leaves the end-of-file state, which would block
    // the seek.
    fpFile->clear();
    fpFile->seekg(fPosition, std::ios_base::beg);
    if (!*fpFile)
        return 0;
    fpFile->read(static_cast<char*>(apBuffer), aSize);
    return static_cast<int>(fpFile->gcount());
}

bool LFileStream::WriteFile(int aSize, const void* apData)
{
    fpFile->clear();
    fpFile->seekp(fPosition, std::ios_base::beg);
    if (!*fpFile)
        return false;
    fpFile->write(static_cast<const char*>(apData), aSize);
    return static_cast<bool>(*fpFile);
}

bool LFileStream::FlushWrites()
{
    if (fWriteLength == 0)
        return true;
    // WriteFile writes at fPosition, so the run's start is lent to it and the caller's position
    // put back. A run of 30 bytes begun at 100, with the position since moved to 500, lands at 100
    // to 129 and leaves 500 in place. The length is zeroed on failure too, so a failed run is not
    // tried again.
    const int position = fPosition;
    fPosition = fBufferStart;
    const bool written = WriteFile(fWriteLength, fpBuffer);
    fPosition = position;
    fWriteLength = 0;
    return written;
}

bool LFileStream::Read(int aSize, void* apBuffer)
{
    if (!fOpen) {
        LERROR(u"Attempt to read from unopened stream.");
        return false;
    }
    if (aSize < 0 || fPosition < 0)
        return false;
    if (aSize == 0)
        return true;
    // Pending writes must reach the file first: the read may cover those very bytes, and the block
    // read ahead would overwrite them in the shared buffer.
    if (!FlushWrites())
        return false;
    char* out = static_cast<char*>(apBuffer);
    // What the block read ahead holds at the position.
    const int ahead = fBufferStart + fReadLength - fPosition;
    // A block of 200 bytes from 1000 with the position at 1150 has 50 ahead. A request for 80
    // takes those 50 and leaves 30 to be read from 1200. A position before the block would also
    // give a positive count, hence the separate test.
    if (fReadLength > 0 && fPosition >= fBufferStart && ahead > 0) {
        const int n = ahead < aSize ? ahead : aSize;
        std::memcpy(out, fpBuffer + (fPosition - fBufferStart), static_cast<std::size_t>(n));
        fPosition += n;
        out += n;
        aSize -= n;
        if (aSize == 0)
            return true;
    }
    // From 8192 bytes up a request goes straight to the file, which saves a copy; the same path
    // serves when there is no buffer.
    if (aSize >= kBufferSize / 2 || Buffer() == nullptr) {
        const int got = ReadFile(aSize, out);
        fPosition += got;
        return got == aSize;
    }
    // Read a block ahead; a short block is the end of the file.
    fBufferStart = fPosition;
    fReadLength = ReadFile(kBufferSize, fpBuffer);
    const int n = fReadLength < aSize ? fReadLength : aSize;
    std::memcpy(out, fpBuffer, static_cast<std::size_t>(n));
    // Advances by the bytes delivered, not by the block: a request for 30 that fetched 16384 moves
    // the position by 30.
    fPosition += n;
    return n == aSize;
}

bool LFileStream::Write(int aSize, const void* apData)
{
    if (!fOpen) {
        LERROR(u"Attempt to write to unopened stream.");
        return false;
    }
    if (aSize < 0 || fPosition < 0)
        return false;
    if (aSize == 0)
        return true;
    // Bytes read ahead may be about to change.
    fReadLength = 0;
    // Joins the run only if the bytes follow it without a gap and still fit. With 100 bytes
    // pending from 0, the position must be 100 and the new piece at most 16284 bytes.
    if (fWriteLength > 0 && fPosition == fBufferStart + fWriteLength && fWriteLength + aSize <= kBufferSize) {
        std::memcpy(fpBuffer + fWriteLength, apData, static_cast<std::size_t>(aSize));
        fWriteLength += aSize;
        fPosition += aSize;
        return true;
    }
    // The old run goes out before anything newer, so overlapping writes reach the file in the
    // order they were made.
    if (!FlushWrites())
        return false;
    // A stream opened for reading only is refused by the file at once.
    if (fMode == 0 || aSize >= kBufferSize / 2 || Buffer() == nullptr) {
        if (!WriteFile(aSize, apData))
            return false;
        fPosition += aSize;
        return true;
    }
    // Starts a new run here. The bytes go to the file with a later FlushWrites.
    fBufferStart = fPosition;
    std::memcpy(fpBuffer, apData, static_cast<std::size_t>(aSize));
    fWriteLength = aSize;
    fPosition += aSize;
    return true;
}

bool LFileStream::WriteToFile(LISerializable* apObject, const LString& aPath, bool aIsVirtualPath)
{
    if (apObject == nullptr) {
        LASSERT_FAILURE(u"NULL arg.");
        return false;
    }
    LIFileSystem* fileSystem = LIFileSystem::Get();
    if (fileSystem == nullptr) {
        LASSERT_FAILURE(u"Could not create file.");
        return false;
    }
    // The answer is not looked at, so a file that does not exist yet does not stop the write.
    fileSystem->DeleteFile(aPath, aIsVirtualPath);
    if (!fileSystem->CreateFile(aPath, aIsVirtualPath)) {
        LASSERT_FAILURE(u"Could not create file.");
        return false;
    }
    LFileStream file(aPath, aIsVirtualPath);
    file.SetMode(1);
    if (!file.Open()) {
        LASSERT_FAILURE(u"Failure opening file stream.");
        return false;
    }
    // The record is built in memory and then handed to the file in one call; the memory stream's
    // position after the write is the record's length.
    LMemoryStream memory(1024, -1);
    if (!apObject->Write(memory)) {
        LASSERT_FAILURE(u"Write failure.");
        return false;
    }
    bool written = file.Write(memory.GetPosition(), memory.GetData());
    file.Close();
    return written;
}
