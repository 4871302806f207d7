// LObjectManager: keeps objects under a 32-bit handle it issues (its manager
// id in the top byte, an index from a counter shared by all managers below)
// and under a caller's string id, and fronts object creation by creator name.
// Handles carry a lock count: the last Unlock destroys the object and retires
// handle and id.
#pragma once

#include "container/LString.h"
#include "object/LBase.h"

class LHandle;
class LHashKeyList;
class LHashList;
class LIObject;

class LObjectManager : public LBase
{
public:
    LObjectManager(const LString& aName, int aManagerId);
    ~LObjectManager() override;

    // Only for test programs that run many tests in one process: the shared
    // handle counter starts again at 1, as in a new process.
    static void ResetHandleCounter();

    // Destroys every record and object, locked or not.
    void RemoveAll();

    // The new handle, 0 on failure. The manager owns the object from now on.
    unsigned int Add(const LString& aId, LIObject* apObject);
    // Files an object under the handle value it had when it was saved.
    bool RestoreHandle(unsigned int aSavedHandle, const LString& aId, LIObject* apObject);

    // A new, initialised object that the caller owns (not entered here).
    LIObject* CreateObject(int aCreatorIndex, void* apArgument);
    LIObject* CreateObject(const LString& aCreatorName, void* apArgument);

    bool Destroy(unsigned int aHandle);
    bool Destroy(const LString& aId);
    bool Remove(unsigned int aHandle);
    bool RemoveHandle(unsigned int aHandle);
    bool RemoveHandle(const LString& aId);
    bool Detach(unsigned int aHandle, LIObject** oppObject);
    bool Detach(const LString& aId, LIObject** oppObject);
    bool ReplaceHandle(unsigned int aOldHandle, unsigned int aNewHandle);
    bool ReplaceHandle(const LString& aId, unsigned int aNewHandle);
    bool SetObject(unsigned int aHandle, LIObject* apObject, LIObject** oppPrevious);
    bool SetObject(const LString& aId, LIObject* apObject, LIObject** oppPrevious);

    bool Lock(unsigned int aHandle);
    // The second flag is accepted for the callers that pass it and ignored.
    bool Unlock(unsigned int aHandle, bool aIgnored = false);
    bool IsLocked(unsigned int aHandle);

    LIObject* GetObject(unsigned int aHandle);
    LIObject* GetObject(const LString& aId);
    unsigned int GetHandle(const LString& aId);
    unsigned int FindHandle(const LIObject* apObject);
    bool GetId(unsigned int aHandle, LString& aOut);

    const LString& GetName() const { return fName; }
    int GetManagerId() const { return fManagerId; }
    // A bit test: every bit of the manager id must be set in the handle's top byte.
    bool IsValidHandle(unsigned int aHandle);
    // Whether the handle has a record here (with or without its object); silent.
    bool HasRecord(unsigned int aHandle);

    bool SetBudget(int aBytes);
    bool DecreaseBudget(int aBytes);
    bool IncreaseBudget(int aBytes);
    int GetBudget() const { return fBudget; }
    // Unloads unlocked objects, purge class 0 first, until the sizes fit the budget.
    bool Purge();

    LString ToString() const override;

private:
    LHandle* FindRecord(unsigned int aHandle);
    // The record of a handle that passes the validity test and is filed
    // here; otherwise null after the reports ("Invalid handle!" and an
    // assertion line, or "Invalid handle." / "Invalid handle: " + value).
    LHandle* CheckedRecord(unsigned int aHandle, bool aNameValue);
    // Takes the record and its id entry out of both tables and destroys them.
    void DropRecord(LHandle* apRecord);
    bool AddRecord(LHandle* apRecord);
    bool DestroyRecord(LHandle* apRecord);
    bool DetachRecord(LHandle* apRecord, LIObject** oppObject);
    bool SetRecordObject(LHandle* apRecord, LIObject* apObject, LIObject** oppPrevious);
    // The handle value stored for an id; false when the id is absent.
    bool LookUpId(const LString& aId, unsigned int* opHandle);
    bool RefuseEmptyId(const LString& aId);
    // The handle of an id for the operations by id that refuse an empty or
    // absent id with "Attempted use of empty id." / "Invalid ID: " + id.
    bool HandleOfId(const LString& aId, unsigned int* opHandle);

    int fManagerId;
    LHashList* fpHandles;
    LHashKeyList* fpIds;
    int fBudget;
    LString fName;
};
