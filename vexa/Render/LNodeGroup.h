// LNodeGroup: a node that keeps member nodes by name (case-sensitive, in
// insertion order) and passes rendering and transform invalidation on to
// them. Members are not owned; a group that goes away leaves the nodes that
// named it as their parent without one.
#pragma once

#include "Render/LINodeObject.h"
#include "container/LHashKeyList.h"

#include <vector>

class LNodeGroup : public LINodeObject
{
public:
    LNodeGroup();
    ~LNodeGroup() override;

    LString ToString() const override;

    // Refuses null, an empty name and a name already held (the first stays).
    bool AddMember(LINodeObject* apNode);
    LINodeObject* GetMember(const LString& aName) const;
    // opNode must be given and hold null. An unknown name answers true and
    // hands out nothing; a member is handed out, not deleted.
    bool RemoveMember(const LString& aName, LINodeObject** opNode);
    int GetMemberCount() const { return fMembers.GetCount(); }

    // Every member in insertion order; the AND of their answers. The flags
    // are not consulted.
    bool Render() override;
    // Marks the group's own world matrix and passes the call to every member.
    bool InvalidateTransform() override;

    // Kept by LINodeObject::SetGroup and the node's destructor: the nodes
    // whose parent this group is.
    void AttachChild(LINodeObject* apNode);
    void DetachChild(LINodeObject* apNode);

private:
    LHashKeyList fMembers;
    std::vector<LINodeObject*> fChildren;
};
