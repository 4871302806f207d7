#include "object/LIRestorable.h"

#include "object/LRestoreManager.h"

LIRestorable::LIRestorable() = default;

LIRestorable::~LIRestorable()
{
    LRestoreManager* manager = LRestoreManager::Get();
    if (manager != nullptr)
        manager->RemoveRestorable(this);
}

bool LIRestorable::SetRestoreId(const LString& aId)
{
    fRestoreId = aId;
    return true;
}
