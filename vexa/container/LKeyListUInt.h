// LKeyListUInt: a doubly linked list of unsigned keys with untyped values,
// the slot list of LTableUInt and a list type of its own. Keys compare with ==.
#pragma once

#include "container/LKeyListCore.h"
#include "container/LKeyListUIntElement.h"

class LKeyListUInt : public LKeyListCore<unsigned int, LKeyListUIntElement, LKeyListUInt>
{
    using Core = LKeyListCore<unsigned int, LKeyListUIntElement, LKeyListUInt>;
    friend Core;

public:
    LKeyListUInt() = default;

    // Outside the list *opKey becomes 0; only a null opKey is refused.
    bool GetKeyAt(int aIndex, unsigned int* opKey) const { return Core::GetKeyAt(aIndex, opKey); }
    // Peek at the first / last element; either output may be null. An empty
    // list sets a given value output to null and answers false.
    bool GetHead(unsigned int* opKey, void** oppValue) const { return Peek(fpHead, opKey, oppValue); }
    bool GetTail(unsigned int* opKey, void** oppValue) const { return Peek(fpTail, opKey, oppValue); }
    // Removes the first element holding the value.
    bool RemoveData(void* apValue) { return RemoveFirstData(apValue, nullptr); }

    LString ToString() const override;

private:
    static LKeyListUIntElement* NewElement(unsigned int aKey, void* apValue);
    static void** NewValueArray(int aCount);
    static unsigned int* NewKeyArray(int aCount);
    static void ReportInvalidArgument();
};
