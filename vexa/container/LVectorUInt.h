// LVectorUInt: a growable array of unsigned 32-bit integers.
// Same array scheme, sizes, growth and messages as LVector.
#pragma once

#include "container/LVectorNumber.h"

class LVectorUInt : public LVectorNumber<unsigned int, LVectorUInt>
{
    friend LVectorCore<unsigned int, unsigned int, LVectorUInt>;

public:
    // 1000 elements, growth by 100.
    LVectorUInt() = default;
    LVectorUInt(int aCapacity, int aIncrement) : LVectorNumber(aCapacity, aIncrement) {}

    LString ToString() const override;

private:
    static unsigned int* NewArray(int aCount);
    static void Report(LVectorFailure aFailure, int aValue);
};
