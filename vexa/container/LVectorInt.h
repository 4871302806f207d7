// LVectorInt: a growable array of signed 32-bit integers.
// Same array scheme, sizes, growth and messages as LVector; the values are
// stored in the slots, so copying the vector copies them.
#pragma once

#include "container/LVectorCore.h"

class LVectorInt : public LVectorCore<int, int, LVectorInt>
{
    using Core = LVectorCore<int, int, LVectorInt>;
    friend Core;

public:
    // 1000 elements, growth by 100.
    LVectorInt() = default;
    LVectorInt(int aCapacity, int aIncrement) : Core(aCapacity, aIncrement) {}
    // Takes the source's capacity and increment as well as its values.
    LVectorInt(const LVectorInt& aOther) = default;
    LVectorInt& operator=(const LVectorInt& aOther);

    // opValue must be given; its previous content does not matter.
    using Core::GetAt;
    // opValue, when given, receives the removed value.
    using Core::RemoveAt;
    // opOld, when given, receives the previous value (0 for a gap).
    using Core::SetAt;
    // *oppArray must be null; the new array is the caller's (delete[]).
    using Core::ToArray;

    LString ToString() const override;

private:
    static int* NewArray(int aCount);
    static void Report(LVectorFailure aFailure, int aValue);
};
