// LVectorString: a growable array of strings that owns a private copy of
// each. Every string that enters is copied; every string that leaves
// (RemoveAt, Remove, RemoveAll, SetAt, SetCount, Clear, assignment,
// destruction) is deleted. Searches compare with LString::Equals under the
// vector's ignore-case flag (off at construction); a gap, left by a
// placement beyond the end, reads as and matches the empty text.
#pragma once

#include "container/LVectorCore.h"

class LVectorString : public LVectorCore<LString*, const LString&, LVectorString>
{
    using Core = LVectorCore<LString*, const LString&, LVectorString>;
    friend Core;

public:
    // 1000 slots, growth by 100.
    LVectorString() = default;
    LVectorString(int aCapacity, int aIncrement) : Core(aCapacity, aIncrement) {}
    // Copies capacity, increment and the ignore-case flag; gaps become empty strings.
    LVectorString(const LVectorString& aOther);
    LVectorString& operator=(const LVectorString& aOther);
    ~LVectorString() override;

    // Appends the string itself, which the vector owns from then on (a null
    // string is refused; a string the vector cannot take is deleted).
    int AddOwned(LString* apText);
    // Appends copies of aCount strings, growing by exactly the shortfall.
    int AddArray(const LString* apArray, int aCount) { return Core::AddArray(apArray, aCount); }
    // aTarget becomes a copy of the string (empty for a gap).
    int GetAt(int aIndex, LString& aTarget) const;
    // *oppArray must be null; receives a new array of copies (the caller's, delete[]).
    int ToArray(LString** oppArray) const;
    // Removes and deletes the string.
    int RemoveAt(int aIndex);
    // Stores a copy of the text, deleting the string it replaces.
    int SetAt(int aIndex, const LString& aText);
    // A copy of the string; outside the items an empty string (reported).
    LString operator[](int aIndex) const;
    // The stored string itself, without a copy or a report: null for a gap.
    // aIndex must lie inside the items.
    const LString* Peek(int aIndex) const { return fpItems[aIndex]; }
    void SetIgnoreCase(bool aIgnoreCase) { fIgnoreCase = aIgnoreCase; }

    LString ToString() const override;

private:
    static constexpr bool kDestroyNewestFirst = true;
    static LString** NewArray(int aCount);
    static void Report(LVectorFailure aFailure, int aValue);
    static LString* Enter(const LString& aText);
    static void Release(LString* apText) { delete apText; }
    static void Destroy(LString* apText) { delete apText; }
    static LString* Duplicate(LString* apText);
    bool Matches(const LString* apItem, const LString& aText) const;

    bool fIgnoreCase = false;
};
