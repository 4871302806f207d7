// LVectorFloat: a growable array of 32-bit floating-point values; equality is the floating-point one (a NaN
// never matches, 0.0 and -0.0 match each other).
// Same array scheme, sizes, growth and messages as LVector; the values are
// stored in the slots, so copying the vector copies them.
#pragma once

#include "container/LVectorCore.h"

class LVectorFloat : public LVectorCore<float, float, LVectorFloat>
{
    using Core = LVectorCore<float, float, LVectorFloat>;
    friend Core;

public:
    // 1000 elements, growth by 100.
    LVectorFloat() = default;
    LVectorFloat(int aCapacity, int aIncrement) : Core(aCapacity, aIncrement) {}
    // Takes the source's capacity and increment as well as its values.
    LVectorFloat(const LVectorFloat& aOther) = default;
    LVectorFloat& operator=(const LVectorFloat& aOther);

    // opValue must be given; its previous content does not matter.
    using Core::GetAt;
    // opValue, when given, receives the removed value.
    using Core::RemoveAt;
    // opOld, when given, receives the previous value (0 for a gap).
    using Core::SetAt;
    // *oppArray must be null; the new array is the caller's (delete[]).
    using Core::ToArray;
    // Appends aCount values, growing the array by exactly the shortfall.
    int AddArray(const float* apArray, int aCount) { return Core::AddArray(apArray, aCount); }

    LString ToString() const override;

private:
    static float* NewArray(int aCount);
    static void Report(LVectorFailure aFailure, int aValue);
};
