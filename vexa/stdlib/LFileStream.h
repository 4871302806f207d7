// LFileStream: a file on disk read and written as a binary stream, addressed
// by a native path or by a symbolic path of the file-system service. Every
// read and write happens at the stream's own position. Small reads and
// writes go through one buffer of the stream's own: a run of writes reaches
// the file in one piece when the stream reads, moves away from the end of
// the run, flushes or closes; reads are served from a block read ahead.
#pragma once

#include "container/LString.h"
#include "stdlib/LIStream.h"

#include <fstream>

class LISerializable;

class LFileStream : public LIStream
{
public:
    // A symbolic path that cannot be translated leaves the native path empty
    // (logged here); Open then fails.
    LFileStream(const LString& aPath, bool aIsVirtualPath);
    // Closes the stream when it is open.
    ~LFileStream() override;

    LFileStream(const LFileStream&) = delete;
    LFileStream& operator=(const LFileStream&) = delete;

    bool Close() override;
    bool Flush() override;
    int GetPosition() override;
    void Skip(int aCount) override;
    // Opens in the current mode at position 0; an open stream stays open
    // (warning) and answers true. A file that cannot be opened answers false
    // without a log line: callers report it in their own words.
    bool Open() override;
    // True only when all aSize bytes were read; the position advances by the
    // bytes actually read.
    bool Read(int aSize, void* apBuffer) override;
    void Reserved() override;
    void SetPosition(int aPosition) override;
    // True only when all aSize bytes were written; the position advances by
    // the bytes actually written.
    bool Write(int aSize, const void* apData) override;

    virtual bool SetMode(int aMode);

    // Writes apObject's record as the whole content of the file, deleting
    // and recreating the file first.
    static bool WriteToFile(LISerializable* apObject, const LString& aPath, bool aIsVirtualPath);

private:
    void ReleaseFile();
    // Writes the pending run of writes to the file; false when it failed.
    bool FlushWrites();
    // Reads and writes straight from and to the file at fPosition.
    int ReadFile(int aSize, void* apBuffer);
    bool WriteFile(int aSize, const void* apData);
    // The buffer, made on first use; null when it cannot be made.
    char* Buffer();

    static constexpr int kBufferSize = 16 * 1024;

    LString fNativePath;
    bool fOpen;
    std::fstream* fpFile;
    int fPosition;
    int fMode;
    char* fpBuffer = nullptr;
    int fBufferStart = 0;   // file position of the buffer's first byte
    int fReadLength = 0;    // bytes read ahead into the buffer
    int fWriteLength = 0;   // bytes written into the buffer, not yet to the file
};
