/*
 * Keeps a view and a projection matrix in step with the values they are built from: a setter
 * stores its values and rebuilds the matrix that depends on them, so Apply just hands over
 * finished matrices. The rasterizer is looked up once, when the camera is made.
 */
#include "Render/LCamera.h"

#include "Render/LIRasterizer.h"

#include <cmath>

LCamera::LCamera()
    : fPosition(0.0f, 0.0f, -10.0f),
      fTarget(0.0f, 0.0f, 0.0f),
      fUp(0.0f, 1.0f, 0.0f),
      fAspect(4.0f / 3.0f),
      fFieldOfView(0.785f),
      fNear(0.05f),
      fFar(10000.0f),
      fpRasterizer(LIRasterizer::Get())
{
    MatrixIdentity(&fWorld);
    BuildView();
    BuildProjection();
}

LCamera::~LCamera()
{
    fpRasterizer = nullptr;
}

LString LCamera::ToString() const
{
    return FormatDump("LCamera", this);
}

bool LCamera::Apply()
{
    if (fpRasterizer == nullptr)
        return false;
    bool ok = fpRasterizer->SetTransform(LTS_WORLD, fWorld);
    // The call stands before && ok, so a failed transform does not stop the later ones.
    ok = fpRasterizer->SetTransform(LTS_PROJECTION, fProjection) && ok;
    ok = fpRasterizer->SetTransform(LTS_VIEW, fView) && ok;
    return ok;
}

bool LCamera::SetPosition(float aX, float aY, float aZ)
{
    fPosition = LVector3(aX, aY, aZ);
    BuildView();
    return true;
}

bool LCamera::SetTarget(float aX, float aY, float aZ)
{
    fTarget = LVector3(aX, aY, aZ);
    BuildView();
    return true;
}

bool LCamera::SetUp(float aX, float aY, float aZ)
{
    fUp = LVector3(aX, aY, aZ);
    BuildView();
    return true;
}

bool LCamera::SetAspect(float aAspect)
{
    fAspect = aAspect;
    BuildProjection();
    return true;
}

bool LCamera::SetProjection(float aFieldOfView, float aNear, float aFar)
{
    fFieldOfView = aFieldOfView;
    fNear = aNear;
    fFar = aFar;
    BuildProjection();
    return true;
}

bool LCamera::SetHorizontalFov(float aFieldOfView, float aNear, float aFar)
{
    // Horizontal 1.571 at aspect 4/3: tan(0.785) is 1, atan(0.75) is 0.6435, vertical is 1.287. A
    // later SetAspect keeps this vertical angle.
    const float vertical = 2.0f * std::atan(std::tan(aFieldOfView / 2.0f) / fAspect);
    return SetProjection(vertical, aNear, aFar);
}

void LCamera::BuildView()
{
    MatrixLookAt(&fView, &fPosition, &fTarget, &fUp);
}

void LCamera::BuildProjection()
{
    MatrixPerspective(&fProjection, fFieldOfView, fAspect, fNear, fFar);
}
