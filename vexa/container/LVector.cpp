/*
 * Gives the untyped pointer vector its array allocation, its choice of failures to log, and a bulk
 * load that bypasses slot-by-slot adding.
 */
#include "container/LVector.h"

#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

void** LVector::NewArray(int aCount)
{
    // The trailing parentheses null every slot; the core relies on this for gaps left by
    // placements beyond the end.
    return LNEW void*[aCount]();
}

void LVector::Report(LVectorFailure aFailure, int aValue)
{
    // Silent for the plain vector: the null or 0 answer says it.
    if (aFailure == LVectorFailure::ItemIndex || LVectorFailureIsAllocation(aFailure))
        return;
    LVECTOR_REPORT(aFailure, aValue);
}

int LVector::SetArray(void** apArray, int aSize)
{
    if (aSize < 0) {
        LERROR(LString(u"Invalid arg. aSize: ") + aSize);
        return 0;
    }
    if (fCount > 0) {
        LERROR(u"Cannot replace existing items. Size must be 0.");
        return 0;
    }
    if (aSize > 0 && apArray == nullptr) {
        LERROR(u"Invalid argument.");
        return 0;
    }
    void** fresh = NewArray(aSize);
    if (fresh == nullptr)
        return 0;
    for (int i = 0; i < aSize; ++i)
        fresh[i] = apArray[i];
    // Install frees spare slots an emptied vector may still hold and adopts the copy, so apArray
    // stays the caller's.
    Install(fresh, aSize);
    return 1;
}

LString LVector::ToString() const
{
    return FormatDump("LVector", this);
}
