/*
 * Derives the display tree's inherited values lazily: a setter stores a local value and raises a
 * flag through an Invalidate method, and the matching getter runs the Update method that combines
 * it with the parent's value and lowers the flag. Because an Update asks the parent through the
 * parent's own getter, a read climbs the tree as far as values are stale. Local rotation and scale
 * feed the local matrix, that feeds the global matrix, and the placed boundary and clip rectangle
 * depend on the global one, so invalidation runs down the same chain. Joining or leaving a group
 * makes everything inherited stale.
 */
#include "Gdi/LIDisplayObject.h"

#include "Gdi/LDisplayGroup.h"
#include "LIBoundary.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

namespace {

// Degrees to radians, the single-precision value of pi / 180.
constexpr float kDegreesToRadians = 0.017453292f;

} // namespace

// All dirty flags start raised, so the first read of a value goes through its Update method even
// if no setter was called. The cached values match an object that has no parent and was never
// changed.
LIDisplayObject::LIDisplayObject()
    : fRelativeZ(0.0f),
      fLocalActive(true), fActive(true), fActiveDirty(true),
      fLocalVisible(true), fVisible(true), fVisibleDirty(true),
      fLocalEnabled(true), fEnabled(true), fEnabledDirty(true),
      fBlend(1.0f), fLocalBlend(1.0f), fBlendDirty(true),
      fLocalRotation(0.0f), fRotation(0.0f), fRotationDirty(true),
      fLocalScale(1.0f, 1.0f), fScale(1.0f, 1.0f), fScaleDirty(true),
      fUnitScale(false),
      fPosition(0.0f, 0.0f),
      fPixelSnap(false),
      fGlobalTransformDirty(true), fLocalTransformDirty(true),
      fCenter(0.0f, 0.0f),
      fpParent(nullptr),
      fpBoundary(nullptr), fpTransformedBoundary(nullptr), fBoundaryDirty(true),
      fpClipRect(nullptr), fHasScreenClip(false), fClipDirty(true)
{
    MatrixIdentity(&fGlobalMatrix);
    MatrixIdentity(&fLocalMatrix);
}

// The derived parts are already gone when this body runs, so any virtual call the group makes on
// the object during RemoveMember reaches this class's version. Leaving the group comes first,
// while the boundary and clip data still exist for such calls.
LIDisplayObject::~LIDisplayObject()
{
    if (fpParent != nullptr) {
        fpParent->RemoveMember(this);
        fpParent = nullptr;
    }
    delete fpTransformedBoundary;
    delete fpBoundary;
    delete fpClipRect;
}

bool LIDisplayObject::HitTest(const LVector2& aPoint)
{
    if (!IsActive() || !IsEnabled())
        return false;
    // The matrices are settled before the boundary, since the placed polygon is built from the
    // global matrix.
    if (fLocalTransformDirty || fGlobalTransformDirty)
        UpdateTransform();
    if (fBoundaryDirty)
        UpdateBoundary();
    if (fpTransformedBoundary == nullptr)
        return false;
    // The placed polygon is kept in matrix sense with y up, so the screen point (85, 17) is tested
    // as (85, -17).
    return fpTransformedBoundary->ContainsPoint(LVector2(aPoint.x, -aPoint.y));
}

bool LIDisplayObject::SetActive(bool aActive)
{
    if (aActive != fLocalActive) {
        fLocalActive = aActive;
        InvalidateActive();
    }
    return true;
}

void LIDisplayObject::InvalidateActive()
{
    fActiveDirty = true;
}

bool LIDisplayObject::SetBlend(float aBlend)
{
    if (aBlend > 1.0f)
        aBlend = 1.0f;
    else if (aBlend < 0.0f)
        aBlend = 0.0f;
    fLocalBlend = aBlend;
    InvalidateBlend();
    return true;
}

void LIDisplayObject::InvalidateBlend()
{
    fBlendDirty = true;
}

bool LIDisplayObject::SetBoundary(const LIBoundary* apBoundary)
{
    if (apBoundary == nullptr) {
        LERROR(u"NULL arg.");
        return false;
    }
    LPolygon* boundary = nullptr;
    // A boundary that is not a polygon is taken to be an LRectangle and converted. Another kind of
    // boundary would need its own branch before this cast.
    if (apBoundary->IsPolygon())
        boundary = static_cast<LPolygon*>(apBoundary->Clone());
    else
        boundary = LNEW LPolygon(*static_cast<const LRectangle*>(apBoundary));
    if (boundary == nullptr)
        return false;
    // The old polygon goes only once the copy exists: a failed copy leaves the old boundary in
    // force, and a caller may pass in the object's own GetBoundary().
    delete fpBoundary;
    fpBoundary = boundary;
    InvalidateBoundary();
    return true;
}

void LIDisplayObject::InvalidateBoundary()
{
    fBoundaryDirty = true;
}

bool LIDisplayObject::SetCenter(const LVector2& aCenter)
{
    fCenter = aCenter;
    InvalidateLocalTransform();
    return true;
}

bool LIDisplayObject::SetClipRect(const LRectangle* apRect)
{
    if (apRect == nullptr) {
        LERROR(u"NULL arg.");
        return false;
    }
    // Copied before the old rectangle is deleted, so passing the object's own GetLocalClipRect()
    // back in works and a failed allocation changes nothing.
    LRectangle* clip = LNEW LRectangle(*apRect);
    if (clip == nullptr)
        return false;
    delete fpClipRect;
    fpClipRect = clip;
    InvalidateClipRect();
    return true;
}

void LIDisplayObject::InvalidateClipRect()
{
    fClipDirty = true;
}

bool LIDisplayObject::SetEnabled(bool aEnabled)
{
    if (aEnabled != fLocalEnabled) {
        fLocalEnabled = aEnabled;
        InvalidateEnabled();
    }
    return true;
}

void LIDisplayObject::InvalidateEnabled()
{
    fEnabledDirty = true;
}

bool LIDisplayObject::SetPosition(const LVector2& aPosition)
{
    fPosition = aPosition;
    InvalidateLocalTransform();
    return true;
}

bool LIDisplayObject::SetRelativeZ(float aZ)
{
    // The member keeps its place in its group, which may then be out of
    // z order.
    if (fpParent != nullptr && !(aZ == fRelativeZ))
        fpParent->fZOrdered = false;
    fRelativeZ = aZ;
    return true;
}

bool LIDisplayObject::SetRotation(float aDegrees)
{
    fLocalRotation = aDegrees;
    InvalidateRotation();
    return true;
}

// Two results depend on the local angle: the summed angle that GetRotation reports and the local
// matrix. Both have to be marked, or drawing and GetRotation would disagree.
void LIDisplayObject::InvalidateRotation()
{
    fRotationDirty = true;
    InvalidateLocalTransform();
}

bool LIDisplayObject::SetScale(const LVector2& aScale)
{
    fLocalScale = aScale;
    InvalidateScale();
    return true;
}

void LIDisplayObject::InvalidateScale()
{
    fScaleDirty = true;
    InvalidateLocalTransform();
}

// The clip rectangle and the placed boundary are derived from the global matrix, so they go stale
// with it.
void LIDisplayObject::InvalidateLocalTransform()
{
    fLocalTransformDirty = true;
    InvalidateClipRect();
    InvalidateBoundary();
}

// Leaves the local flag alone, because the local matrix holds nothing of the parent's. A change
// further up then costs one multiplication here instead of a rebuild of the local matrix.
void LIDisplayObject::InvalidateGlobalTransform()
{
    fGlobalTransformDirty = true;
    InvalidateClipRect();
    InvalidateBoundary();
}

bool LIDisplayObject::SetVisible(bool aVisible)
{
    fLocalVisible = aVisible;
    InvalidateVisible();
    return true;
}

void LIDisplayObject::InvalidateVisible()
{
    fVisibleDirty = true;
}

// The transform is settled before the clip rectangle and the boundary, which read it. The steps
// above it can stand in any order, as each reads only its own local value and the parent's.
void LIDisplayObject::UpdateAll()
{
    if (fActiveDirty)
        UpdateActive();
    if (fEnabledDirty)
        UpdateEnabled();
    if (fVisibleDirty)
        UpdateVisible();
    if (fBlendDirty)
        UpdateBlend();
    if (fRotationDirty)
        UpdateRotation();
    if (fScaleDirty)
        UpdateScale();
    if (fLocalTransformDirty || fGlobalTransformDirty)
        UpdateTransform();
    if (fClipDirty)
        UpdateClipRect();
    if (fBoundaryDirty)
        UpdateBoundary();
}

// The transform may come ahead of rotation and scale because it is built from the local angle and
// scale, not from the combined ones.
void LIDisplayObject::UpdateForRender()
{
    if (fActiveDirty)
        UpdateActive();
    if (fEnabledDirty)
        UpdateEnabled();
    if (fVisibleDirty)
        UpdateVisible();
    if (fLocalTransformDirty || fGlobalTransformDirty)
        UpdateTransform();
    if (fBlendDirty)
        UpdateBlend();
    if (fRotationDirty)
        UpdateRotation();
    if (fScaleDirty)
        UpdateScale();
    if (fClipDirty)
        UpdateClipRect();
}

void LIDisplayObject::UpdateActive()
{
    if (!fActiveDirty)
        return;
    // The parent's getter refreshes the parent first if it is stale. A false local value settles
    // the result without asking the parent. Once the flag is lowered, a later change in the parent
    // shows here only after InvalidateActive is called on this object; enabled and visible work
    // the same way.
    fActive = fLocalActive && (fpParent == nullptr || fpParent->IsActive());
    fActiveDirty = false;
}

void LIDisplayObject::UpdateEnabled()
{
    if (!fEnabledDirty)
        return;
    fEnabled = fLocalEnabled && (fpParent == nullptr || fpParent->IsEnabled());
    fEnabledDirty = false;
}

void LIDisplayObject::UpdateVisible()
{
    if (!fVisibleDirty)
        return;
    fVisible = fLocalVisible && (fpParent == nullptr || fpParent->IsVisible());
    fVisibleDirty = false;
}

void LIDisplayObject::UpdateBlend()
{
    if (!fBlendDirty)
        return;
    // Opacities multiply down the tree: a parent at 0.5 and a local blend of 0.5 give 0.25.
    fBlend = fpParent != nullptr ? fpParent->GetBlend() * fLocalBlend : fLocalBlend;
    fBlendDirty = false;
}

void LIDisplayObject::UpdateRotation()
{
    if (!fRotationDirty)
        return;
    // Angles add up and are not wrapped: a parent at 270 and a local 180 give 450.
    fRotation = fpParent != nullptr ? fpParent->GetRotation() + fLocalRotation : fLocalRotation;
    fRotationDirty = false;
}

void LIDisplayObject::UpdateScale()
{
    if (!fScaleDirty)
        return;
    // Scales multiply per axis: a parent at (2, 1) and a local (0.5, 3) give (1, 3). This is the
    // value for readers; the matrices take in the parent's scale by multiplication instead.
    if (fpParent != nullptr) {
        LVector2 parent;
        fpParent->GetScale(parent);
        fScale.Set(parent.x * fLocalScale.x, parent.y * fLocalScale.y);
    } else {
        fScale = fLocalScale;
    }
    fScaleDirty = false;
}

// Rebuilds the local matrix only when its own flag is raised, but always redoes the global one.
// The local angle and scale are used here because the parent's share arrives with its matrix; the
// combined values would apply it twice.
void LIDisplayObject::UpdateTransform()
{
    if (!fLocalTransformDirty && !fGlobalTransformDirty)
        return;
    if (fLocalTransformDirty) {
        // Centre to the origin, scale, rotate, then place at the position.
        LMatrix step;
        // Screen y is negated on the way into the matrix, hence the opposite signs on x and y here
        // and at the position. With centre (10, 20), scale 2, no rotation and position (100, 50),
        // the own origin moves to (-10, 20), then (-20, 40), then (80, -10), which is (80, 10) on
        // screen, while the centre lands exactly on (100, 50).
        MatrixTranslation(&fLocalMatrix, -fCenter.x, fCenter.y, 0.0f);
        MatrixScaling(&step, fLocalScale.x, fLocalScale.y, 1.0f);
        MatrixMultiply(&fLocalMatrix, &fLocalMatrix, &step);
        MatrixRotationZ(&step, fLocalRotation * kDegreesToRadians);
        MatrixMultiply(&fLocalMatrix, &fLocalMatrix, &step);
        MatrixTranslation(&step, fPosition.x, -fPosition.y, 0.0f);
        MatrixMultiply(&fLocalMatrix, &fLocalMatrix, &step);
    }
    // The local matrix stands on the left, so a point is placed in the parent first and then
    // carried on by the parent's matrix, which GetGlobalMatrix brings up to date up to the root.
    if (fpParent != nullptr)
        MatrixMultiply(&fGlobalMatrix, &fLocalMatrix, &fpParent->GetGlobalMatrix());
    else
        fGlobalMatrix = fLocalMatrix;
    fLocalTransformDirty = false;
    fGlobalTransformDirty = false;
}

void LIDisplayObject::UpdateBoundary()
{
    if (!fBoundaryDirty)
        return;
    // The placed polygon is made afresh from the untouched fpBoundary each time, so repeated moves
    // do not pile up rounding errors. Without a boundary it stays null, which HitTest and
    // GetBoundaryPolygon answer with false.
    delete fpTransformedBoundary;
    fpTransformedBoundary = nullptr;
    if (fpBoundary != nullptr) {
        fpTransformedBoundary = LNEW LPolygon(*fpBoundary);
        if (fpTransformedBoundary != nullptr) {
            // y negated into matrix sense, then placed by the global matrix.
            LMatrix placement;
            // Boundary point (5, 7) becomes (5, -7); a global matrix that only moves by (80, -10)
            // then takes it to (85, -17).
            MatrixScaling(&placement, 1.0f, -1.0f, 1.0f);
            MatrixMultiply(&placement, &placement, &GetGlobalMatrix());
            fpTransformedBoundary->Transform(placement);
        }
    }
    fBoundaryDirty = false;
}

void LIDisplayObject::UpdateClipRect()
{
    if (!fClipDirty)
        return;
    fHasScreenClip = false;
    if (fpClipRect != nullptr) {
        LRectangle clip(*fpClipRect);
        // Moved by where the own origin lands, not by the position as set, so a centre other than
        // (0, 0) shifts the clip rectangle too.
        clip.Translate(GetGlobalPosition());
        // The part left of the screen is cut off while the right edge stays put: x -10 with width
        // 100 becomes x 0 with width 90. The top edge is treated alike.
        if (clip.x < 0.0f) {
            clip.width += clip.x;
            clip.x = 0.0f;
        }
        if (clip.y < 0.0f) {
            clip.height += clip.y;
            clip.y = 0.0f;
        }
        // Right and bottom are left to the renderer, which knows the screen.
        if (clip.width >= 0.0f && clip.height >= 0.0f) {
            fScreenClip = clip;
            fHasScreenClip = true;
        }
    }
    fClipDirty = false;
}

// Sets only the object's side of the link; the group keeps its own member list. An object that
// changes groups has to go through ClearGroup before this accepts it.
bool LIDisplayObject::SetGroup(LDisplayGroup* apGroup)
{
    if (apGroup == nullptr) {
        LERROR(u"Set group failure. apGroup == NULL.");
        return false;
    }
    if (fpParent != nullptr) {
        LERROR(u"Set group failure. Group already assigned.");
        return false;
    }
    fpParent = apGroup;
    InvalidateInherited();
    return true;
}

void LIDisplayObject::ClearGroup()
{
    fpParent = nullptr;
    InvalidateInherited();
}

void LIDisplayObject::InvalidateInherited()
{
    // Each of these passes down a group's subtree on its own.
    InvalidateActive();
    InvalidateEnabled();
    InvalidateVisible();
    InvalidateBlend();
    InvalidateRotation();
    InvalidateScale();
    InvalidateGlobalTransform();
}

bool LIDisplayObject::Read(LIStream&)
{
    LERROR(u"Read NYI.");
    return false;
}

bool LIDisplayObject::Write(LIStream&)
{
    LERROR(u"Write NYI.");
    return false;
}

bool LIDisplayObject::SetId(const LString& aId)
{
    if (aId.GetLength() == 0)
        return false;
    fId = aId;
    return true;
}

bool LIDisplayObject::IsActive()
{
    if (fActiveDirty)
        UpdateActive();
    return fActive;
}

bool LIDisplayObject::IsVisible()
{
    if (fVisibleDirty)
        UpdateVisible();
    return fVisible;
}

bool LIDisplayObject::IsEnabled()
{
    if (fEnabledDirty)
        UpdateEnabled();
    return fEnabled;
}

float LIDisplayObject::GetBlend()
{
    if (fBlendDirty)
        UpdateBlend();
    return fBlend;
}

float LIDisplayObject::GetRotation()
{
    if (fRotationDirty)
        UpdateRotation();
    return fRotation;
}

void LIDisplayObject::GetScale(LVector2& aOut)
{
    if (fScaleDirty)
        UpdateScale();
    aOut = fScale;
}

const LMatrix& LIDisplayObject::GetGlobalMatrix()
{
    if (fLocalTransformDirty || fGlobalTransformDirty)
        UpdateTransform();
    return fGlobalMatrix;
}

// The last matrix row is where the point (0, 0) lands, and y is negated to get back to screen
// sense.
LVector2 LIDisplayObject::GetGlobalPosition()
{
    const LMatrix& matrix = GetGlobalMatrix();
    return LVector2(matrix.m41, -matrix.m42);
}

LVector2 LIDisplayObject::GetPosition()
{
    // Only the local flag matters here, since a stale global matrix does not affect the local one.
    // The result differs from GetLocalPosition as soon as the centre is not (0, 0).
    if (fLocalTransformDirty)
        UpdateTransform();
    return LVector2(fLocalMatrix.m41, -fLocalMatrix.m42);
}

bool LIDisplayObject::GetBoundaryPolygon(LPolygon& aOut)
{
    if (fBoundaryDirty)
        UpdateBoundary();
    if (fpTransformedBoundary == nullptr)
        return false;
    // The cached polygon has y up, as HitTest needs it, so the copy is flipped back to screen
    // sense and the cache is left as it is.
    aOut = *fpTransformedBoundary;
    LMatrix flip;
    MatrixScaling(&flip, 1.0f, -1.0f, 1.0f);
    aOut.Transform(flip);
    return true;
}

bool LIDisplayObject::GetClipRect(LRectangle& aOut)
{
    const LRectangle* clip = GetScreenClip();
    if (clip == nullptr)
        return false;
    aOut = *clip;
    return true;
}

const LRectangle* LIDisplayObject::GetScreenClip()
{
    if (fClipDirty)
        UpdateClipRect();
    // Points into the object itself, so the rectangle behind the pointer changes with the next
    // UpdateClipRect.
    return fHasScreenClip ? &fScreenClip : nullptr;
}
