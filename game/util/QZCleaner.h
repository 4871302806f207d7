// QZCleaner: the game layer's shut-down list. Game singletons hand themselves
// over when their accessors create them; deleting the cleaner deletes them,
// newest first, so an object always goes before those registered earlier.
#pragma once

#include "object/LBase.h"

class LVector;

class QZCleaner : public LBase
{
public:
    // Creates the cleaner on first use; after it was deleted, the next call
    // makes a fresh, empty one. Null (after "QZCleaner creation failure.")
    // when it cannot be made.
    static QZCleaner* Get();
    // The cleaner if made and not yet deleted; makes nothing.
    static QZCleaner* GetExisting() { return sInstance; }

    ~QZCleaner() override;

    // Takes ownership; refuses null and an object already held, leaving it
    // unowned.
    bool AddInstance(LBase* apInstance);

    LString ToString() const override;

private:
    QZCleaner();

    LVector* fpInstances;

    static QZCleaner* sInstance;
};
