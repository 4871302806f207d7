#include "container/LVectorInt.h"

#include "memory/LMemoryManager.h"

int* LVectorInt::NewArray(int aCount)
{
    return LNEW int[aCount]();
}

void LVectorInt::Report(LVectorFailure aFailure, int aValue)
{
    // An array that cannot be allocated shows as the 0 answer.
    if (!LVectorFailureIsAllocation(aFailure))
        LVECTOR_REPORT(aFailure, aValue);
}

LString LVectorInt::ToString() const
{
    return FormatDump("LVectorInt", this);
}
