// Reference counting shared by every object of the Direct3D 9 stand-in: an
// object is made with one reference and deleted when the last is released.
#pragma once

#include "win32/types.h"

class IUnknown
{
public:
    IUnknown(const IUnknown&) = delete;
    IUnknown& operator=(const IUnknown&) = delete;

    ULONG AddRef() { return ++fReferences; }
    ULONG Release()
    {
        ULONG left = --fReferences;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    IUnknown() = default;
    virtual ~IUnknown() = default;

private:
    ULONG fReferences = 1;
};
