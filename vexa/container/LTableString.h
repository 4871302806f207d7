// LTableString: a chained hash table from string keys to untyped values, each
// key stored once. The slot of a key is its first UTF-16 unit (0 for the empty key),
// folded A-Z to a-z when ignoring case, % slotCount: keys that share their
// first character share a slot.
#pragma once

#include "container/LKeyListString.h"
#include "container/LTableCore.h"

class LTableString : public LTableCore<LString, LKeyListString, LTableString>
{
    using Core = LTableCore<LString, LKeyListString, LTableString>;
    friend Core;

public:
    // 10 slots.
    LTableString() : Core(10) {}
    // aSlotCount slots; 10 when it is not positive.
    explicit LTableString(int aSlotCount) : Core(aSlotCount) {}

    // Keys that differ only in A-Z letter case become the same key.
    void SetIgnoreCase(bool aIgnoreCase) { fIgnoreCase = aIgnoreCase; }
    LString ToString() const override;

private:
    static constexpr int kBadSlotCount = 0;
    int SlotOf(const LString& aKey) const;
    void PrepareList(LKeyListString* apList) const { apList->SetIgnoreCase(fIgnoreCase); }
    static LVector* NewSlots(int aSlotCount);
    static LKeyListString* NewList();
    static void** NewValueArray(int aCount);
    static LString* NewKeyArray(int aCount);
    static void Report(LTableFailure aFailure, int aValue);

    bool fIgnoreCase = false;
};
