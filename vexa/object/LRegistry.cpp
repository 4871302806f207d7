/*
 * Keeps the program's creators and object managers and finds them by name, by position or, for
 * managers, by the top byte of a handle. One name table serves both kinds: it stores a boxed index
 * that counts in fpCreators or in fpManagers, so lookups by name compare the name again with what
 * they find. What has been added belongs to the registry, which deletes it in its destructor. The
 * single instance is made on the first Get and handed to LCleaner.
 */
#include "object/LRegistry.h"

#include "container/LUInt.h"
#include "container/LString.h"
#include "container/LTableString.h"
#include "container/LTableUInt.h"
#include "container/LVector.h"
#include "memory/LMemoryManager.h"
#include "object/LIObjectCreator.h"
#include "object/LObjectManager.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LLog.h"

LRegistry* LRegistry::sInstance = nullptr;
bool LRegistry::sDestroyed = false;

LRegistry* LRegistry::Get()
{
    // Once the registry has been destroyed this answers null instead of making a second one, so
    // callers during shutdown must expect null.
    if (sInstance != nullptr || sDestroyed)
        return sInstance;
    sInstance = LNEW LRegistry();
    if (sInstance == nullptr) {
        LERROR(u"Get failure. Registry could not be created.");
        LASSERT_FAILURE(u"");
        return nullptr;
    }
    LCleaner* cleaner = LCleaner::Get();
    if (cleaner != nullptr)
        cleaner->AddInstance(sInstance);
    return sInstance;
}

LRegistry::LRegistry()
    : fpNames(LNEW LTableString(100)), fpCreators(LNEW LVector(100, 10)), fpManagers(LNEW LVector(8, 8)),
      fpManagerIds(LNEW LTableUInt(8))
{
}

// The names hold heap-allocated indices, which are freed through an array before the table itself
// goes. sInstance is cleared last, so a Get made while creators and managers are being deleted
// still finds this registry and does not make another.
LRegistry::~LRegistry()
{
    for (int i = 0; i < fpCreators->GetCount(); ++i)
        delete static_cast<LIObjectCreator*>((*fpCreators)[i]);
    delete fpCreators;
    fpCreators = nullptr;

    for (int i = 0; i < fpManagers->GetCount(); ++i)
        delete static_cast<LObjectManager*>((*fpManagers)[i]);
    delete fpManagers;
    fpManagers = nullptr;

    delete fpManagerIds;
    fpManagerIds = nullptr;

    void** indices = nullptr;
    int count = fpNames->GetCount();
    if (fpNames->GetArrayOfData(&indices)) {
        for (int i = 0; i < count; ++i)
            delete static_cast<LUInt*>(indices[i]);
        delete[] indices;
    }
    delete fpNames;
    fpNames = nullptr;

    if (sInstance == this)
        sInstance = nullptr;
    sDestroyed = true;
}

// The name must be new among creators and managers alike. A false answer leaves the creator with
// the caller; after true the registry deletes it.
bool LRegistry::AddCreator(LIObjectCreator* apCreator)
{
    if (apCreator == nullptr) {
        LERROR(u"NULL arg.");
        return false;
    }
    const LString& id = apCreator->GetId();
    if (fpNames->Contains(id)) {
        LERROR(LString(u"Attempt to add duplicate id: ") + id);
        return false;
    }
    if (!fpCreators->Add(apCreator))
        LASSERT_FAILURE(u"");
    // The box holds the position just filled: the third creator gets 2.
    LUInt* index = LNEW LUInt(static_cast<unsigned int>(fpCreators->GetCount() - 1));
    if (index == nullptr || !fpNames->Add(id, index)) {
        delete index;
        LASSERT_FAILURE(u"");
    }
    return true;
}

// Files the manager three ways: by position, by name and by manager id. Its index counts
// separately from the creators', so the first manager gets 0 even if a creator 0 exists.
bool LRegistry::AddObjectManager(LObjectManager* apManager)
{
    if (apManager == nullptr) {
        LERROR(u"NULL arg.");
        return false;
    }
    const LString& name = apManager->GetName();
    if (fpNames->Contains(name)) {
        LERROR(LString(u"Attempt to add duplicate id: ") + name);
        return false;
    }
    if (!fpManagers->Add(apManager))
        LASSERT_FAILURE(u"");
    LUInt* index = LNEW LUInt(static_cast<unsigned int>(fpManagers->GetCount() - 1));
    if (index == nullptr || !fpNames->Add(name, index)) {
        delete index;
        LASSERT_FAILURE(u"");
    }
    // GetObjectManagerForHandle looks here with a single byte, so only manager ids from 0 to 255
    // can be found by handle.
    if (!fpManagerIds->Add(static_cast<unsigned int>(apManager->GetManagerId()), apManager))
        LASSERT_FAILURE(u"");
    return true;
}

// The number alone does not say which list it belongs to. Callers have to compare the name with
// the entry at that position, as GetCreator and GetObjectManager do.
int LRegistry::GetIndex(const LString& aName)
{
    void* value = nullptr;
    if (!fpNames->Get(aName, &value) || value == nullptr)
        return -1;
    return static_cast<int>(static_cast<LUInt*>(value)->value);
}

LIObjectCreator* LRegistry::GetCreator(const LString& aName)
{
    // The name table does not tell creators from managers: a name must also
    // be the id of the creator found at its index.
    int index = GetIndex(aName);
    LIObjectCreator* creator = nullptr;
    if (index >= 0 && index < fpCreators->GetCount())
        creator = static_cast<LIObjectCreator*>((*fpCreators)[index]);
    if (creator == nullptr || !creator->GetId().Equals(aName, false)) {
        LWARNING(LString(u"Creator not found: ") + aName);
        return nullptr;
    }
    return creator;
}

LIObjectCreator* LRegistry::GetCreatorAt(int aIndex)
{
    void* creator = nullptr;
    if (!fpCreators->GetAt(aIndex, &creator) || creator == nullptr) {
        LERROR(LString(u"Could not retrieve creator at index: ") + aIndex);
        return nullptr;
    }
    return static_cast<LIObjectCreator*>(creator);
}

// The output is left untouched when there is no creator.
bool LRegistry::GetCreatorId(int aIndex, LString& aOut)
{
    LIObjectCreator* creator = static_cast<LIObjectCreator*>((*fpCreators)[aIndex]);
    if (creator == nullptr) {
        LERROR(LString(u"No valid creator at aIndex:") + static_cast<unsigned int>(aIndex));
        return false;
    }
    aOut = creator->GetId();
    return true;
}

// A creator's name may yield an index that also exists among the managers; comparing the names
// rejects it.
LObjectManager* LRegistry::GetObjectManager(const LString& aName)
{
    int index = GetIndex(aName);
    LObjectManager* manager = nullptr;
    if (index >= 0 && index < fpManagers->GetCount())
        manager = static_cast<LObjectManager*>((*fpManagers)[index]);
    if (manager == nullptr || !manager->GetName().Equals(aName, false)) {
        LWARNING(LString(u"Object manager not found: ") + aName);
        return nullptr;
    }
    return manager;
}

LObjectManager* LRegistry::GetObjectManagerAt(int aIndex)
{
    void* manager = nullptr;
    if (!fpManagers->GetAt(aIndex, &manager) || manager == nullptr) {
        LERROR(LString(u"Could not retrieve object manager at index: ") + aIndex);
        return nullptr;
    }
    return static_cast<LObjectManager*>(manager);
}

// Handle 0x02000005 gives key 2. This is an exact match, unlike the bit test in IsValidHandle, and
// a miss is silent.
LObjectManager* LRegistry::GetObjectManagerForHandle(unsigned int aHandle)
{
    void* manager = nullptr;
    if (!fpManagerIds->Get(aHandle >> 24, &manager))
        return nullptr;
    return static_cast<LObjectManager*>(manager);
}

// Reaches an object without knowing its manager. A top byte that no manager is filed under gives
// null without a report; later misses are logged by the manager.
LIObject* LRegistry::GetObject(unsigned int aHandle)
{
    LObjectManager* manager = GetObjectManagerForHandle(aHandle);
    return manager != nullptr ? manager->GetObject(aHandle) : nullptr;
}

LString LRegistry::ToString() const
{
    return FormatDump("LRegistry", this);
}
