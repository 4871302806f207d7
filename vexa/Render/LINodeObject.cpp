/*
 * Derives a scene node's effective state from its own local state and its parent group, on demand.
 * Setters and Invalidate calls raise a dirty flag; the next IsActive, IsVisible or GetWorldMatrix
 * runs the matching Update, which asks the group through the same kind of reader and lowers the
 * flag. While a flag is down the cached value is returned unchecked, so whoever changes something
 * a node depends on must see that the node is marked. SetGroup, ForgetGroup and the destructor
 * keep the parent link, which the Update methods follow.
 */
#include "Render/LINodeObject.h"

#include "Render/LNodeGroup.h"
#include "stdlib/LLog.h"

namespace {

// Pi / 180: 90 degrees becomes about 1.570796 radians.
constexpr float kDegreesToRadians = 0.01745329f;

} // namespace

// The raised dirty flags make the first reader compute from whatever parent is set by then, even
// if no setter ran in between.
LINodeObject::LINodeObject()
    : fWorldMatrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1),
      fLocalMatrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1),
      fTransformDirty(true),
      fpGroup(nullptr),
      fVisible(true),
      fVisibleLocal(true),
      fVisibleDirty(true),
      fActive(true),
      fActiveLocal(true),
      fActiveDirty(true)
{
}

LINodeObject::~LINodeObject()
{
    // Leave the parent's members, unless another node holds the name there.
    if (fpGroup != nullptr) {
        if (fpGroup->GetMember(fName) == this) {
            LINodeObject* removed = nullptr;
            fpGroup->RemoveMember(fName, &removed);
        }
        // Runs even when the name check fails: a node renamed since it was added is still linked
        // to the group as a child.
        fpGroup->DetachChild(this);
    }
    fpGroup = nullptr;
}

LString LINodeObject::ToString() const
{
    return FormatDump("LINodeObject", this);
}

bool LINodeObject::Initialize(void*)
{
    return true;
}

bool LINodeObject::OnLoad(LIStream&, float)
{
    return false;
}

bool LINodeObject::OnSave(LIStream&)
{
    return false;
}

bool LINodeObject::SetActive(bool aActive)
{
    // The flag is only raised here; UpdateActive lowers it. Setting false and then true again
    // before a read leaves it raised, which costs one recompute with the same result.
    if (aActive != fActiveLocal)
        fActiveDirty = true;
    fActiveLocal = aActive;
    return true;
}

bool LINodeObject::InvalidateActive()
{
    fActiveDirty = true;
    return true;
}

bool LINodeObject::SetName(const LString& aName)
{
    fName = aName;
    return true;
}

// Needed after a matrix setter: until the flag is up, GetWorldMatrix keeps answering the product
// computed before the change.
bool LINodeObject::InvalidateTransform()
{
    fTransformDirty = true;
    return true;
}

bool LINodeObject::SetVisible(bool aVisible)
{
    if (aVisible != fVisibleLocal)
        fVisibleDirty = true;
    fVisibleLocal = aVisible;
    return true;
}

bool LINodeObject::InvalidateVisible()
{
    fVisibleDirty = true;
    return true;
}

bool LINodeObject::UpdateActive()
{
    // Asking the group through IsActive lets it refresh its own flag first. An inactive group
    // gives false even when fActiveLocal is true; the local wish is kept, so the node can become
    // active again once the group is and this runs anew.
    fActive = fpGroup != nullptr ? fpGroup->IsActive() && fActiveLocal : fActiveLocal;
    fActiveDirty = false;
    return true;
}

bool LINodeObject::UpdateTransform()
{
    if (fpGroup != nullptr) {
        // The group's reader returns by value, so the matrix needs a named copy whose address can
        // be passed on. A group moved by 10 along x and a local move of 5 give a world move of 15.
        const LMatrix parent = fpGroup->GetWorldMatrix();
        MatrixMultiply(&fWorldMatrix, &parent, &fLocalMatrix);
    } else {
        fWorldMatrix = fLocalMatrix;
    }
    fTransformDirty = false;
    return true;
}

bool LINodeObject::UpdateVisible()
{
    // Same rule as for active: a node is visible only if its group is and its own flag agrees, and
    // hiding the group does not change fVisibleLocal.
    fVisible = fpGroup != nullptr ? fpGroup->IsVisible() && fVisibleLocal : fVisibleLocal;
    fVisibleDirty = false;
    return true;
}

bool LINodeObject::IsActive()
{
    if (fActiveDirty)
        UpdateActive();
    return fActive;
}

bool LINodeObject::IsVisible()
{
    if (fVisibleDirty)
        UpdateVisible();
    return fVisible;
}

LMatrix LINodeObject::GetWorldMatrix()
{
    if (fTransformDirty)
        UpdateTransform();
    return fWorldMatrix;
}

// Goes through the lazy reader, so it may recompute the matrix and cannot be const, unlike
// GetLocalMatrix.
bool LINodeObject::GetWorldMatrix(LMatrix& aOut)
{
    aOut = GetWorldMatrix();
    return true;
}

bool LINodeObject::GetLocalMatrix(LMatrix& aOut) const
{
    aOut = fLocalMatrix;
    return true;
}

// Earlier contents of the local matrix are lost: RotateX followed by Translate leaves only the
// move, not a rotated and moved node.
bool LINodeObject::RotateX(float aRadians)
{
    MatrixRotationX(&fLocalMatrix, aRadians);
    return true;
}

bool LINodeObject::RotateY(float aRadians)
{
    MatrixRotationY(&fLocalMatrix, aRadians);
    return true;
}

bool LINodeObject::RotateZ(float aRadians)
{
    MatrixRotationZ(&fLocalMatrix, aRadians);
    return true;
}

bool LINodeObject::RotateXDeg(float aDegrees)
{
    return RotateX(aDegrees * kDegreesToRadians);
}

bool LINodeObject::RotateYDeg(float aDegrees)
{
    return RotateY(aDegrees * kDegreesToRadians);
}

bool LINodeObject::RotateZDeg(float aDegrees)
{
    return RotateZ(aDegrees * kDegreesToRadians);
}

bool LINodeObject::Scale(float aX, float aY, float aZ)
{
    MatrixScaling(&fLocalMatrix, aX, aY, aZ);
    return true;
}

bool LINodeObject::Scale(const LVector3& aScale)
{
    return Scale(aScale.x, aScale.y, aScale.z);
}

bool LINodeObject::Translate(float aX, float aY, float aZ)
{
    MatrixTranslation(&fLocalMatrix, aX, aY, aZ);
    return true;
}

bool LINodeObject::Translate(const LVector3& aTranslation)
{
    return Translate(aTranslation.x, aTranslation.y, aTranslation.z);
}

LVector3 LINodeObject::GetRotationAbs()
{
    if (fTransformDirty)
        UpdateTransform();
    LERROR(u"GetRotationAbs NYI.");
    return LVector3(0.0f, 0.0f, 0.0f);
}

LVector3 LINodeObject::GetRotationRel()
{
    LERROR(u"GetRotationRel NYI.");
    return LVector3(0.0f, 0.0f, 0.0f);
}

LVector3 LINodeObject::GetScaleAbs()
{
    if (fTransformDirty)
        UpdateTransform();
    LERROR(u"GetScaleAbs NYI.");
    return LVector3(0.0f, 0.0f, 0.0f);
}

LVector3 LINodeObject::GetScaleRel()
{
    LERROR(u"GetScaleRel NYI.");
    return LVector3(0.0f, 0.0f, 0.0f);
}

LVector3 LINodeObject::GetTranslationAbs()
{
    if (fTransformDirty)
        UpdateTransform();
    LERROR(u"GetTranslationAbs NYI.");
    return LVector3(0.0f, 0.0f, 0.0f);
}

LVector3 LINodeObject::GetTranslationRel()
{
    LERROR(u"GetTranslationRel NYI.");
    return LVector3(0.0f, 0.0f, 0.0f);
}

// Null is refused before anything changes, so the present parent stays.
bool LINodeObject::SetGroup(LNodeGroup* apGroup)
{
    if (apGroup == nullptr) {
        LERROR(u"SetGroup failure. Null arg.");
        return false;
    }
    // The old group must let go first, or it would still list a child whose parent pointer names
    // another group.
    if (fpGroup != nullptr)
        fpGroup->DetachChild(this);
    fpGroup = apGroup;
    fpGroup->AttachChild(this);
    return true;
}

// The comparison protects a node that has since moved to another group: a late call from the old
// one changes nothing. Clearing the link also keeps the destructor from calling into a group that
// is gone.
void LINodeObject::ForgetGroup(const LNodeGroup* apGroup)
{
    if (fpGroup == apGroup)
        fpGroup = nullptr;
}
