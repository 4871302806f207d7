// LGameObjectManager: the singleton object manager "gameobjectmanager" (manager id 187), owned by
// the registry, which deletes it when the registry itself is destroyed.
#pragma once

#include "object/LObjectManager.h"

class LGameObjectManager : public LObjectManager
{
public:
    // Creates the manager on first use and registers it with LRegistry. After
    // the registry was destroyed there is nobody to own a new manager, and
    // the answer is null.
    static LGameObjectManager* Get();

    ~LGameObjectManager() override;

    float GetVersion() const { return fVersion; }
    void SetVersion(float aVersion) { fVersion = aVersion; }

    LString ToString() const override;

private:
    LGameObjectManager();

    float fVersion;

    static LGameObjectManager* sInstance;
};
