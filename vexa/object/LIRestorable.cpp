#include "object/LIRestorable.h"

#include "object/LRestoreManager.h"

LIRestorable::LIRestorable() = default;

LIRestorable::~LIRestorable()
{
    // Only a live manager is asked: one made here (a restorable shut down
    // before anything saved) would be made while the cleaner deletes, so
    // nothing would delete it, and it would keep the game object manager
    // the cleaner goes on to delete.
    LRestoreManager* manager = LRestoreManager::GetExisting();
    if (manager != nullptr)
        manager->RemoveRestorable(this);
}

bool LIRestorable::SetRestoreId(const LString& aId)
{
    fRestoreId = aId;
    return true;
}
