// LDisplayManager: owner of the root of the 2-D display tree (the group
// "root"), whose members are the top-level groups on screen. Game code adds
// and removes its groups here; the application's frame calls Render once,
// after the 3-D scene, to draw the whole tree over it.
//
// An object added stays a member of the root (owned by it) until it is
// removed again; the manager's destruction deletes whatever is still in the
// tree.
#pragma once

#include "object/LBase.h"

class LDisplayGroup;
class LIDisplayObject;
class LRenderer;
class LString;

class LDisplayManager : public LBase
{
public:
    // The manager, made on first use and handed to the cleaner; null after
    // it was destroyed.
    static LDisplayManager* Get();
    // Test support only: after a test shut the engine down, lets the next
    // test of the same process make the singleton again.
    static void ClearDestroyedFlag() { sDestroyed = false; }

    ~LDisplayManager() override;
    LDisplayManager(const LDisplayManager&) = delete;
    LDisplayManager& operator=(const LDisplayManager&) = delete;

    // "[LDisplayManager <address>]"
    LString ToString() const override;

    bool AddMember(LIDisplayObject* apObject);
    // The object is handed back, not deleted.
    bool RemoveMember(LIDisplayObject* apObject);
    bool RemoveMember(const LString& aId, LIDisplayObject** oppObject);
    LDisplayGroup* GetRoot() const { return fpRoot; }
    LRenderer* GetRenderer();
    // BeginRender, the tree, EndRender: all three run whatever the earlier
    // ones answer; true only when all three succeeded.
    bool Render();

private:
    LDisplayManager();

    LDisplayGroup* fpRoot;
    LRenderer* fpRenderer;

    static LDisplayManager* sInstance;
    static bool sDestroyed;
};
