// LIndexBuffer: a list of 16-bit (format 1) or 32-bit (format 2) vertex
// indices, read by the mesh code, the picking ray and the triangle trees.
#pragma once

#include "object/LIObject.h"

class LIndexBuffer : public LIObject
{
public:
    LIndexBuffer();
    ~LIndexBuffer() override;
    LIndexBuffer(const LIndexBuffer&) = delete;
    LIndexBuffer& operator=(const LIndexBuffer&) = delete;

    // Copies aCount indices of aFormat from apData. A null pointer, a count
    // below 1 or a format other than 1 or 2 is reported and keeps the list.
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
    int GetByteSize() const { return fByteSize; }

    LString ToString() const override;

private:
    char* fpData;
    int fByteSize;
    int fFormat;
    int fIndexSize;
    int fCount;
};
