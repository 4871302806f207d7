// LKeyListUIntElement: one element of LKeyListUInt, an unsigned key and an
// untyped value linked to its neighbours.
#pragma once

#include "container/LKeyListElementCore.h"

class LKeyListUIntElement : public LKeyListElementCore<unsigned int, LKeyListUIntElement>
{
    friend LKeyListElementCore<unsigned int, LKeyListUIntElement>;

public:
    LKeyListUIntElement() = default;
    LKeyListUIntElement(unsigned int aKey, void* apValue) : LKeyListElementCore(aKey, apValue) {}

    unsigned int GetKey() const { return fKey; }

private:
    static void ReportInvalidArgument();
};
