// LIndexBuffer: a list of 16-bit (format 1) or 32-bit (format 2) vertex
// indices, read by the mesh code, the picking ray, the shadow volumes and the
// triangle trees. After every Create and Read the list is brought to the
// widest index format the graphics device takes (Upload).
#pragma once

#include "object/LIObject.h"

class LIndexBuffer : public LIObject
{
public:
    LIndexBuffer();
    ~LIndexBuffer() override;
    // Copies the format, sizes and count and makes a copy of the bytes.
    LIndexBuffer(const LIndexBuffer& aOther);
    LIndexBuffer& operator=(const LIndexBuffer& aOther);

    // Copies aCount indices of aFormat from apData and runs Upload, whose
    // answer is not passed on. A null pointer, a count below 1 or a format
    // other than 1 or 2 is reported and keeps the list.
    bool Create(int aFormat, const void* apData, int aCount);
    // The index bytes; null with a report when there are none.
    void* GetBuffer();
    // Index aPosition read in the list's width as an unsigned value. There is
    // no bounds check: aPosition must lie below the count.
    int GetIndex(int aPosition) const;
    // Stores aValue in the list's width (a 16-bit list keeps the low bits).
    void SetIndex(int aPosition, int aValue);
    int GetCount() const { return fCount; }
    int GetFormat() const { return fFormat; }
    int GetIndexSize() const { return fIndexSize; }
    int GetByteSize() const { return fByteSize; }
    // The largest index of the list, 0 when it is empty.
    unsigned int GetMaxIndex() const;

    // Index-buffer record: format, index size, count, byte size, then the
    // bytes when the byte size is not 0. A record whose sizes disagree with
    // its format and count, or that claims more bytes than the stream holds,
    // is refused with one assertion and the list stays as it was. True when
    // the record was read whole and Upload succeeded; an empty record (format
    // 0 as written for a list that had none) reads as an empty list, true.
    bool Read(LIStream& aStream) override;
    bool Write(LIStream& aStream) override;

    // Brings the list to the device's index width: kept as it is when the
    // device takes 32-bit indices; on a 16-bit device a 32-bit list becomes
    // 16-bit when every index fits, and otherwise keeps its width, reports
    // the largest index and answers false.
    bool Upload();

    LString ToString() const override;

private:
    char* fpData;
    int fByteSize;
    int fFormat;
    int fIndexSize;
    int fCount;
};
