// LIDisplayObject: the abstract node of the 2-D display tree. Every inherited
// property (active, visible, enabled, blend, rotation, scale, transform,
// boundary, clip) is a local value, a dirty flag and a global value that
// combines the local value with the parent group's; setters only raise
// flags, and the global value is derived when it is read or drawn.
//
// Screen sense: positions, centres, boundaries and clip rectangles are in
// units of the 800 x 600 screen, x right, y down. Matrices use y up, so a
// screen point (x, y) enters a matrix as (x, -y, 0). Angles are degrees, a
// positive angle turns counter-clockwise on screen; blend is an opacity 0..1.
#pragma once

#include "LMatrix.h"
#include "LPolygon.h"
#include "LRectangle.h"
#include "LVector2.h"
#include "container/LString.h"
#include "object/LBase.h"
#include "stdlib/LISerializable.h"

class LDisplayGroup;
class LIBoundary;
class LRenderer;

class LIDisplayObject : public LBase, public LISerializable
{
    friend class LDisplayGroup;

public:
    LIDisplayObject();
    // Takes the object out of its group (which does not delete it again).
    ~LIDisplayObject() override;
    LIDisplayObject(const LIDisplayObject&) = delete;
    LIDisplayObject& operator=(const LIDisplayObject&) = delete;

    // False when inactive or disabled; visibility is not tested. Otherwise
    // whether the boundary, placed on screen, holds the screen point; false
    // without a boundary.
    virtual bool HitTest(const LVector2& aPoint);
    virtual bool Render(LRenderer* apRenderer) = 0;

    // An equal value changes nothing.
    virtual bool SetActive(bool aActive);
    virtual void InvalidateActive();
    // Clamped to 0..1.
    virtual bool SetBlend(float aBlend);
    virtual void InvalidateBlend();
    // A copy is kept, always as a polygon. Null is refused ("NULL arg.").
    virtual bool SetBoundary(const LIBoundary* apBoundary);
    virtual void InvalidateBoundary();
    // The pivot of scale and rotation, in the object's own coordinates.
    virtual bool SetCenter(const LVector2& aCenter);
    bool SetCenter(float aX, float aY) { return SetCenter(LVector2(aX, aY)); }
    // A copy is kept; only the global position moves it (not scale or
    // rotation). Null is refused ("NULL arg.").
    virtual bool SetClipRect(const LRectangle* apRect);
    virtual void InvalidateClipRect();
    // An equal value changes nothing.
    virtual bool SetEnabled(bool aEnabled);
    virtual void InvalidateEnabled();
    // Where the centre lands in the parent.
    virtual bool SetPosition(const LVector2& aPosition);
    bool SetPosition(float aX, float aY) { return SetPosition(LVector2(aX, aY)); }
    // Stores the drawing-order key; only groups and sprites re-sort
    // themselves in their parent.
    virtual bool SetRelativeZ(float aZ);
    virtual bool SetRotation(float aDegrees);
    virtual void InvalidateRotation();
    virtual bool SetScale(const LVector2& aScale);
    bool SetScale(float aX, float aY) { return SetScale(LVector2(aX, aY)); }
    bool SetScale(float aScale) { return SetScale(LVector2(aScale, aScale)); }
    virtual void InvalidateScale();
    virtual void InvalidateLocalTransform();
    virtual void InvalidateGlobalTransform();
    // Marks visible dirty even for an equal value.
    virtual bool SetVisible(bool aVisible);
    virtual void InvalidateVisible();

    // Derives every dirty value.
    virtual void UpdateAll();
    virtual void UpdateActive();
    virtual void UpdateBlend();
    virtual void UpdateBoundary();
    virtual void UpdateClipRect();
    virtual void UpdateEnabled();
    virtual void UpdateRotation();
    virtual void UpdateScale();
    virtual void UpdateTransform();
    virtual void UpdateVisible();

    // Called by the group's AddMember. Refuses null and an object that
    // already has a parent (each with its line). Everything the object
    // inherits is derived anew from the new parent.
    virtual bool SetGroup(LDisplayGroup* apGroup);
    // Called by the group when it hands the object back: the parent link is
    // cleared and everything inherited is derived anew, from the object
    // alone.
    virtual void ClearGroup();

    // Not implemented: "Read NYI." / "Write NYI.", false.
    bool Read(LIStream& aStream) override;
    bool Write(LIStream& aStream) override;

    // False for an empty id, which is not stored.
    bool SetId(const LString& aId);
    const LString& GetId() const { return fId; }
    float GetRelativeZ() const { return fRelativeZ; }
    LDisplayGroup* GetGroup() const { return fpParent; }

    bool IsActive();
    bool IsVisible();
    bool IsEnabled();
    bool IsLocalActive() const { return fLocalActive; }
    bool IsLocalVisible() const { return fLocalVisible; }
    bool IsLocalEnabled() const { return fLocalEnabled; }
    float GetBlend();
    float GetLocalBlend() const { return fLocalBlend; }
    float GetRotation();
    float GetLocalRotation() const { return fLocalRotation; }
    void GetScale(LVector2& aOut);
    void GetLocalScale(LVector2& aOut) const { aOut = fLocalScale; }
    const LVector2& GetCenter() const { return fCenter; }
    // The position as set (where the centre lands in the parent).
    const LVector2& GetLocalPosition() const { return fPosition; }
    const LMatrix& GetGlobalMatrix();
    // Where the object's own origin lands on screen.
    LVector2 GetGlobalPosition();
    // Where the object's own origin lands in the parent.
    LVector2 GetPosition();
    // The stored boundary polygon (own coordinates) or null.
    const LPolygon* GetBoundary() const { return fpBoundary; }
    // The boundary placed on screen, in screen sense; false without one.
    bool GetBoundaryPolygon(LPolygon& aOut);
    // The clip rectangle placed on screen; false without one.
    bool GetClipRect(LRectangle& aOut);
    const LRectangle* GetLocalClipRect() const { return fpClipRect; }
    void SetPixelSnap(bool aSnap) { fPixelSnap = aSnap; }
    bool IsPixelSnap() const { return fPixelSnap; }
    void SetUnitScale(bool aUnitScale) { fUnitScale = aUnitScale; }
    bool IsUnitScale() const { return fUnitScale; }

protected:
    // What a draw needs, each only when dirty: active, enabled, visible,
    // transform, blend, rotation, scale, clip. The boundary is left to hit
    // tests, which derive it themselves.
    void UpdateForRender();
    // The screen clip rectangle, derived first; null when there is none.
    const LRectangle* GetScreenClip();
    // Marks every value the object takes from a parent dirty.
    void InvalidateInherited();

private:
    LString fId;
    float fRelativeZ;
    bool fLocalActive, fActive, fActiveDirty;
    bool fLocalVisible, fVisible, fVisibleDirty;
    bool fLocalEnabled, fEnabled, fEnabledDirty;
    float fBlend, fLocalBlend;
    bool fBlendDirty;
    float fLocalRotation, fRotation;
    bool fRotationDirty;
    LVector2 fLocalScale, fScale;
    bool fScaleDirty;
    bool fUnitScale;
    LVector2 fPosition;
    bool fPixelSnap;
    LMatrix fGlobalMatrix;
    LMatrix fLocalMatrix;
    bool fGlobalTransformDirty;
    bool fLocalTransformDirty;
    LVector2 fCenter;
    LDisplayGroup* fpParent;
    LPolygon* fpBoundary;
    LPolygon* fpTransformedBoundary;
    bool fBoundaryDirty;
    LRectangle* fpClipRect;
    // The screen clip rectangle is kept by value: rebuilding it allocates
    // nothing, and the renderer may point at it while the object lives.
    LRectangle fScreenClip;
    bool fHasScreenClip;
    bool fClipDirty;
};
