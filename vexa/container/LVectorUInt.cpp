#include "container/LVectorUInt.h"

#include "memory/LMemoryManager.h"

unsigned int* LVectorUInt::NewArray(int aCount)
{
    return LNEW unsigned int[aCount]();
}

void LVectorUInt::Report(LVectorFailure aFailure, int aValue)
{
    // An array that cannot be allocated shows as the 0 answer.
    if (!LVectorFailureIsAllocation(aFailure))
        LVECTOR_REPORT(aFailure, aValue);
}

LString LVectorUInt::ToString() const
{
    return FormatDump("LVectorUInt", this);
}
