// LCamera: a view (left-handed look-at) and a perspective projection handed
// to the rasterizer by Apply. The view is rebuilt whenever position, target
// or up changes, the projection whenever aspect, field of view or planes do.
// A new camera looks from (0, 0, -10) at the origin, up (0, 1, 0), aspect
// 4/3, vertical field of view 0.785, planes 0.05 and 10000.
#pragma once

#include "LMatrix.h"
#include "LVector3.h"
#include "container/LString.h"
#include "object/LBase.h"

class LIRasterizer;

class LCamera : public LBase
{
public:
    LCamera();
    ~LCamera() override;
    LCamera(const LCamera&) = delete;
    LCamera& operator=(const LCamera&) = delete;

    LString ToString() const override;
    // Sets the world matrix, the projection and the view, in that order;
    // true when all three succeeded (false without a rasterizer).
    virtual bool Apply();
    virtual bool SetPosition(float aX, float aY, float aZ);
    virtual bool SetTarget(float aX, float aY, float aZ);
    bool SetUp(float aX, float aY, float aZ);
    bool SetAspect(float aAspect);
    // Vertical field of view in radians and the two planes, at the present aspect.
    bool SetProjection(float aFieldOfView, float aNear, float aFar);
    // The vertical field of view becomes 2 atan(tan(horizontal / 2) / aspect).
    bool SetHorizontalFov(float aFieldOfView, float aNear, float aFar);

    const LString& GetName() const { return fName; }
    void SetName(const LString& aName) { fName = aName; }
    const LMatrix& GetView() const { return fView; }
    const LMatrix& GetProjection() const { return fProjection; }
    const LMatrix& GetWorld() const { return fWorld; }
    const LVector3& GetPosition() const { return fPosition; }
    const LVector3& GetTarget() const { return fTarget; }
    const LVector3& GetUp() const { return fUp; }
    float GetAspect() const { return fAspect; }
    float GetFieldOfView() const { return fFieldOfView; }
    float GetNear() const { return fNear; }
    float GetFar() const { return fFar; }

private:
    void BuildView();
    void BuildProjection();

    LString fName;
    LMatrix fView;
    LMatrix fProjection;
    LMatrix fWorld;
    LVector3 fPosition;
    LVector3 fTarget;
    LVector3 fUp;
    float fAspect;
    float fFieldOfView;
    float fNear;
    float fFar;
    LIRasterizer* fpRasterizer;
};
