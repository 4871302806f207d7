/*
 * Keeps a list of borrowed pointers to restorables and moves their state to and from a stream as
 * back-to-back records. Save walks that list; Load does not consult it, but has the game object
 * manager make an object for each record, after asking LRegistry about the creator. Records are
 * read in the order they were written, so WriteHeader and ReadHeader, like an object's OnSave and
 * OnLoad, have to change together. Objects made by Load are not added to the list here.
 */
#include "object/LRestoreManager.h"

#include "container/LString.h"
#include "container/LVector.h"
#include "memory/LMemoryManager.h"
#include "object/LIObjectCreator.h"
#include "object/LIRestorable.h"
#include "object/LRegistry.h"
#include "object/LRestoreHeader.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LGameObjectManager.h"
#include "stdlib/LIStream.h"
#include "stdlib/LLog.h"

LRestoreManager* LRestoreManager::sInstance = nullptr;
bool LRestoreManager::sDestroyed = false;

LRestoreManager* LRestoreManager::Get()
{
    if (sInstance != nullptr || sDestroyed)
        return sInstance;
    sInstance = LNEW LRestoreManager();
    if (sInstance == nullptr) {
        LERROR(u"LRestoreManager creation failed.");
        return nullptr;
    }
    LCleaner* cleaner = LCleaner::Get();
    if (cleaner != nullptr)
        cleaner->AddInstance(sInstance);
    return sInstance;
}

// The object manager is fetched once and not owned. If it is null, Save writes version 0 and
// handle 0, and Load fails at its first record.
LRestoreManager::LRestoreManager()
    : fpObjectManager(LGameObjectManager::Get()), fpRestorables(LNEW LVector(1000, 100))
{
}

LRestoreManager::~LRestoreManager()
{
    // From here on Get can no longer make a second manager, even once sInstance is null.
    sDestroyed = true;
    fpObjectManager = nullptr;
    if (sInstance == this)
        sInstance = nullptr;
    delete fpRestorables;
    fpRestorables = nullptr;
}

bool LRestoreManager::AddRestorable(LIRestorable* apRestorable)
{
    if (fpRestorables->Contains(apRestorable)) {
        LERROR(u"AddRestorable failure. Already added.");
        return false;
    }
    // The null test comes first because the id is read through the pointer. Without an id, Load
    // would have no creator name to look up.
    if (apRestorable == nullptr || apRestorable->GetRestoreId().GetLength() == 0) {
        LERROR(u"AddRestorable failure. ID undefined.");
        return false;
    }
    if (!fpRestorables->Add(apRestorable)) {
        LERROR(u"AddRestorable failure.");
        return false;
    }
    return true;
}

bool LRestoreManager::RemoveRestorable(LIRestorable* apRestorable)
{
    int index = fpRestorables->IndexOf(apRestorable);
    if (index == -1) {
        LERROR(u"RemoveRestorable failure. Not found.");
        return false;
    }
    if (!fpRestorables->RemoveAt(index, nullptr)) {
        LERROR(u"RemoveRestorable failure.");
        return false;
    }
    return true;
}

bool LRestoreManager::Save(LIStream& aStream, int)
{
    int count = fpRestorables->GetCount();
    if (count == 0)
        return true;
    // The loop walks an array of its own, released below, so a list change made during OnSave does
    // not shift the indices. The objects in it must stay alive until the loop ends.
    void** restorables = nullptr;
    if (!fpRestorables->ToArray(&restorables)) {
        LASSERT_FAILURE(u"");
        return false;
    }
    bool saved = true;
    for (int i = 0; i < count; ++i) {
        LIRestorable* restorable = static_cast<LIRestorable*>(restorables[i]);
        LRestoreHeader header;
        if (fpObjectManager != nullptr) {
            header.version = fpObjectManager->GetVersion();
            header.handle = fpObjectManager->FindHandle(restorable);
            if (header.handle != 0)
                fpObjectManager->GetId(header.handle, header.handleId);
        }
        header.restoreId = restorable->GetRestoreId();
        if (!WriteHeader(aStream, header)) {
            LASSERT_FAILURE(u"");
            saved = false;
        }
        if (!restorable->OnSave(aStream)) {
            LASSERT_FAILURE(u"Save failure.");
            saved = false;
        }
    }
    delete[] restorables;
    return saved;
}

bool LRestoreManager::Load(LIStream& aStream, int, int aEnd)
{
    bool loaded = true;
    int position = aStream.GetPosition();
    // aEnd is checked only between records. With aEnd 200, a record from 180 to 230 is read whole
    // and then ends the loop; a start at or past aEnd answers true at once.
    while (position < aEnd) {
        LRestoreHeader header;
        if (!ReadHeader(aStream, header)) {
            LASSERT_FAILURE(u"");
            return false;
        }
        // A record may name any creator: only one whose objects are
        // restorable is asked, so no service is made (and deleted) here.
        LIObject* object = fpObjectManager != nullptr && !RefusesRestoreId(header.restoreId)
                               ? fpObjectManager->CreateObject(header.restoreId, nullptr)
                               : nullptr;
        // Decides who owns the object, both for the delete below and for filing the handle.
        const bool kept = object != nullptr && IsKeptByCreator(header.restoreId);
        // The cast passes null through, so a refused id, a failed creation and an object of the
        // wrong type all end in the branch below.
        LIRestorable* restorable = dynamic_cast<LIRestorable*>(object);
        if (restorable == nullptr) {
            // What the creator made is of no use here and nobody else has it.
            if (!kept)
                delete object;
            // The body's length is not recorded: nothing after it can be found.
            LASSERT_FAILURE(LString(u"Load failure. No restorable object for id: ") + header.restoreId);
            return false;
        }
        if (header.handle != 0) {
            // A handle owns its object: filing one that has an owner already
            // (a singleton, or an object under another handle) would make
            // shut-down destroy it twice. Reported as any handle that cannot
            // be restored is.
            if (kept || fpObjectManager->FindHandle(restorable) != 0
                || !fpObjectManager->RestoreHandle(header.handle, header.handleId, restorable)) {
                LASSERT_FAILURE(u"");
                loaded = false;
            }
        }
        // The body is read even when the handle could not be filed, since the next header starts
        // where it ends. The version passed is the one saved in this record.
        if (!restorable->OnLoad(aStream, header.version)) {
            LASSERT_FAILURE(u"Unsuccessful load.");
            loaded = false;
        }
        // Measured from the record's start, header included: from 120, a record ending at 120 or
        // 96 stops the load, one ending at 121 goes on.
        int next = aStream.GetPosition();
        if (next <= position) {
            LASSERT_FAILURE(u"Load failure. The stream did not advance.");
            return false;
        }
        position = next;
    }
    return loaded;
}

bool LRestoreManager::IsKeptByCreator(const LString& aRestoreId)
{
    LRegistry* registry = LRegistry::Get();
    LIObjectCreator* creator = registry != nullptr ? registry->GetCreator(aRestoreId) : nullptr;
    return creator != nullptr && creator->IsObjectKept();
}

bool LRestoreManager::RefusesRestoreId(const LString& aRestoreId)
{
    // Looked up silently: an id without a creator is reported by the
    // object manager's own failure.
    LRegistry* registry = LRegistry::Get();
    const int index = registry != nullptr ? registry->GetIndex(aRestoreId) : -1;
    LIObjectCreator* creator = index != -1 ? registry->GetCreatorAt(index) : nullptr;
    // GetIndex may answer a position in the managers' list. A manager's name at 2 would then fetch
    // the unrelated creator at 2, which the id comparison rules out; false leaves the id to
    // CreateObject.
    if (creator == nullptr || !creator->GetId().Equals(aRestoreId, false))
        return false;
    return !creator->MakesRestorable();
}

bool LRestoreManager::WriteHeader(LIStream& aStream, const LRestoreHeader& aHeader)
{
    bool written = aStream.WriteFloat(aHeader.version);
    // The call stands left of && so that it runs after an earlier failure too; swapped,
    // short-circuiting would skip the remaining fields.
    written = aStream.WriteUInt(aHeader.handle) && written;
    written = aStream.WriteString(aHeader.handleId) && written;
    written = aStream.WriteString(aHeader.restoreId) && written;
    return written;
}

// After a false answer aHeader may mix values read with defaults, so Load drops it.
bool LRestoreManager::ReadHeader(LIStream& aStream, LRestoreHeader& aHeader)
{
    bool read = aStream.ReadFloat(aHeader.version);
    read = aStream.ReadUInt(aHeader.handle) && read;
    read = aStream.ReadString(aHeader.handleId) && read;
    read = aStream.ReadString(aHeader.restoreId) && read;
    return read;
}

LString LRestoreManager::ToString() const
{
    LString text("[LRestoreManager <");
    text += static_cast<const void*>(this);
    text += "]";
    return text;
}
