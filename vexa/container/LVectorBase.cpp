/*
 * Adapts the shared core to hold objects the vector owns, with its own failure messages and a
 * SetAt that cannot grow the array.
 */
#include "container/LVectorBase.h"

#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

LVectorBase::~LVectorBase()
{
    // The core's destructor frees only the pointer array, so the objects must be deleted before it
    // runs.
    Clear();
}

LBase** LVectorBase::NewArray(int aCount)
{
    return LNEW LBase*[aCount]();
}

void LVectorBase::Report(LVectorFailure aFailure, int aValue)
{
    switch (aFailure) {
    case LVectorFailure::NullTarget:
        LERROR(u"oppItem == NULL.");
        return;
    case LVectorFailure::ItemIndex:
        LERROR(LString(u"Index out of bounds:") + aValue);
        return;
    // Allocation failures land here and are logged, unlike in LVector.
    default:
        break;
    }
    LVECTOR_REPORT(aFailure, aValue);
}

int LVectorBase::SetAt(int aIndex, LBase* apItem)
{
    if (aIndex < 0 || aIndex >= fCount) {
        LERROR(u"Index out of bounds.");
        return 0;
    }
    fpItems[aIndex] = apItem;
    return 1;
}

LString LVectorBase::ToString() const
{
    return FormatDump("LVectorBase", this);
}
