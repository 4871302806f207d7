// LDisplayGroup: the inner node of the 2-D display tree. Owns its members
// (deleting the group deletes its subtree), keeps them in drawing order,
// draws them in that order (inside its clip rectangle when it has one) and
// passes every invalidation of an inherited property down to them.
//
// Drawing order: ascending relative z; equal z in the order of addition. A
// member's relative z set directly (not through the re-sorting SetRelativeZ
// of a group or a sprite) leaves it in its place; a member added later goes
// in front of the first member whose relative z is greater than its own.
// Members are found by id, or by a dotted path of ids through nested groups.
// An object belongs to one group at a time: AddMember refuses an object that
// still has a parent.
#pragma once

#include "Gdi/LIDisplayObject.h"
#include "container/LHashKeyList.h"

class LDisplayGroup : public LIDisplayObject
{
public:
    LDisplayGroup();
    // Leaves its parent, then deletes every member in drawing order.
    ~LDisplayGroup() override;

    // "[LDisplayGroup <address>]"
    LString ToString() const override;
    // Draws the members in order, each even after one failed; true only
    // when all succeeded. An inactive or invisible group draws nothing and
    // answers true.
    bool Render(LRenderer* apRenderer) override;

    void InvalidateActive() override;
    void InvalidateBlend() override;
    void InvalidateEnabled() override;
    // Stores the value and re-sorts the group in its parent.
    bool SetRelativeZ(float aZ) override;
    void InvalidateRotation() override;
    void InvalidateScale() override;
    void InvalidateLocalTransform() override;
    void InvalidateGlobalTransform() override;
    void InvalidateVisible() override;
    void UpdateAll() override;

    // Not implemented: "NYI.", false.
    bool Read(LIStream& aStream) override;
    bool Write(LIStream& aStream) override;

    // Places the member after every member of lower or equal relative z and
    // takes ownership. With aSortIndex false the id index is left unsorted
    // (for bulk adds); it is sorted before the next lookup.
    virtual bool AddMember(LIDisplayObject* apMember, bool aSortIndex);
    // Hands the member back undeleted, with no parent.
    virtual bool RemoveMember(LIDisplayObject* apMember);
    // The same by id; the member goes to *oppMember when that is given.
    virtual bool RemoveMember(const LString& aId, LIDisplayObject** oppMember);

    // The member at a dotted path ("a.b.c" is c in group b in group a);
    // false when a piece is missing or a piece before the last is no group.
    bool GetMember(const LString& aPath, LIDisplayObject** oppMember);
    LIDisplayObject* GetMember(const LString& aPath);
    // Gives the member the relative z and moves it to its new place.
    bool SetMemberRelativeZ(const LString& aId, float aZ);
    void SortMemberIndex();
    // The member table, in drawing order.
    const LHashKeyList& GetMembers() const { return fMembers; }
    int GetMemberCount() const { return fMembers.GetCount(); }
    LIDisplayObject* GetMemberAt(int aIndex) const { return static_cast<LIDisplayObject*>(fMembers.GetAt(aIndex)); }

private:
    // The place of the member in the drawing order; the count when it is
    // not a member.
    int IndexOfMember(const void* apMember) const;
    // The member with the id in this group alone, or null.
    LIDisplayObject* FindMember(const LString& aId);
    // Inserts into the table at the member's drawing place: in front of the
    // first member of greater relative z, or last.
    void InsertMember(LIDisplayObject* apMember, bool aSortIndex);
    float MemberZ(int aIndex) const { return static_cast<LIDisplayObject*>(fMembers.GetAt(aIndex))->fRelativeZ; }

    // A member's relative z set directly leaves the member where it is.
    friend class LIDisplayObject;

    LHashKeyList fMembers;
    // Unchecked adds leave the table's id index unsorted.
    bool fIndexUnsorted;
    // The table is known to ascend in relative z, so a new member's place
    // can be looked for from the end. A member's z set directly, or a member
    // whose z compares with nothing (NaN), clears it; an insertion into a
    // table of unknown order scans it whole and learns the order again.
    bool fZOrdered;
};
