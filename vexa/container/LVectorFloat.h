// LVectorFloat: a growable array of 32-bit floating-point values; equality is the floating-point one (a NaN
// never matches, 0.0 and -0.0 match each other).
// Same array scheme, sizes, growth and messages as LVector.
#pragma once

#include "container/LVectorNumber.h"

class LVectorFloat : public LVectorNumber<float, LVectorFloat>
{
    friend LVectorCore<float, float, LVectorFloat>;

public:
    // 1000 elements, growth by 100.
    LVectorFloat() = default;
    LVectorFloat(int aCapacity, int aIncrement) : LVectorNumber(aCapacity, aIncrement) {}

    // Appends aCount values, growing the array by exactly the shortfall.
    int AddArray(const float* apArray, int aCount) { return LVectorCore::AddArray(apArray, aCount); }

    LString ToString() const override;

private:
    static float* NewArray(int aCount);
    static void Report(LVectorFailure aFailure, int aValue);
};
