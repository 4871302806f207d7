/*
 * Carries out matrix, vector and quaternion operations by passing the engine's own objects to
 * D3DX, which writes the result into the caller's output. Each library call goes through the
 * Native casts, which rest on the layout checks below, and through Back, which turns the library's
 * answer into the caller's pointer or null. Identity alone is computed here. Vectors are rows
 * standing left of the matrix, so in a product the left matrix acts first. Nothing is kept between
 * calls, so they need no order.
 */
#include "Math/LMatrixUtilDX9.h"

#include "LMatrix.h"
#include "LVector3.h"
#include "LVector4.h"
#include "container/LString.h"

#include "d3d9/d3dx_math.h"

#include <type_traits>

// The engine's value types are handed to the library as its own types.
static_assert(sizeof(LMatrix) == sizeof(D3DXMATRIX), "LMatrix must have the D3DX matrix layout");
static_assert(sizeof(LVector3) == sizeof(D3DXVECTOR3), "LVector3 must have the D3DX vector layout");
// Equal size does not prove equal member order: x, y, z, w must also stay declared in that order,
// since the library takes the fourth float as the scalar part.
static_assert(sizeof(LVector4) == sizeof(D3DXQUATERNION), "LVector4 must have the D3DX quaternion layout");
static_assert(std::is_standard_layout<LMatrix>::value && std::is_standard_layout<LVector3>::value
                  && std::is_standard_layout<LVector4>::value,
              "math value types must be plain layouts");

namespace {

D3DXMATRIX* Native(LMatrix* apMatrix)
{
    return reinterpret_cast<D3DXMATRIX*>(apMatrix);
}

const D3DXMATRIX* Native(const LMatrix* apMatrix)
{
    return reinterpret_cast<const D3DXMATRIX*>(apMatrix);
}

D3DXVECTOR3* Native(LVector3* apVector)
{
    return reinterpret_cast<D3DXVECTOR3*>(apVector);
}

const D3DXVECTOR3* Native(const LVector3* apVector)
{
    return reinterpret_cast<const D3DXVECTOR3*>(apVector);
}

D3DXQUATERNION* Native(LVector4* apQuaternion)
{
    return reinterpret_cast<D3DXQUATERNION*>(apQuaternion);
}

const D3DXQUATERNION* Native(const LVector4* apQuaternion)
{
    return reinterpret_cast<const D3DXQUATERNION*>(apQuaternion);
}

// The library answers its output pointer, which is the caller's own.
template <class Engine, class Library> Engine* Back(Library* apResult, Engine* apOut)
{
    // Null means the library reported failure, as D3DXMatrixInverse does for a matrix without an
    // inverse, so callers of Inverse must test the answer before using apOut.
    return apResult ? apOut : nullptr;
}

} // namespace

LString LMatrixUtilDX9::ToString() const
{
    return FormatDump("LMatrixUtilDX9", this);
}

bool LMatrixUtilDX9::Initialize(void*)
{
    return true;
}

LMatrix* LMatrixUtilDX9::Identity(LMatrix* apOut)
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            apOut->m[row][column] = row == column ? 1.0f : 0.0f;
    return apOut;
}

LMatrix* LMatrixUtilDX9::Inverse(LMatrix* apOut, const LMatrix* apIn)
{
    return Back(D3DXMatrixInverse(Native(apOut), nullptr, Native(apIn)), apOut);
}

// Left-handed view matrix: the eye moves to the origin and the view direction becomes +z. apAt
// must differ from apEye, and apUp must not be parallel to the view direction.
LMatrix* LMatrixUtilDX9::LookAt(LMatrix* apOut, const LVector3* apEye, const LVector3* apAt, const LVector3* apUp)
{
    const D3DXVECTOR3 eye(apEye->x, apEye->y, apEye->z);
    const D3DXVECTOR3 at(apAt->x, apAt->y, apAt->z);
    const D3DXVECTOR3 up(apUp->x, apUp->y, apUp->z);
    return Back(D3DXMatrixLookAtLH(Native(apOut), &eye, &at, &up), apOut);
}

// Takes the point with w = 1 and divides the result by its w, so translation counts and a
// projection matrix gives projected coordinates.
LVector3* LMatrixUtilDX9::TransformCoord(LVector3* apOut, const LMatrix* apMatrix, const LVector3* apPoint)
{
    return Back(D3DXVec3TransformCoord(Native(apOut), Native(apPoint), Native(apMatrix)), apOut);
}

// apA acts first: with a scaling by 2 as apA and a translation by (10, 0, 0) as apB, the point (1,
// 0, 0) ends at (12, 0, 0).
LMatrix* LMatrixUtilDX9::Multiply(LMatrix* apOut, const LMatrix* apA, const LMatrix* apB)
{
    return Back(D3DXMatrixMultiply(Native(apOut), Native(apA), Native(apB)), apOut);
}

// Takes the direction with w = 0, so translation has no effect, while scaling still changes the
// length.
LVector3* LMatrixUtilDX9::TransformNormal(LVector3* apOut, const LMatrix* apMatrix, const LVector3* apDirection)
{
    return Back(D3DXVec3TransformNormal(Native(apOut), Native(apDirection), Native(apMatrix)), apOut);
}

LVector3* LMatrixUtilDX9::Normalize(LVector3* apOut, const LVector3* apVector)
{
    return Back(D3DXVec3Normalize(Native(apOut), Native(apVector)), apOut);
}

LMatrix* LMatrixUtilDX9::Ortho(LMatrix* apOut, float aWidth, float aHeight, float aNear, float aFar)
{
    return Back(D3DXMatrixOrthoLH(Native(apOut), aWidth, aHeight, aNear, aFar), apOut);
}

// aFieldOfView is the vertical angle in radians and aAspect is width over height; depths from
// aNear to aFar map to 0 to 1.
LMatrix* LMatrixUtilDX9::Perspective(LMatrix* apOut, float aFieldOfView, float aAspect, float aNear, float aFar)
{
    return Back(D3DXMatrixPerspectiveFovLH(Native(apOut), aFieldOfView, aAspect, aNear, aFar), apOut);
}

LMatrix* LMatrixUtilDX9::RotationX(LMatrix* apOut, float aAngle)
{
    return Back(D3DXMatrixRotationX(Native(apOut), aAngle), apOut);
}

LMatrix* LMatrixUtilDX9::RotationY(LMatrix* apOut, float aAngle)
{
    return Back(D3DXMatrixRotationY(Native(apOut), aAngle), apOut);
}

// The angle is in radians; a quarter turn takes (1, 0, 0) to (0, 1, 0).
LMatrix* LMatrixUtilDX9::RotationZ(LMatrix* apOut, float aAngle)
{
    return Back(D3DXMatrixRotationZ(Native(apOut), aAngle), apOut);
}

LMatrix* LMatrixUtilDX9::RotationQuaternion(LMatrix* apOut, const LVector4* apQuaternion)
{
    return Back(D3DXMatrixRotationQuaternion(Native(apOut), Native(apQuaternion)), apOut);
}

LVector4* LMatrixUtilDX9::QuaternionSlerp(LVector4* apOut, const LVector4* apQ1, const LVector4* apQ2, float aT)
{
    return Back(D3DXQuaternionSlerp(Native(apOut), Native(apQ1), Native(apQ2), aT), apOut);
}

LVector4* LMatrixUtilDX9::QuaternionFromMatrix(LVector4* apOut, const LMatrix* apMatrix)
{
    return Back(D3DXQuaternionRotationMatrix(Native(apOut), Native(apMatrix)), apOut);
}

LMatrix* LMatrixUtilDX9::MatrixFromQuaternion(LMatrix* apOut, const LVector4* apQuaternion)
{
    return Back(D3DXMatrixRotationQuaternion(Native(apOut), Native(apQuaternion)), apOut);
}

LMatrix* LMatrixUtilDX9::Scaling(LMatrix* apOut, float aX, float aY, float aZ)
{
    return Back(D3DXMatrixScaling(Native(apOut), aX, aY, aZ), apOut);
}

LVector3* LMatrixUtilDX9::TransformCoord(LVector3* apOut, const LVector3* apPoint, const LMatrix* apMatrix)
{
    return Back(D3DXVec3TransformCoord(Native(apOut), Native(apPoint), Native(apMatrix)), apOut);
}

LVector3* LMatrixUtilDX9::TransformNormal(LVector3* apOut, const LVector3* apDirection, const LMatrix* apMatrix)
{
    return Back(D3DXVec3TransformNormal(Native(apOut), Native(apDirection), Native(apMatrix)), apOut);
}

LMatrix* LMatrixUtilDX9::Translation(LMatrix* apOut, float aX, float aY, float aZ)
{
    return Back(D3DXMatrixTranslation(Native(apOut), aX, aY, aZ), apOut);
}
