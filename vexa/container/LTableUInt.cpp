/*
 * Picks a slot by key remainder and supplies the unsigned table's allocations and failure logging
 * to the shared core.
 */
#include "container/LTableUInt.h"

#include "memory/LMemoryManager.h"

int LTableUInt::SlotOf(unsigned int aKey) const
{
    return static_cast<int>(aKey % static_cast<unsigned int>(fSlotCount));
}

LVector* LTableUInt::NewSlots(int aSlotCount)
{
    // A null result leaves the table without slots, and every Add then returns false.
    return LNEW LVector(aSlotCount, 10);
}

LKeyListUInt* LTableUInt::NewList()
{
    return LNEW LKeyListUInt();
}

void** LTableUInt::NewValueArray(int aCount)
{
    return LNEW void*[aCount];
}

unsigned int* LTableUInt::NewKeyArray(int aCount)
{
    // Left unfilled here; Gather copies the keys in.
    return LNEW unsigned int[aCount];
}

void LTableUInt::Report(LTableFailure aFailure, int aValue)
{
    LTABLE_REPORT(aFailure, aValue);
}

LString LTableUInt::ToString() const
{
    return FormatDump("LTableUInt", this);
}
