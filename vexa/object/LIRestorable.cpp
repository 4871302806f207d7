#include "object/LIRestorable.h"

#include "object/LRestoreManager.h"

LIRestorable::LIRestorable() = default;

LIRestorable::~LIRestorable()
{
    // A restorable dying at shut-down must not make a new manager, which
    // would outlive the cleaner and keep the object manager it saw.
    LRestoreManager* manager = LRestoreManager::GetExisting();
    if (manager != nullptr)
        manager->RemoveRestorable(this);
}

bool LIRestorable::SetRestoreId(const LString& aId)
{
    fRestoreId = aId;
    return true;
}
