// LVectorNumber: what LVectorFloat, LVectorInt and LVectorUInt share on top
// of LVectorCore: values stored in the slots, copying that copies them
// (with the source's capacity and increment), and the value forms of the
// slot operations.
#pragma once

#include "container/LVectorCore.h"

template <typename T, typename Owner>
class LVectorNumber : public LVectorCore<T, T, Owner>
{
    using Core = LVectorCore<T, T, Owner>;

public:
    // opValue must be given; its previous content does not matter.
    using Core::GetAt;
    // opValue, when given, receives the removed value.
    using Core::RemoveAt;
    // opOld, when given, receives the previous value (0 for a gap).
    using Core::SetAt;
    // *oppArray must be null; the new array is the caller's (delete[]).
    using Core::ToArray;

protected:
    LVectorNumber() = default;
    LVectorNumber(int aCapacity, int aIncrement) : Core(aCapacity, aIncrement) {}
    LVectorNumber(const LVectorNumber& aOther) = default;
    // Assigning a vector to itself leaves it unchanged.
    LVectorNumber& operator=(const LVectorNumber& aOther)
    {
        this->Assign(aOther);
        return *this;
    }
    ~LVectorNumber() override = default;
};
