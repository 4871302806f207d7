// LVector: the engine's growable array of untyped pointers, the ordered list
// behind most collections. It never owns what its slots point to.
//
// Contracts: GetAt and ToArray want the address of a variable that holds
// null; ToArray's array belongs to the caller (delete[]). After Clear the
// vector has no array until it grows again; ToArray then answers 0 and null.
// The sorted-contents idiom is ToArray, sort, Clear, SetArray.
#pragma once

#include "container/LVectorCore.h"

class LVector : public LVectorCore<void*, void*, LVector>
{
    using Core = LVectorCore<void*, void*, LVector>;
    friend Core;

public:
    // 1000 slots, growth by 100.
    LVector() = default;
    // A negative capacity or an increment below 1 is replaced by 10 (reported).
    LVector(int aCapacity, int aIncrement) : Core(aCapacity, aIncrement) {}
    LVector(const LVector&) = delete;
    LVector& operator=(const LVector&) = delete;

    using Core::GetAt;
    using Core::RemoveAt;
    using Core::SetAt;
    using Core::ToArray;

    // Installs a copy of aSize pointers as the whole storage of an empty
    // vector (capacity and count become aSize).
    int SetArray(void** apArray, int aSize);

    LString ToString() const override;

private:
    static constexpr bool kEmptyTarget = true;
    static void** NewArray(int aCount);
    static void Report(LVectorFailure aFailure, int aValue);
};
