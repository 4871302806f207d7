/*
 * Keeps a list of heap-allocated strings that the vector owns, copying text on the way in and
 * again on the way out. A slot may be null when growth left a gap, and the reading methods treat
 * such a slot as an empty string. The fIgnoreCase flag steers every search and travels with
 * copies.
 */
#include "container/LVectorString.h"

#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

LVectorString::LVectorString(const LVectorString& aOther) : Core(aOther), fIgnoreCase(aOther.fIgnoreCase) {}

LVectorString& LVectorString::operator=(const LVectorString& aOther)
{
    Assign(aOther);
    fIgnoreCase = aOther.fIgnoreCase;
    return *this;
}

LVectorString::~LVectorString()
{
    // The core's destructor frees just the pointer array, so the strings have to go first.
    Clear();
}

LString** LVectorString::NewArray(int aCount)
{
    return LNEW LString*[aCount]();
}

void LVectorString::Report(LVectorFailure aFailure, int aValue)
{
    // An array that cannot be allocated shows as the 0 answer.
    if (LVectorFailureIsAllocation(aFailure))
        return;
    LVECTOR_REPORT(aFailure, aValue);
}

LString* LVectorString::Enter(const LString& aText)
{
    // A copy holds the text up to its first zero unit.
    const char16_t* units = aText.GetChars();
    int length = 0;
    // Five units "ab", zero, "cd" are stored as "ab", length 2.
    while (length < aText.GetLength() && units[length] != 0)
        ++length;
    return LString::NewCopy(units, length);
}

// Takes ownership of apText whatever the outcome: when the add fails the string is deleted here,
// so the caller must not use or free it after a 0 answer.
int LVectorString::AddOwned(LString* apText)
{
    if (apText == nullptr)
        return 0;
    int added = AddStored(apText);
    if (!added)
        delete apText;
    return added;
}

LString* LVectorString::Duplicate(LString* apText)
{
    // A gap in the source becomes a real empty string in the copy.
    return apText != nullptr ? Enter(*apText) : LNEW LString();
}

bool LVectorString::Matches(const LString* apItem, const LString& aText) const
{
    // Searching for empty text therefore finds gaps as well as empty strings.
    if (apItem == nullptr)
        return aText.GetLength() == 0;
    return apItem->Equals(aText, fIgnoreCase);
}

int LVectorString::GetAt(int aIndex, LString& aTarget) const
{
    // Starts null because the core can refuse a target that already holds something.
    LString* item = nullptr;
    if (!Core::GetAt(aIndex, &item))
        return 0;
    if (item != nullptr)
        aTarget = *item;
    else
        aTarget.Clear();
    return 1;
}

int LVectorString::ToArray(LString** oppArray) const
{
    if (oppArray == nullptr || *oppArray != nullptr) {
        LERROR(u"Invalid argument.");
        return 0;
    }
    if (!HasArray())
        return 0;
    // Builds an array of string objects, not pointers, so the caller's copies outlive the vector's
    // items; gaps keep their default-constructed value.
    LString* copy = LNEW LString[fCount];
    if (copy == nullptr)
        return 0;
    for (int i = 0; i < fCount; ++i) {
        if (fpItems[i] != nullptr)
            copy[i] = *fpItems[i];
    }
    *oppArray = copy;
    return 1;
}

int LVectorString::RemoveAt(int aIndex)
{
    return Core::RemoveAt(aIndex, nullptr);
}

int LVectorString::SetAt(int aIndex, const LString& aText)
{
    return Core::SetAt(aIndex, aText, nullptr);
}

LString LVectorString::operator[](int aIndex) const
{
    if (aIndex < 0 || aIndex >= fCount) {
        LERROR(u"Index out of bounds.");
        return LString();
    }
    return fpItems[aIndex] != nullptr ? *fpItems[aIndex] : LString();
}

LString LVectorString::ToString() const
{
    return FormatDump("LVectorString", this);
}
