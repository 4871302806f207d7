// LTableUInt: a chained hash table from unsigned keys to untyped values, each
// key stored once. The slot of a key is key % slotCount.
#pragma once

#include "container/LKeyListUInt.h"
#include "container/LTableCore.h"

class LTableUInt : public LTableCore<unsigned int, LKeyListUInt, LTableUInt>
{
    using Core = LTableCore<unsigned int, LKeyListUInt, LTableUInt>;
    friend Core;

public:
    // 10 slots.
    LTableUInt() : Core(10) {}
    // aSlotCount slots; 10 when it is not positive.
    explicit LTableUInt(int aSlotCount) : Core(aSlotCount) {}

    LString ToString() const override;

private:
    static constexpr int kBadSlotCount = -1;
    int SlotOf(unsigned int aKey) const;
    void PrepareList(LKeyListUInt*) const {}
    static LVector* NewSlots(int aSlotCount);
    static LKeyListUInt* NewList();
    static void** NewValueArray(int aCount);
    static unsigned int* NewKeyArray(int aCount);
    static void Report(LTableFailure aFailure, int aValue);
};
