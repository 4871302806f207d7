// LHandle: the record behind one object-manager handle: the handle value, a
// lock (use) count, a purge class, the caller's id and the owned object.
#pragma once

#include "container/LString.h"

class LIObject;

class LHandle
{
public:
    LHandle();
    // Destroys the object, if any.
    ~LHandle();

    // Only for an inactive record (value 0).
    bool Init(const LString& aId, unsigned int aValue);
    bool Lock();
    // Lock count - 1, never below 0.
    bool Unlock();
    bool IsLocked() const { return fLockCount > 0; }
    bool IsNull() const { return fValue == 0; }
    void SetPurgeClass(int aPurgeClass) { fPurgeClass = aPurgeClass; }

    unsigned int fValue;
    int fLockCount;
    int fPurgeClass;
    LString fId;
    LIObject* fpObject;
};
