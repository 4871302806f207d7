// LRegistry: the engine's directory of factories. Keeps every creator under
// its name and every registered object manager under its name and manager id;
// creators and managers share one name table, so a name is used only once.
#pragma once

#include "object/LBase.h"

class LIObject;
class LIObjectCreator;
class LObjectManager;
class LTableString;
class LTableUInt;
class LVector;

class LRegistry : public LBase
{
public:
    // Creates the registry on first use and hands it to LCleaner; null after
    // the registry was destroyed.
    static LRegistry* Get();
    // Test support only: after a test shut the engine down, lets the next
    // test of the same process make the singleton again.
    static void ClearDestroyedFlag() { sDestroyed = false; }

    ~LRegistry() override;

    // Takes ownership when it answers true; a refused creator stays with the caller.
    bool AddCreator(LIObjectCreator* apCreator);
    bool AddObjectManager(LObjectManager* apManager);

    // The position of the name in its own list (creators or managers), or -1.
    int GetIndex(const LString& aName);
    LIObjectCreator* GetCreator(const LString& aName);
    LIObjectCreator* GetCreatorAt(int aIndex);
    bool GetCreatorId(int aIndex, LString& aOut);
    LObjectManager* GetObjectManager(const LString& aName);
    LObjectManager* GetObjectManagerAt(int aIndex);
    // The manager whose id equals the handle's top byte, or null.
    LObjectManager* GetObjectManagerForHandle(unsigned int aHandle);
    LIObject* GetObject(unsigned int aHandle);

    LString ToString() const override;

private:
    LRegistry();

    LTableString* fpNames;
    LVector* fpCreators;
    LVector* fpManagers;
    LTableUInt* fpManagerIds;

    static LRegistry* sInstance;
    static bool sDestroyed;
};
