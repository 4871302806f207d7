/*
 * Turns a vector failure code into its log text and sorts the codes by severity and kind.
 * LVECTOR_REPORT combines the text with the warning test, while vectors that stay silent about
 * failed allocations ask the third function first.
 */
#include "container/LVectorCore.h"

LString LVectorFailureText(LVectorFailure aFailure, int aValue)
{
    switch (aFailure) {
    case LVectorFailure::CapacityRange:
        return LString(u"Capacity out of range, using 10.");
    case LVectorFailure::IncrementRange:
        return LString(u"Increment out of range, using 10.");
    // Negative counts arrive here too: SetCount(-3) logs "aIndex < 0: -3".
    case LVectorFailure::NegativeIndex:
        return LString(u"aIndex < 0: ") + aValue;
    // The text is shared but the level is not: a bad RemoveAt index is a warning, a bad GetAt
    // index an error.
    case LVectorFailure::GetIndexRange:
    case LVectorFailure::RemoveIndexRange:
        return LString(u"aIndex out of range: ") + aValue;
    case LVectorFailure::InvalidArgument:
    case LVectorFailure::NullTarget:
        return LString(u"Invalid argument.");
    case LVectorFailure::NegativeAmount:
        return LString(u"aAmt < 0: ") + aValue;
    case LVectorFailure::IncrementValue:
        return LString(u"Increment out of range: ") + aValue;
    case LVectorFailure::NullArray:
        return LString(u"Invalid arg. apArray == NULL.");
    case LVectorFailure::ItemIndex:
        return LString(u"Index out of bounds.");
    case LVectorFailure::ArrayAllocation:
        return LString(u"Array allocation failed.");
    case LVectorFailure::InitialAllocation:
        return LString(u"Allocation failure.");
    case LVectorFailure::CopyAllocation:
        return LString(u"Could not allocate new array.");
    }
    // Reached only by a value that matches no enumerator; a new one needs its own case above.
    return LString();
}

bool LVectorFailureIsWarning(LVectorFailure aFailure)
{
    return aFailure == LVectorFailure::NegativeIndex || aFailure == LVectorFailure::RemoveIndexRange;
}

bool LVectorFailureIsAllocation(LVectorFailure aFailure)
{
    return aFailure == LVectorFailure::ArrayAllocation || aFailure == LVectorFailure::InitialAllocation ||
           aFailure == LVectorFailure::CopyAllocation;
}
