// LINodeObject: the abstract node of the 3-D scene graph: a named object with
// a local and a world matrix, a parent group and two inherited flags (active,
// visible). The world matrix and the effective flags are computed lazily:
// readers bring them up to date (from the root group down) when marked dirty.
//
// The matrix setters (Rotate*, Scale, Translate) replace the local matrix and
// mark nothing: callers call InvalidateTransform afterwards. A node destroyed
// while it has a parent group leaves that group's members.
#pragma once

#include "LMatrix.h"
#include "LVector3.h"
#include "container/LString.h"
#include "object/LIRestorable.h"

class LNodeGroup;

class LINodeObject : public LIRestorable
{
public:
    // Active, visible, identity matrices, every dirty flag set, no parent.
    LINodeObject();
    ~LINodeObject() override;
    LINodeObject(const LINodeObject&) = delete;
    LINodeObject& operator=(const LINodeObject&) = delete;

    LString ToString() const override;
    bool Initialize(void* apArgument) override;
    // Nodes are not saved: both answer false.
    bool OnLoad(LIStream& aStream, float aVersion) override;
    bool OnSave(LIStream& aStream) override;

    virtual bool Render() = 0;
    // Marks the flag dirty only when the value differs from the local one.
    virtual bool SetActive(bool aActive);
    virtual bool InvalidateActive();
    // A node already kept by a group or the node manager stays under its old name there.
    virtual bool SetName(const LString& aName);
    virtual bool InvalidateTransform();
    virtual bool SetVisible(bool aVisible);
    virtual bool InvalidateVisible();
    virtual bool UpdateActive();
    // World = parent's world × local (local alone without a parent).
    virtual bool UpdateTransform();
    virtual bool UpdateVisible();

    const LString& GetName() const { return fName; }
    bool IsActive();
    bool IsActiveLocal() const { return fActiveLocal; }
    bool IsVisible();
    bool IsVisibleLocal() const { return fVisibleLocal; }
    LMatrix GetWorldMatrix();
    bool GetWorldMatrix(LMatrix& aOut);
    LMatrix GetLocalMatrix() const { return fLocalMatrix; }
    bool GetLocalMatrix(LMatrix& aOut) const;

    bool RotateX(float aRadians);
    bool RotateY(float aRadians);
    bool RotateZ(float aRadians);
    bool RotateXDeg(float aDegrees);
    bool RotateYDeg(float aDegrees);
    bool RotateZDeg(float aDegrees);
    bool Scale(float aX, float aY, float aZ);
    bool Scale(const LVector3& aScale);
    bool Translate(float aX, float aY, float aZ);
    bool Translate(const LVector3& aTranslation);

    // Not implemented: each logs "<name> NYI." and answers the zero vector.
    LVector3 GetRotationAbs();
    LVector3 GetRotationRel();
    LVector3 GetScaleAbs();
    LVector3 GetScaleRel();
    LVector3 GetTranslationAbs();
    LVector3 GetTranslationRel();

    // Stores the parent (not owned); null is refused. Adding a node to a
    // group does not set it: the caller sets both sides.
    bool SetGroup(LNodeGroup* apGroup);
    LNodeGroup* GetGroup() const { return fpGroup; }
    // Called by a group that is going away: forgets it without leaving it.
    void ForgetGroup(const LNodeGroup* apGroup);

    bool IsTransformDirty() const { return fTransformDirty; }
    bool IsActiveDirty() const { return fActiveDirty; }
    bool IsVisibleDirty() const { return fVisibleDirty; }

protected:
    LString fName;
    LMatrix fWorldMatrix;
    LMatrix fLocalMatrix;
    bool fTransformDirty;
    LNodeGroup* fpGroup;
    bool fVisible;
    bool fVisibleLocal;
    bool fVisibleDirty;
    bool fActive;
    bool fActiveLocal;
    bool fActiveDirty;
};
