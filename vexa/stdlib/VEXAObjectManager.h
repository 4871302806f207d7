// VEXAObjectManager: the singleton object manager "apiobjectmanager" (manager id 170), owned by
// the registry, which deletes it when the registry itself is destroyed.
#pragma once

#include "object/LObjectManager.h"

class VEXAObjectManager : public LObjectManager
{
public:
    // Creates the manager on first use and registers it with LRegistry. After
    // the registry was destroyed there is nobody to own a new manager, and
    // the answer is null.
    static VEXAObjectManager* Get();

    ~VEXAObjectManager() override;

    float GetVersion() const { return fVersion; }
    void SetVersion(float aVersion) { fVersion = aVersion; }

    LString ToString() const override;

private:
    VEXAObjectManager();

    float fVersion;

    static VEXAObjectManager* sInstance;
};
