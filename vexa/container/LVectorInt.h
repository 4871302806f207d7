// LVectorInt: a growable array of signed 32-bit integers.
// Same array scheme, sizes, growth and messages as LVector.
#pragma once

#include "container/LVectorNumber.h"

class LVectorInt : public LVectorNumber<int, LVectorInt>
{
    friend LVectorCore<int, int, LVectorInt>;

public:
    // 1000 elements, growth by 100.
    LVectorInt() = default;
    LVectorInt(int aCapacity, int aIncrement) : LVectorNumber(aCapacity, aIncrement) {}

    LString ToString() const override;

private:
    static int* NewArray(int aCount);
    static void Report(LVectorFailure aFailure, int aValue);
};
