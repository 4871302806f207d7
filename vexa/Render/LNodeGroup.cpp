#include "Render/LNodeGroup.h"

#include "stdlib/LLog.h"

#include <cstddef>

LNodeGroup::LNodeGroup() : fMembers(7, false) {}

LNodeGroup::~LNodeGroup()
{
    // Only the nodes that named this group as parent are touched: they are
    // alive, since a dying node detaches itself.
    for (LINodeObject* child : fChildren)
        child->ForgetGroup(this);
    fChildren.clear();
    fMembers.Clear();
}

LString LNodeGroup::ToString() const
{
    return FormatDump("LNodeGroup", this);
}

bool LNodeGroup::AddMember(LINodeObject* apNode)
{
    if (apNode == nullptr) {
        LERROR(u"AddMember failure. Null arg.");
        return false;
    }
    if (apNode->GetName().GetLength() == 0) {
        LERROR(u"AddMember failure. No id found.");
        return false;
    }
    if (fMembers.Find(apNode->GetName()) != nullptr) {
        LERROR(LString(u"AddMember failure. ID:") + apNode->GetName());
        return false;
    }
    // A key may hash to 0, so success is read from the count.
    const int before = fMembers.GetCount();
    fMembers.Add(apNode->GetName(), apNode, true);
    return fMembers.GetCount() == before + 1;
}

LINodeObject* LNodeGroup::GetMember(const LString& aName) const
{
    return static_cast<LINodeObject*>(fMembers.Find(aName));
}

bool LNodeGroup::RemoveMember(const LString& aName, LINodeObject** opNode)
{
    if (opNode == nullptr || *opNode != nullptr) {
        LERROR(u"Invalid arg.");
        return false;
    }
    if (fMembers.IndexOf(aName) == -1)
        return true;
    void* value = nullptr;
    const bool removed = fMembers.Remove(aName, &value);
    *opNode = static_cast<LINodeObject*>(value);
    return removed;
}

bool LNodeGroup::Render()
{
    bool ok = true;
    // The count is read on every step: a member may leave while it renders.
    for (int i = 0; i < fMembers.GetCount(); ++i)
        ok = static_cast<LINodeObject*>(fMembers[i])->Render() && ok;
    return ok;
}

bool LNodeGroup::InvalidateTransform()
{
    fTransformDirty = true;
    bool ok = true;
    for (int i = 0; i < fMembers.GetCount(); ++i)
        ok = static_cast<LINodeObject*>(fMembers[i])->InvalidateTransform() && ok;
    return ok;
}

void LNodeGroup::AttachChild(LINodeObject* apNode)
{
    fChildren.push_back(apNode);
}

void LNodeGroup::DetachChild(LINodeObject* apNode)
{
    for (std::size_t i = 0; i < fChildren.size(); ++i) {
        if (fChildren[i] == apNode) {
            fChildren.erase(fChildren.begin() + long(i));
            return;
        }
    }
}
