// LFileStream: a file on disk read and written as a binary stream, addressed
// by a native path or by a symbolic path of the file-system service. Every
// read and write happens at the stream's own position; the file is only
// repositioned when that differs from where the last operation of the same
// kind left it, so runs of reads or writes go through the standard file
// stream's buffer without a seek or a system call each.
//
// Modes: 0 read (the file must exist), 1 write (creates the file or cuts it
// to length 0), 2 read and write (the file must exist and keeps its content).
// The mode can be set only while the stream is closed.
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
    // Where the file's own position stands for the next operation of aKind,
    // or false when it must be set first.
    bool AtPosition(int aKind) const { return fLastKind == aKind && fFilePosition == fPosition; }

    enum { kNone, kRead, kWrite };

    LString fNativePath;
    bool fOpen;
    std::fstream* fpFile;
    int fPosition;
    int fMode;
    int fLastKind = kNone;  // the kind of the last operation that left the file in a known place
    int fFilePosition = 0;  // where it left it
};
