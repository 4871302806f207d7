/*
 * Creates the one manager on first request and caches it in sInstance, which the destructor clears
 * so that a later Get cannot return a deleted object.
 */
#include "stdlib/VEXAObjectManager.h"

#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "stdlib/LLog.h"

VEXAObjectManager* VEXAObjectManager::sInstance = nullptr;

VEXAObjectManager* VEXAObjectManager::Get()
{
    if (sInstance != nullptr)
        return sInstance;
    LRegistry* registry = LRegistry::Get();
    if (registry != nullptr)
        sInstance = LNEW VEXAObjectManager();
    if (sInstance == nullptr) {
        LERROR(u"VEXAObjectManager creation failure.");
        return nullptr;
    }
    // Reached only when a manager has just been made, which needs a non-null registry, so the
    // pointer takes no second test.
    registry->AddObjectManager(sInstance);
    return sInstance;
}

VEXAObjectManager::VEXAObjectManager() : LObjectManager(LString(u"apiobjectmanager"), 170), fVersion(0.0f) {}

VEXAObjectManager::~VEXAObjectManager()
{
    if (sInstance == this)
        sInstance = nullptr;
}

LString VEXAObjectManager::ToString() const
{
    return FormatDump("VEXAObjectManager", this);
}
