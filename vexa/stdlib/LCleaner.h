// LCleaner: the engine's shut-down list. Singletons hand themselves over when
// their accessors create them; deleting the cleaner deletes them, newest
// first, so a singleton made later is gone before one made earlier.
#pragma once

#include "object/LBase.h"

class LVector;

class LCleaner : public LBase
{
public:
    // Creates the cleaner on first use; after it was deleted, the next call
    // makes a fresh, empty one.
    static LCleaner* Get();

    ~LCleaner() override;

    // Takes ownership; refuses null and an object already held.
    bool AddInstance(LBase* apInstance);
    // Takes the object out without deleting it.
    bool RemoveInstance(LBase* apInstance);

    LString ToString() const override;

private:
    LCleaner();

    LVector* fpInstances;

    static LCleaner* sInstance;
};
