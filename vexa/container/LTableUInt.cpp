#include "container/LTableUInt.h"

#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

int LTableUInt::SlotOf(unsigned int aKey) const
{
    return static_cast<int>(aKey % static_cast<unsigned int>(fSlotCount));
}

LVector* LTableUInt::NewSlots(int aSlotCount)
{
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
    return LNEW unsigned int[aCount];
}

void LTableUInt::Report(LTableFailure aFailure, int aValue)
{
    switch (aFailure) {
    case LTableFailure::InvalidArgument:
        LERROR(u"Invalid argument.");
        break;
    case LTableFailure::SlotRange:
        LERROR(LString(u"Slot index out of bounds: ") + aValue);
        break;
    case LTableFailure::SlotFetch:
        LASSERT_FAILURE(u"");
        break;
    }
}

LString LTableUInt::ToString() const
{
    return FormatDump("LTableUInt", this);
}
