/*
 * Files objects in two tables that must agree: fpHandles leads from a handle value to its LHandle
 * record, and fpIds from the id to a heap-allocated LUInt holding that same value. Operations by
 * id look up the value first and then work on the record, so both routes meet in the same private
 * helpers. A record can outlive its object: Destroy and Detach leave it filed with a null
 * fpObject, and RemoveHandle takes such an empty record away. The lock state lives in the record
 * and keeps Destroy, Remove, Detach and Purge off an object in use.
 */
#include "object/LObjectManager.h"

#include "container/LUInt.h"
#include "container/LHashKeyList.h"
#include "container/LHashList.h"
#include "memory/LMemoryManager.h"
#include "object/LHandle.h"
#include "object/LIObject.h"
#include "object/LIObjectCreator.h"
#include "object/LRegistry.h"
#include "stdlib/LLog.h"

namespace {

// Handle indices come from one counter shared by every manager of the
// program; they are never reused or reset (only a test program resets it
// between tests).
unsigned int sNextIndex = 1;

// An index fills the low 24 bits of a handle and leaves the top byte to the manager id; the same
// constant serves as the mask that strips that byte.
constexpr unsigned int kMaxIndex = 0xFFFFFF;

} // namespace

LObjectManager::LObjectManager(const LString& aName, int aManagerId)
    : fManagerId(aManagerId), fpHandles(LNEW LHashList(7, false)), fpIds(LNEW LHashKeyList(7, false)), fBudget(0),
      fName(aName)
{
}

void LObjectManager::ResetHandleCounter()
{
    sNextIndex = 1;
}

LObjectManager::~LObjectManager()
{
    // Both tables must still exist here, since RemoveAll walks them to free the records and the
    // boxed handle values.
    RemoveAll();
    delete fpHandles;
    fpHandles = nullptr;
    delete fpIds;
    fpIds = nullptr;
}

void LObjectManager::RemoveAll()
{
    // The tables hold untyped pointers, so the records are deleted through a separate array, which
    // this method must free as well, before Clear drops the entries.
    int count = fpHandles->GetCount();
    if (count > 0) {
        void** records = nullptr;
        if (!fpHandles->GetArrayOfData(&records)) {
            LASSERT_FAILURE(u"");
        } else {
            for (int i = 0; i < count; ++i)
                delete static_cast<LHandle*>(records[i]);
            delete[] records;
        }
    }
    fpHandles->Clear();

    count = fpIds->GetCount();
    if (count > 0) {
        void** values = nullptr;
        if (fpIds->GetArrayOfData(&values)) {
            for (int i = 0; i < count; ++i)
                delete static_cast<LUInt*>(values[i]);
            delete[] values;
        }
    }
    fpIds->Clear();
}

// With manager id 3, a top byte of 0x07 passes (7 & 3 is 3) and 0x01 fails (1 & 3 is 1). Manager
// id 0 lets every handle but 0 through. Passing therefore does not prove that the handle was
// issued here; the lookup in fpHandles decides that.
bool LObjectManager::IsValidHandle(unsigned int aHandle)
{
    unsigned int id = static_cast<unsigned int>(fManagerId);
    if (((aHandle >> 24) & id) != id || aHandle == 0) {
        LERROR(u"Invalid handle!");
        return false;
    }
    return true;
}

bool LObjectManager::HasRecord(unsigned int aHandle)
{
    return aHandle != 0 && FindRecord(aHandle) != nullptr;
}

LHandle* LObjectManager::FindRecord(unsigned int aHandle)
{
    return static_cast<LHandle*>(fpHandles->Find(aHandle));
}

// Tests the id bits before the table, so a handle with the wrong top byte and one without a record
// are reported differently. The flag merely chooses whether the second report names the value.
LHandle* LObjectManager::CheckedRecord(unsigned int aHandle, bool aNameValue)
{
    if (!IsValidHandle(aHandle)) {
        LASSERT_FAILURE(u"");
        return nullptr;
    }
    LHandle* record = FindRecord(aHandle);
    if (record == nullptr) {
        if (aNameValue)
            LERROR(LString(u"Invalid handle: ") + aHandle);
        else
            LERROR(u"Invalid handle.");
    }
    return record;
}

// Expects fValue and fId to be set, as they become the keys of the two tables. The callers have
// already ruled out a duplicate of either.
bool LObjectManager::AddRecord(LHandle* apRecord)
{
    if (!fpHandles->Add(apRecord->fValue, apRecord, true))
        LASSERT_FAILURE(u"");
    LUInt* value = LNEW LUInt(apRecord->fValue);
    int before = fpIds->GetCount();
    if (value == nullptr) {
        LASSERT_FAILURE(u"");
    } else {
        fpIds->Add(apRecord->fId, value, true);
        // An unchanged count means that the id table did not take the box, so it has to be freed
        // here.
        if (fpIds->GetCount() == before) {
            delete value;
            LASSERT_FAILURE(u"");
        }
    }
    return true;
}

// The record supplies the keys for both removals, so it must be deleted last. The caller deals
// with the object beforehand.
void LObjectManager::DropRecord(LHandle* apRecord)
{
    void* record = nullptr;
    if (!fpHandles->Remove(apRecord->fValue, &record))
        LASSERT_FAILURE(u"");
    void* value = nullptr;
    if (!fpIds->Remove(apRecord->fId, &value))
        LASSERT_FAILURE(u"");
    delete static_cast<LUInt*>(value);
    delete apRecord;
}

// An id stays taken for as long as its record is filed, even after Destroy has emptied that
// record. When the answer is 0 nothing was filed, and the object is still the caller's to delete.
unsigned int LObjectManager::Add(const LString& aId, LIObject* apObject)
{
    if (fpIds->GetCount() > 0 && fpIds->IndexOf(aId) != -1) {
        LERROR(LString(u"Attempt to add an ID already in use: ") + aId);
        return 0;
    }

    unsigned int index = 0;
    if (sNextIndex > kMaxIndex) {
        LERROR(u"Out of handles.");
    } else {
        // The table's keys carry the manager id, so the search runs over
        // whole handle values: a handle filed by RestoreHandle is skipped.
        const unsigned int top = static_cast<unsigned int>(fManagerId) << 24;
        // With manager id 2 and sNextIndex 5 the search starts at 0x02000005. If that value is
        // taken and 0x02000006 is free, the mask turns the result into index 6, the handle becomes
        // 0x02000006 and the counter moves on to 7. Index 0 is kept out of the range because it
        // stands for failure.
        index = fpHandles->FindUnusedHash(top | sNextIndex, true, top | 1, top | kMaxIndex) & kMaxIndex;
        if (index == 0)
            LERROR(u"Out of handles.");
    }
    LHandle* record = nullptr;
    if (index != 0) {
        sNextIndex = index;
        record = LNEW LHandle();
        if (record != nullptr &&
            !record->Init(aId, (static_cast<unsigned int>(fManagerId) << 24) | (index & kMaxIndex))) {
            delete record;
            record = nullptr;
        }
        // The index is used up even when the record could not be made.
        ++sNextIndex;
    }
    if (record == nullptr) {
        LASSERT_FAILURE(u"");
        return 0;
    }
    record->fpObject = apObject;
    AddRecord(record);
    return record->fValue;
}

// A saved value 0x00000010 is filed by manager 2 as 0x02000010. Handle and id are both checked
// before anything is made, so a refusal leaves the tables as they were and the object with the
// caller. The shared counter is not moved.
bool LObjectManager::RestoreHandle(unsigned int aSavedHandle, const LString& aId, LIObject* apObject)
{
    // The record is filed under the value with the manager id in its top byte.
    const unsigned int value = aSavedHandle | (static_cast<unsigned int>(fManagerId) << 24);
    if (fpHandles->GetCount() > 0 && FindRecord(value) != nullptr) {
        LERROR(u"Saved handle could not be restored.");
        return false;
    }
    if (fpIds->GetCount() > 0 && fpIds->IndexOf(aId) != -1) {
        LERROR(LString(u"Saved id could not be restored. Duplicate found: ") + aId);
        return false;
    }
    LHandle* record = LNEW LHandle();
    if (record == nullptr || !record->Init(aId, value)) {
        delete record;
        LERROR(u"Handle init failure.");
        return false;
    }
    record->fpObject = apObject;
    return AddRecord(record);
}

// Runs the creator and then Initialize, and hands the object out only if both succeed. The result
// is in neither table until the caller passes it to Add, RestoreHandle or SetObject.
LIObject* LObjectManager::CreateObject(int aCreatorIndex, void* apArgument)
{
    LRegistry* registry = LRegistry::Get();
    LIObjectCreator* creator = registry != nullptr ? registry->GetCreatorAt(aCreatorIndex) : nullptr;
    if (creator == nullptr) {
        LERROR(u"Object creator retrieval failed.");
        return nullptr;
    }
    LIObject* object = creator->Create();
    if (object == nullptr) {
        LERROR(LString(u"Object creation failed. creatorIndex: ") + aCreatorIndex);
        return nullptr;
    }
    if (!object->Initialize(apArgument)) {
        // Nobody else has the object, unless its creator keeps it (a
        // singleton): a caller that retries would leak one per attempt.
        if (!creator->IsObjectKept())
            delete object;
        LERROR(u"Object initialization failure.");
        return nullptr;
    }
    return object;
}

LIObject* LObjectManager::CreateObject(const LString& aCreatorName, void* apArgument)
{
    LRegistry* registry = LRegistry::Get();
    int index = registry != nullptr ? registry->GetIndex(aCreatorName) : -1;
    // The registry's name table also holds object managers' names, whose
    // indices count in another list: such a name has no creator.
    if (index != -1) {
        // A manager's name stored with index 0 would otherwise make an object through creator 0,
        // which has nothing to do with that name.
        LIObjectCreator* creator = registry->GetCreatorAt(index);
        if (creator == nullptr || !creator->GetId().Equals(aCreatorName, false))
            index = -1;
    }
    if (index == -1) {
        LERROR(LString(u"Could not retrieve creator index from id: ") + aCreatorName);
        return nullptr;
    }
    return CreateObject(index, apArgument);
}

// Deletes the object but keeps the record, so handle and id stay reserved and SetObject can fill
// them again. Clearing the pointer is what marks the record as empty for GetObject, RemoveHandle
// and Purge.
bool LObjectManager::DestroyRecord(LHandle* apRecord)
{
    if (apRecord->IsLocked()) {
        LWARNING(u"Attempt to destroy object with locked handle.");
        return false;
    }
    delete apRecord->fpObject;
    apRecord->fpObject = nullptr;
    return true;
}

bool LObjectManager::Destroy(unsigned int aHandle)
{
    LHandle* record = CheckedRecord(aHandle, false);
    if (record == nullptr)
        return false;
    return DestroyRecord(record);
}

bool LObjectManager::RefuseEmptyId(const LString& aId)
{
    if (aId.GetLength() != 0)
        return false;
    LERROR(u"Attempted use of empty id.");
    LASSERT_FAILURE(u"");
    return true;
}

// Logs nothing and leaves the output untouched when the id is absent, so each caller can choose
// its own report.
bool LObjectManager::LookUpId(const LString& aId, unsigned int* opHandle)
{
    LUInt* value = fpIds->GetCount() > 0 && fpIds->IndexOf(aId) != -1 ? static_cast<LUInt*>(fpIds->Find(aId)) : nullptr;
    if (value == nullptr)
        return false;
    *opHandle = value->value;
    return true;
}

bool LObjectManager::HandleOfId(const LString& aId, unsigned int* opHandle)
{
    if (RefuseEmptyId(aId))
        return false;
    if (!LookUpId(aId, opHandle)) {
        LERROR(LString(u"Invalid ID: ") + aId);
        return false;
    }
    return true;
}

// An absent id gives a plain false without a log line, unlike the operations that go through
// HandleOfId.
bool LObjectManager::Destroy(const LString& aId)
{
    if (RefuseEmptyId(aId))
        return false;
    unsigned int handle = 0;
    if (!LookUpId(aId, &handle))
        return false;
    LHandle* record = FindRecord(handle);
    if (record == nullptr) {
        LASSERT_FAILURE(u"");
        return false;
    }
    return DestroyRecord(record);
}

// Does the work of Destroy and RemoveHandle in one step: afterwards the handle finds no record and
// the id is free for Add. A locked record is refused without a log line.
bool LObjectManager::Remove(unsigned int aHandle)
{
    LHandle* record = CheckedRecord(aHandle, false);
    if (record == nullptr)
        return false;
    if (record->IsLocked())
        return false;
    delete record->fpObject;
    record->fpObject = nullptr;
    DropRecord(record);
    return true;
}

// Retires handle and id of an empty record. Refusing while an object is present keeps that object
// from losing the record through which the manager reaches it.
bool LObjectManager::RemoveHandle(unsigned int aHandle)
{
    LHandle* record = CheckedRecord(aHandle, false);
    if (record == nullptr)
        return false;
    if (record->fpObject != nullptr) {
        LWARNING(u"Attempt to remove handle to valid object.");
        return false;
    }
    DropRecord(record);
    return true;
}

bool LObjectManager::RemoveHandle(const LString& aId)
{
    unsigned int handle = 0;
    if (!HandleOfId(aId, &handle))
        return false;
    return RemoveHandle(handle);
}

// An already empty record counts as success and leaves the output untouched, so callers must test
// the pointer as well as the result. Without an output argument the object is merely forgotten,
// and the caller must already hold its pointer.
bool LObjectManager::DetachRecord(LHandle* apRecord, LIObject** oppObject)
{
    if (apRecord->IsLocked()) {
        LWARNING(u"Attempt to remove object with locked handle.");
        return false;
    }
    if (apRecord->fpObject == nullptr)
        return true;
    // The object leaves the record without being destroyed.
    return SetRecordObject(apRecord, nullptr, oppObject);
}

bool LObjectManager::Detach(unsigned int aHandle, LIObject** oppObject)
{
    LHandle* record = CheckedRecord(aHandle, false);
    if (record == nullptr)
        return false;
    return DetachRecord(record, oppObject);
}

bool LObjectManager::Detach(const LString& aId, LIObject** oppObject)
{
    unsigned int handle = 0;
    if (!HandleOfId(aId, &handle))
        return false;
    // Checked here as well, so a filled output pointer is refused even when the record is empty
    // and DetachRecord would not look at it.
    if (oppObject != nullptr && *oppObject != nullptr) {
        LERROR(u"Invalid argument.");
        return false;
    }
    return Detach(handle, oppObject);
}

// Moves a record to another handle value while its object and id stay the same. All refusals that
// can be foreseen come before the first removal, so they leave both tables unchanged. Passing the
// same value twice is allowed and simply files the record again.
bool LObjectManager::ReplaceHandle(unsigned int aOldHandle, unsigned int aNewHandle)
{
    // IsLocked also answers false for a handle without a record, so the old handle is looked up
    // again below.
    if (IsLocked(aOldHandle)) {
        LERROR(u"Attempt to replace a locked handle.");
        return false;
    }
    if (!IsValidHandle(aNewHandle)) {
        LASSERT_FAILURE(u"");
        return false;
    }
    if (fpHandles->GetCount() == 0 || FindRecord(aOldHandle) == nullptr) {
        LWARNING(u"Old handle not found.");
        return false;
    }
    // A new handle that already names another record would leave the moved
    // record in no table and file its id under the other record's handle.
    if (aNewHandle != aOldHandle && FindRecord(aNewHandle) != nullptr) {
        LASSERT_FAILURE(u"Add failure.");
        return false;
    }
    void* found = nullptr;
    if (!fpHandles->Remove(aOldHandle, &found) || found == nullptr) {
        LWARNING(u"Old handle not found.");
        return false;
    }
    LHandle* record = static_cast<LHandle*>(found);
    if (!fpHandles->Add(aNewHandle, record, true))
        LASSERT_FAILURE(u"Add failure.");
    // Moving 0x02000005 to 0x02000009 has to change three places: the key in fpHandles, this
    // field, and the boxed value in fpIds. DropRecord later removes by this field, and lookups by
    // id follow the box.
    record->fValue = aNewHandle;
    void* value = nullptr;
    if (!fpIds->Remove(record->fId, &value))
        LASSERT_FAILURE(u"Remove failure.");
    delete static_cast<LUInt*>(value);
    LUInt* entry = LNEW LUInt(aNewHandle);
    int before = fpIds->GetCount();
    if (entry != nullptr)
        fpIds->Add(record->fId, entry, true);
    if (entry == nullptr || fpIds->GetCount() == before) {
        delete entry;
        LASSERT_FAILURE(u"");
    }
    return true;
}

bool LObjectManager::ReplaceHandle(const LString& aId, unsigned int aNewHandle)
{
    if (!IsValidHandle(aNewHandle)) {
        LASSERT_FAILURE(u"");
        return false;
    }
    unsigned int handle = 0;
    if (!LookUpId(aId, &handle)) {
        LWARNING(u"ID not found.");
        return false;
    }
    return ReplaceHandle(handle, aNewHandle);
}

// The output pointer must be null on entry, which protects a pointer the caller still holds from
// being overwritten. The previous object is not deleted; it passes to the caller through that
// pointer.
bool LObjectManager::SetRecordObject(LHandle* apRecord, LIObject* apObject, LIObject** oppPrevious)
{
    if (oppPrevious != nullptr) {
        if (*oppPrevious != nullptr) {
            LERROR(u"Invalid argument.");
            return false;
        }
        *oppPrevious = apRecord->fpObject;
    }
    apRecord->fpObject = apObject;
    return true;
}

bool LObjectManager::SetObject(unsigned int aHandle, LIObject* apObject, LIObject** oppPrevious)
{
    LHandle* record = CheckedRecord(aHandle, false);
    if (record == nullptr)
        return false;
    return SetRecordObject(record, apObject, oppPrevious);
}

bool LObjectManager::SetObject(const LString& aId, LIObject* apObject, LIObject** oppPrevious)
{
    if (RefuseEmptyId(aId))
        return false;
    unsigned int handle = 0;
    if (!LookUpId(aId, &handle)) {
        LWARNING(LString(u"Invalid ID: ") + aId);
        return false;
    }
    LHandle* record = FindRecord(handle);
    if (record == nullptr) {
        LASSERT_FAILURE(u"");
        return false;
    }
    return SetRecordObject(record, apObject, oppPrevious);
}

bool LObjectManager::Lock(unsigned int aHandle)
{
    LHandle* record = CheckedRecord(aHandle, true);
    if (record == nullptr)
        return false;
    return record->Lock();
}

// With two locks held, the first Unlock leaves the object alone and the second deletes it and
// retires handle and id. Pointers obtained from GetObject are dangling after that. Handle 0 is
// turned away before CheckedRecord, so it logs nothing.
bool LObjectManager::Unlock(unsigned int aHandle, bool)
{
    if (aHandle == 0)
        return false;
    LHandle* record = CheckedRecord(aHandle, true);
    if (record == nullptr)
        return false;
    // The result is saved because the record may be gone by the time it is returned.
    bool result = record->Unlock();
    if (record->IsLocked())
        return result;
    // The last user let go: the object goes, and with it handle and id.
    delete record->fpObject;
    // RemoveHandle refuses a record that still has an object, so the pointer must be cleared
    // first.
    record->fpObject = nullptr;
    if (!RemoveHandle(aHandle))
        LASSERT_FAILURE(u"");
    return result;
}

bool LObjectManager::IsLocked(unsigned int aHandle)
{
    LHandle* record = CheckedRecord(aHandle, false);
    if (record == nullptr)
        return false;
    return record->IsLocked();
}

// Tells two misses apart: a handle without a record is reported by CheckedRecord, an emptied
// record by the warning below. Both answer null.
LIObject* LObjectManager::GetObject(unsigned int aHandle)
{
    LHandle* record = CheckedRecord(aHandle, true);
    if (record == nullptr)
        return nullptr;
    if (record->fpObject == nullptr) {
        LWARNING(LString(u"No object defined for handle: ") + aHandle);
        return nullptr;
    }
    return record->fpObject;
}

LIObject* LObjectManager::GetObject(const LString& aId)
{
    unsigned int handle = 0;
    if (!HandleOfId(aId, &handle))
        return nullptr;
    return GetObject(handle);
}

// Suited to asking whether an id is in use: a miss is silent and gives 0, a value that
// IsValidHandle rejects.
unsigned int LObjectManager::GetHandle(const LString& aId)
{
    unsigned int handle = 0;
    return LookUpId(aId, &handle) ? handle : 0;
}

// Searches all records in turn, so the cost grows with their number. Null is turned away first
// because it would match any emptied record.
unsigned int LObjectManager::FindHandle(const LIObject* apObject)
{
    int count = fpHandles->GetCount();
    if (apObject == nullptr || count == 0)
        return 0;
    void** records = nullptr;
    if (!fpHandles->GetArrayOfData(&records))
        return 0;
    unsigned int handle = 0;
    for (int i = 0; i < count && handle == 0; ++i) {
        LHandle* record = static_cast<LHandle*>(records[i]);
        if (record != nullptr && record->fpObject == apObject)
            handle = record->fValue;
    }
    delete[] records;
    return handle;
}

// Works for an emptied record too, as the id belongs to the record. On failure the output is
// cleared, so no earlier text remains in it.
bool LObjectManager::GetId(unsigned int aHandle, LString& aOut)
{
    LHandle* record = CheckedRecord(aHandle, true);
    if (record == nullptr) {
        aOut.Clear();
        return false;
    }
    aOut = record->fId;
    return true;
}

bool LObjectManager::SetBudget(int aBytes)
{
    fBudget = aBytes;
    return true;
}

// A budget of 100 lowered by 150 would be -50, so the call is refused and 100 stays. The wider
// type keeps the subtraction itself from overflowing.
bool LObjectManager::DecreaseBudget(int aBytes)
{
    long long budget = static_cast<long long>(fBudget) - aBytes;
    if (budget < 0)
        return false;
    fBudget = static_cast<int>(budget);
    return true;
}

// Raising 0x7FFFFFFF by 1 is refused and changes nothing, since the sum would no longer fit the
// int field.
bool LObjectManager::IncreaseBudget(int aBytes)
{
    long long budget = static_cast<long long>(fBudget) + aBytes;
    if (budget < 0 || budget > 0x7FFFFFFF)
        return false;
    fBudget = static_cast<int>(budget);
    return true;
}

// Adds up the sizes of all objects, then unloads unlocked ones until the total fits. Objects stay
// in their records and handles stay valid. With budget 100 and sizes 60 (class 1), 50 and 30 (both
// class 0), the total is 140; unloading the 50 gives 90 and the loops stop.
bool LObjectManager::Purge()
{
    int count = fpHandles->GetCount();
    void** records = nullptr;
    if (count == 0 || !fpHandles->GetArrayOfData(&records))
        return fBudget >= 0;

    // Several int sizes may together exceed the int range, hence the wider type.
    long long total = 0;
    for (int i = 0; i < count; ++i) {
        LHandle* record = static_cast<LHandle*>(records[i]);
        if (record == nullptr || record->fpObject == nullptr)
            continue;
        int size = record->fpObject->GetSize();
        if (size == -1)
            LERROR(u"Could not get object size.");
        else
            total += size;
    }
    // One pass per purge class, 0 to 2; a record of another class is not unloaded. Both loops test
    // the total again, so no more is unloaded than needed.
    for (int purgeClass = 0; purgeClass <= 2 && total > fBudget; ++purgeClass) {
        for (int i = 0; i < count && total > fBudget; ++i) {
            LHandle* record = static_cast<LHandle*>(records[i]);
            if (record == nullptr || record->IsLocked() || record->fpObject == nullptr ||
                record->fPurgeClass != purgeClass)
                continue;
            // The size is read before Unload, which may change what GetSize answers.
            int size = record->fpObject->GetSize();
            if (record->fpObject->Unload())
                total -= size;
        }
    }
    delete[] records;
    // False tells the caller that locked objects, or ones that would not unload, still exceed the
    // budget.
    return fBudget >= total;
}

LString LObjectManager::ToString() const
{
    return FormatDump("LObjectManager", this);
}
