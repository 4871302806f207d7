// LNodeManager: the engine's registry of top-level 3-D node groups, kept by
// the group's name at registration (case-sensitive, in insertion order). Once
// per frame Render draws every registered group. Groups are not owned; the
// manager is deleted by the engine cleaner at shut-down.
#pragma once

#include "container/LHashKeyList.h"
#include "object/LIObject.h"

class LNodeGroup;

class LNodeManager : public LIObject
{
public:
    // Made on first use and handed to the cleaner; null (after "LNodeManager
    // creation failure.") when it cannot be made.
    static LNodeManager* Get();
    ~LNodeManager() override;
    LNodeManager(const LNodeManager&) = delete;
    LNodeManager& operator=(const LNodeManager&) = delete;

    LString ToString() const override;

    // Refuses null, an empty name and a name already registered (the first stays).
    bool AddGroup(LNodeGroup* apGroup);
    LNodeGroup* GetGroup(const LString& aName) const;
    // opGroup must be given and hold null. An unknown name answers true and
    // hands out nothing; a group is handed out, not deleted.
    bool RemoveGroup(const LString& aName, LNodeGroup** opGroup);
    int GetGroupCount() const { return fGroups.GetCount(); }
    // Every group in insertion order, a failing one not stopping the rest;
    // the AND of their answers (true without groups).
    bool Render();

private:
    LNodeManager();

    LHashKeyList fGroups;
    static LNodeManager* sInstance;
};
