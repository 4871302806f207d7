// LKeyListString: a doubly linked list of string keys with untyped values,
// the slot list of LTableString and a list type of its own. Each element
// keeps its own copy of the key; keys compare with LString::Equals under the
// list's ignore-case flag (off at construction).
#pragma once

#include "container/LKeyListCore.h"
#include "container/LKeyListStringElement.h"

class LKeyListString : public LKeyListCore<LString, LKeyListStringElement, LKeyListString>
{
    using Core = LKeyListCore<LString, LKeyListStringElement, LKeyListString>;
    friend Core;

public:
    LKeyListString() = default;

    // Outside the list aKey becomes the empty text and the answer is false.
    bool GetKeyAt(int aIndex, LString& aKey) const { return Core::GetKeyAt(aIndex, &aKey); }
    // Peek at the first / last element: aKey always receives a copy of the
    // key; the value output may be null. An empty list sets a given value
    // output to null and answers false.
    bool GetHead(LString& aKey, void** oppValue) const { return Peek(fpHead, &aKey, oppValue); }
    bool GetTail(LString& aKey, void** oppValue) const { return Peek(fpTail, &aKey, oppValue); }
    // Removes the first element holding the value; its key goes to opKey when given.
    bool RemoveData(void* apValue, LString* opKey) { return RemoveFirstData(apValue, opKey); }
    void SetIgnoreCase(bool aIgnoreCase) { fIgnoreCase = aIgnoreCase; }

    LString ToString() const override;

private:
    static constexpr bool kClearOutputs = false;
    static LKeyListStringElement* NewElement(const LString& aKey, void* apValue);
    static void** NewValueArray(int aCount);
    static LString* NewKeyArray(int aCount);
    static void ReportInvalidArgument();
    bool KeysEqual(const LString& aFirst, const LString& aSecond) const { return aFirst.Equals(aSecond, fIgnoreCase); }

    bool fIgnoreCase = false;
};
