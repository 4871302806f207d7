/*
 * Picks a slot from a key's first character and supplies the string table's allocations and
 * failure logging to the shared core.
 */
#include "container/LTableString.h"

#include "memory/LMemoryManager.h"

int LTableString::SlotOf(const LString& aKey) const
{
    char16_t first = aKey.GetLength() > 0 ? aKey.GetChars()[0] : 0;
    // The flag must be set before keys are added: with 10 slots 'A' (65) lands in slot 5, but
    // folded to 'a' (97) in slot 7.
    if (fIgnoreCase && first >= u'A' && first <= u'Z')
        first = static_cast<char16_t>(first + 32);
    return static_cast<int>(first % static_cast<unsigned int>(fSlotCount));
}

LVector* LTableString::NewSlots(int aSlotCount)
{
    return LNEW LVector(aSlotCount, 10);
}

LKeyListString* LTableString::NewList()
{
    return LNEW LKeyListString();
}

void** LTableString::NewValueArray(int aCount)
{
    return LNEW void*[aCount];
}

LString* LTableString::NewKeyArray(int aCount)
{
    return LNEW LString[aCount];
}

void LTableString::Report(LTableFailure aFailure, int aValue)
{
    LTABLE_REPORT(aFailure, aValue);
}

LString LTableString::ToString() const
{
    return FormatDump("LTableString", this);
}
