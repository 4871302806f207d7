// LMemoryStream: a growable byte buffer read and written as a stream. The
// stream keeps no separate length: after writing from the start, the
// position is the number of bytes written (GetData with GetPosition gives
// what was produced). Binary assets are loaded whole with LoadFromFile and
// then decoded from memory.
#pragma once

#include "stdlib/LIStream.h"

class LString;

class LMemoryStream : public LIStream
{
public:
    // Growth rule for writes past the capacity: -1 doubles the required
    // size, -2 adds a half, -4 adds a quarter, any other value adds that many
    // bytes. A capacity below 4 becomes 4.
    LMemoryStream(int aCapacity, int aGrowth);
    ~LMemoryStream() override;

    LMemoryStream(const LMemoryStream&) = delete;
    LMemoryStream& operator=(const LMemoryStream&) = delete;

    // Close, Flush and Open do nothing and answer true.
    bool Close() override;
    bool Flush() override;
    int GetPosition() override;
    // Skip and SetPosition only move the position; a position outside the
    // buffer makes the next Read fail.
    void Skip(int aCount) override;
    bool Open() override;
    // False, copying nothing and keeping the position, for a negative size or
    // position or when fewer than aSize bytes remain in the buffer.
    bool Read(int aSize, void* apBuffer) override;
    void Reserved() override;
    void SetPosition(int aPosition) override;
    // Grows the buffer when needed (new bytes are zero). False for a negative
    // size or position, or when the buffer cannot grow.
    bool Write(int aSize, const void* apData) override;

    // The buffer; valid until the next growing write, CreateFromBuffer,
    // LoadFromFile or destruction.
    char* GetData();

    // Replaces the content by a copy of aSize bytes; the position returns to 0.
    bool CreateFromBuffer(int aSize, const void* apData);
    // Replaces the content by the whole file; the position returns to 0. On
    // failure the former content is kept.
    bool LoadFromFile(const LString& aPath, bool aIsVirtualPath);

private:
    int NextCapacity(int aRequired) const;

    char* fpBuffer;
    int fCapacity;
    int fPosition;
    int fGrowth;
};
