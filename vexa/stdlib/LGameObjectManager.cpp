/*
 * Creates the manager lazily and ties its lifetime to the registry, which receives each new object
 * from Get. The destructor clears the cached pointer, so Get cannot answer a deleted manager.
 */
#include "stdlib/LGameObjectManager.h"

#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "stdlib/LLog.h"

LGameObjectManager* LGameObjectManager::sInstance = nullptr;

LGameObjectManager* LGameObjectManager::Get()
{
    if (sInstance != nullptr)
        return sInstance;
    LRegistry* registry = LRegistry::Get();
    if (registry != nullptr)
        sInstance = LNEW LGameObjectManager();
    // Also taken when there is no registry, so the pointer is valid below.
    if (sInstance == nullptr) {
        LERROR(u"LGameObjectManager creation failure.");
        return nullptr;
    }
    registry->AddObjectManager(sInstance);
    return sInstance;
}

LGameObjectManager::LGameObjectManager() : LObjectManager(LString(u"gameobjectmanager"), 187), fVersion(0.0f) {}

LGameObjectManager::~LGameObjectManager()
{
    if (sInstance == this)
        sInstance = nullptr;
}

LString LGameObjectManager::ToString() const
{
    return FormatDump("LGameObjectManager", this);
}
