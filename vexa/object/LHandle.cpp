/*
 * Keeps a handle record's value, lock count and owned object consistent; value 0 marks it
 * inactive, and locking then fails.
 */
#include "object/LHandle.h"

#include "object/LIObject.h"
#include "stdlib/LLog.h"

LHandle::LHandle() : fValue(0), fLockCount(0), fPurgeClass(0), fpObject(nullptr) {}

LHandle::~LHandle()
{
    delete fpObject;
    fpObject = nullptr;
}

bool LHandle::Init(const LString& aId, unsigned int aValue)
{
    if (fValue != 0) {
        LASSERT_FAILURE(u"Handle already active.");
        return false;
    }
    fId = aId;
    fValue = aValue;
    return true;
}

bool LHandle::Lock()
{
    if (fValue == 0) {
        LWARNING(u"Attempted to lock null handle.");
        return false;
    }
    ++fLockCount;
    return true;
}

bool LHandle::Unlock()
{
    if (fValue == 0) {
        LWARNING(u"Attempted to unlock null handle.");
        return false;
    }
    // Surplus unlocks still succeed, but leave no debt that would swallow a later Lock.
    if (--fLockCount < 0)
        fLockCount = 0;
    return true;
}
