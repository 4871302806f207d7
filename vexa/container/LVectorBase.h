// LVectorBase: a growable array that owns the LBase-derived objects it holds.
// Clear and the destructor delete every object still held (through its
// virtual destructor); objects that leave by RemoveAt, Remove, RemoveAll or
// SetCount are not deleted and are the caller's again. One object must not
// sit in two slots.
#pragma once

#include "container/LVectorCore.h"

class LVectorBase : public LVectorCore<LBase*, LBase*, LVectorBase>
{
    using Core = LVectorCore<LBase*, LBase*, LVectorBase>;
    friend Core;

public:
    // 1000 slots, growth by 100.
    LVectorBase() = default;
    LVectorBase(int aCapacity, int aIncrement) : Core(aCapacity, aIncrement) {}
    LVectorBase(const LVectorBase&) = delete;
    LVectorBase& operator=(const LVectorBase&) = delete;
    ~LVectorBase() override;

    // Overwrites *oppItem whatever it held.
    using Core::GetAt;
    using Core::RemoveAt;
    // Always overwrites *oppArray with a new array (the caller's, delete[]).
    using Core::ToArray;

    // Overwrites a slot inside the items only; the previous object is neither
    // deleted nor handed out.
    int SetAt(int aIndex, LBase* apItem);

    LString ToString() const override;

private:
    static constexpr bool kEmptyArrayTarget = false;
    static LBase** NewArray(int aCount);
    static void Report(LVectorFailure aFailure, int aValue);
    static void Destroy(LBase* apItem) { delete apItem; }
};
