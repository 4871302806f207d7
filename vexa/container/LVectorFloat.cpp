#include "container/LVectorFloat.h"

#include "memory/LMemoryManager.h"

float* LVectorFloat::NewArray(int aCount)
{
    return LNEW float[aCount]();
}

void LVectorFloat::Report(LVectorFailure aFailure, int aValue)
{
    // An array that cannot be allocated shows as the 0 answer.
    if (!LVectorFailureIsAllocation(aFailure))
        LVECTOR_REPORT(aFailure, aValue);
}

LString LVectorFloat::ToString() const
{
    return FormatDump("LVectorFloat", this);
}
