// Stand-in, replaced by the node-graph issue: made and registered as the real one; holds no node groups.
#include "Render/LNodeManager.h"

#include "memory/LMemoryManager.h"
#include "stdlib/LCleaner.h"

LNodeManager* LNodeManager::Get()
{
    static LNodeManager* sInstance = nullptr;
    if (sInstance == nullptr) {
        sInstance = LNEW LNodeManager();
        if (sInstance != nullptr && LCleaner::Get() != nullptr)
            LCleaner::Get()->AddInstance(sInstance);
    }
    return sInstance;
}

bool LNodeManager::Render()
{
    return true;
}
