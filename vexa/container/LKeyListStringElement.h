// LKeyListStringElement: one element of LKeyListString, its own copy of a
// string key and an untyped value linked to its neighbours.
#pragma once

#include "container/LKeyListElementCore.h"
#include "container/LString.h"

class LKeyListStringElement : public LKeyListElementCore<LString, LKeyListStringElement>
{
    friend LKeyListElementCore<LString, LKeyListStringElement>;

public:
    LKeyListStringElement() = default;
    LKeyListStringElement(const LString& aKey, void* apValue) : LKeyListElementCore(aKey, apValue) {}

    // Copies the key into aKey.
    void GetKey(LString& aKey) const { aKey = fKey; }

private:
    static void ReportInvalidArgument();
};
