#include "Gdi/LDisplayGroup.h"

#include "Gdi/LRenderer.h"
#include "container/LVectorString.h"
#include "stdlib/LLog.h"

#include <cstddef>
#include <utility>
#include <vector>

LDisplayGroup::LDisplayGroup() : fMembers(7, false), fIndexUnsorted(false), fZOrdered(true) {}

LDisplayGroup::~LDisplayGroup()
{
    if (GetGroup() != nullptr) {
        GetGroup()->RemoveMember(this);
        fpParent = nullptr;
    }
    // Members go in table order, each taken out of the live table before it
    // is deleted: a member's destructor may delete or remove other members of
    // this group (a widget deleting the tooltips it made), which a copy of the
    // table would then delete a second time. The table is refilled back to
    // front first, so each member leaves from its end, where a removal moves
    // no other entry: a group goes in time linear in its size.
    LString key;
    const int count = fMembers.GetCount();
    if (count > 1) {
        std::vector<std::pair<LString, void*>> members;
        members.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            if (fMembers.GetKeyAt(i, key))
                members.emplace_back(key, fMembers.GetAt(i));
        }
        fMembers.Clear();
        for (auto member = members.rbegin(); member != members.rend(); ++member)
            fMembers.Add(member->first, member->second, false);
        fZOrdered = false;
    }
    while (fMembers.GetCount() > 0) {
        void* member = nullptr;
        if (!fMembers.GetKeyAt(fMembers.GetCount() - 1, key) || !fMembers.Remove(key, &member))
            break;
        if (member != nullptr) {
            static_cast<LIDisplayObject*>(member)->ClearGroup();
            delete static_cast<LIDisplayObject*>(member);
        }
    }
    fMembers.Clear();
}

LString LDisplayGroup::ToString() const
{
    return FormatDump("LDisplayGroup", this);
}

bool LDisplayGroup::Render(LRenderer* apRenderer)
{
    UpdateForRender();
    if (!IsActive() || !IsVisible())
        return true;
    // Members check the renderer themselves.
    const LRectangle* clip = apRenderer != nullptr ? GetScreenClip() : nullptr;
    const LRectangle* previous = nullptr;
    if (clip != nullptr) {
        previous = apRenderer->GetClipRect();
        apRenderer->SetClipRect(clip);
    }
    bool result = true;
    // A member's drawing may delete members, itself among them (a movie's
    // listener may delete its player), which leave the group: the count is
    // read on every step, and when the member drawn is no longer in its
    // place the walk goes on from the member that followed it (or ends when
    // that one has gone too).
    int i = 0;
    while (i < fMembers.GetCount()) {
        LIDisplayObject* member = static_cast<LIDisplayObject*>(fMembers.GetAt(i));
        void* next = i + 1 < fMembers.GetCount() ? fMembers.GetAt(i + 1) : nullptr;
        if (!member->Render(apRenderer))
            result = false;
        if (i < fMembers.GetCount() && fMembers.GetAt(i) == member)
            ++i;
        else
            i = next != nullptr ? IndexOfMember(next) : fMembers.GetCount();
    }
    if (clip != nullptr)
        apRenderer->SetClipRect(previous);
    return result;
}

int LDisplayGroup::IndexOfMember(const void* apMember) const
{
    const int count = fMembers.GetCount();
    for (int i = 0; i < count; ++i) {
        if (fMembers.GetAt(i) == apMember)
            return i;
    }
    return count;
}

void LDisplayGroup::InvalidateActive()
{
    LIDisplayObject::InvalidateActive();
    for (int i = 0; i < fMembers.GetCount(); ++i)
        static_cast<LIDisplayObject*>(fMembers.GetAt(i))->InvalidateActive();
}

void LDisplayGroup::InvalidateBlend()
{
    LIDisplayObject::InvalidateBlend();
    for (int i = 0; i < fMembers.GetCount(); ++i)
        static_cast<LIDisplayObject*>(fMembers.GetAt(i))->InvalidateBlend();
}

void LDisplayGroup::InvalidateEnabled()
{
    LIDisplayObject::InvalidateEnabled();
    for (int i = 0; i < fMembers.GetCount(); ++i)
        static_cast<LIDisplayObject*>(fMembers.GetAt(i))->InvalidateEnabled();
}

bool LDisplayGroup::SetRelativeZ(float aZ)
{
    bool result = LIDisplayObject::SetRelativeZ(aZ);
    if (GetGroup() != nullptr && !GetGroup()->SetMemberRelativeZ(GetId(), aZ))
        result = false;
    return result;
}

void LDisplayGroup::InvalidateRotation()
{
    fRotationDirty = true;
    InvalidateLocalTransform();
    for (int i = 0; i < fMembers.GetCount(); ++i)
        static_cast<LIDisplayObject*>(fMembers.GetAt(i))->InvalidateRotation();
}

void LDisplayGroup::InvalidateScale()
{
    fScaleDirty = true;
    InvalidateLocalTransform();
    for (int i = 0; i < fMembers.GetCount(); ++i)
        static_cast<LIDisplayObject*>(fMembers.GetAt(i))->InvalidateScale();
}

void LDisplayGroup::InvalidateLocalTransform()
{
    LIDisplayObject::InvalidateLocalTransform();
    for (int i = 0; i < fMembers.GetCount(); ++i)
        static_cast<LIDisplayObject*>(fMembers.GetAt(i))->InvalidateGlobalTransform();
}

void LDisplayGroup::InvalidateGlobalTransform()
{
    LIDisplayObject::InvalidateGlobalTransform();
    for (int i = 0; i < fMembers.GetCount(); ++i)
        static_cast<LIDisplayObject*>(fMembers.GetAt(i))->InvalidateGlobalTransform();
}

void LDisplayGroup::InvalidateVisible()
{
    LIDisplayObject::InvalidateVisible();
    for (int i = 0; i < fMembers.GetCount(); ++i)
        static_cast<LIDisplayObject*>(fMembers.GetAt(i))->InvalidateVisible();
}

void LDisplayGroup::UpdateAll()
{
    LIDisplayObject::UpdateAll();
    for (int i = 0; i < fMembers.GetCount(); ++i)
        static_cast<LIDisplayObject*>(fMembers.GetAt(i))->UpdateAll();
}

bool LDisplayGroup::Read(LIStream&)
{
    LERROR(u"NYI.");
    return false;
}

bool LDisplayGroup::Write(LIStream&)
{
    LERROR(u"NYI.");
    return false;
}

LIDisplayObject* LDisplayGroup::FindMember(const LString& aId)
{
    if (fIndexUnsorted) {
        fMembers.Sort();
        fIndexUnsorted = false;
    }
    return static_cast<LIDisplayObject*>(fMembers.Find(aId));
}

void LDisplayGroup::InsertMember(LIDisplayObject* apMember, bool aSortIndex)
{
    // A checked insert needs the index sorted; an unchecked one leaves it
    // unsorted. The duplicate check has been made already.
    if (aSortIndex && fIndexUnsorted) {
        fMembers.Sort();
        fIndexUnsorted = false;
    }
    const float z = apMember->fRelativeZ;
    const int count = fMembers.GetCount();
    int place = count;
    bool ordered = true;
    if (fZOrdered) {
        // In z order the first member of greater z follows the last of lower
        // or equal z, looked for from the end: members added in drawing
        // order (the common case) cost one comparison.
        while (place > 0 && MemberZ(place - 1) > z)
            --place;
    } else {
        // The first member of greater z, the whole table read to learn
        // whether it is in z order again.
        float previous = 0.0f;
        for (int i = 0; i < count; ++i) {
            const float at = MemberZ(i);
            if (place == count && at > z)
                place = i;
            if (i > 0 && !(previous <= at))
                ordered = false;
            previous = at;
        }
    }
    // The member after the new one has a greater z; the table stays in
    // order when the one before has a lower or equal z, which a NaN on
    // either side never has.
    fZOrdered = ordered && (place == 0 || MemberZ(place - 1) <= z);
    unsigned int added = place == count ? fMembers.Add(apMember->GetId(), apMember, aSortIndex)
                                        : fMembers.AddAt(place, apMember->GetId(), apMember, aSortIndex);
    if (added == 0)
        LASSERT_FAILURE(u"");
    if (!aSortIndex && fMembers.GetCount() > 1)
        fIndexUnsorted = true;
}

bool LDisplayGroup::AddMember(LIDisplayObject* apMember, bool aSortIndex)
{
    if (apMember == nullptr) {
        LERROR(u"Add member failure. apMember == NULL.");
        return false;
    }
    if (apMember->GetId().GetLength() == 0) {
        LERROR(u"AddMember failure. ID not found.");
        return false;
    }
    if (FindMember(apMember->GetId()) != nullptr) {
        LERROR(LString(u"Add member failure. ID duplication: ") + apMember->GetId());
        return false;
    }
    // An object sits in one table only: SetGroup gives the refusal its line.
    if (apMember->GetGroup() != nullptr) {
        apMember->SetGroup(this);
        return false;
    }
    InsertMember(apMember, aSortIndex);
    apMember->SetGroup(this);
    return true;
}

bool LDisplayGroup::RemoveMember(LIDisplayObject* apMember)
{
    if (apMember == nullptr) {
        LERROR(u"RemoveMember failure. NULL arg.");
        return false;
    }
    // The entry must be this very object, not another member of that id.
    if (FindMember(apMember->GetId()) != apMember || !fMembers.Remove(apMember->GetId(), nullptr)) {
        LERROR(LString(u"Remove member failure: ") + apMember->GetId());
        return false;
    }
    apMember->ClearGroup();
    return true;
}

bool LDisplayGroup::RemoveMember(const LString& aId, LIDisplayObject** oppMember)
{
    LIDisplayObject* member = FindMember(aId);
    if (member == nullptr || !fMembers.Remove(aId, nullptr)) {
        LERROR(LString(u"Remove member failure: ") + aId);
        return false;
    }
    member->ClearGroup();
    if (oppMember != nullptr)
        *oppMember = member;
    return true;
}

bool LDisplayGroup::GetMember(const LString& aPath, LIDisplayObject** oppMember)
{
    LIDisplayObject* found = nullptr;
    if (aPath.Find(u".", 0) < 0) {
        found = FindMember(aPath);
    } else {
        LVectorString pieces;
        aPath.Split(LString(u"."), pieces);
        const int count = pieces.GetCount();
        if (count < 2) {
            found = FindMember(aPath);
        } else {
            LDisplayGroup* group = this;
            for (int i = 0; i < count && group != nullptr; ++i) {
                found = group->FindMember(pieces[i]);
                if (found == nullptr || i == count - 1)
                    break;
                // Only a group can hold the next piece.
                group = dynamic_cast<LDisplayGroup*>(found);
                if (group == nullptr)
                    found = nullptr;
            }
        }
    }
    if (oppMember != nullptr)
        *oppMember = found;
    return found != nullptr;
}

LIDisplayObject* LDisplayGroup::GetMember(const LString& aPath)
{
    LIDisplayObject* member = nullptr;
    GetMember(aPath, &member);
    return member;
}

bool LDisplayGroup::SetMemberRelativeZ(const LString& aId, float aZ)
{
    LIDisplayObject* member = FindMember(aId);
    if (member == nullptr || !fMembers.Remove(aId, nullptr)) {
        LERROR(LString(u"Remove member failure: ") + aId);
        return false;
    }
    // The member stays attached: only its place in the order changes.
    member->fRelativeZ = aZ;
    InsertMember(member, true);
    return true;
}

void LDisplayGroup::SortMemberIndex()
{
    fMembers.Sort();
    fIndexUnsorted = false;
}
