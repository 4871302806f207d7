// LIMatrixUtil: the service through which the whole system computes with
// matrices and quaternions (identity, inverse, products, view and projection
// matrices, rotations, quaternion conversion and interpolation, transforming
// points and directions). Conventions every caller relies on: row vectors,
// translation in the fourth row, left-handed view and projection matrices,
// angles in radians, quaternions as LVector4 with w the scalar part.
//
// The service is reached through the free functions below, which share one
// cached instance; every output may alias an input, and every operation
// answers its output pointer (Inverse answers null for a singular matrix).
#pragma once

#include "object/LIObject.h"

class LMatrix;
class LVector3;
class LVector4;

class LIMatrixUtil : public LIObject
{
public:
    // The one instance, made on first use by the creator "matrixutil" and
    // handed to the cleaner. Null when it cannot be made (logged as
    // "LIMatrixUtil creation failure."); the next call tries again. After
    // the cleaner deleted it, the next call makes a new one.
    static LIMatrixUtil* Get();

    // Forgets the instance, so that no caller reaches it after deletion.
    ~LIMatrixUtil() override;

    virtual LMatrix* Identity(LMatrix* apOut) = 0;
    virtual LMatrix* Inverse(LMatrix* apOut, const LMatrix* apIn) = 0;
    virtual LMatrix* LookAt(LMatrix* apOut, const LVector3* apEye, const LVector3* apAt, const LVector3* apUp) = 0;
    // (point, 1) · matrix, divided by the resulting w.
    virtual LVector3* TransformCoord(LVector3* apOut, const LMatrix* apMatrix, const LVector3* apPoint) = 0;
    // apOut = apA · apB: apA is applied first.
    virtual LMatrix* Multiply(LMatrix* apOut, const LMatrix* apA, const LMatrix* apB) = 0;
    // (direction, 0) · matrix: no translation.
    virtual LVector3* TransformNormal(LVector3* apOut, const LMatrix* apMatrix, const LVector3* apDirection) = 0;
    virtual LVector3* Normalize(LVector3* apOut, const LVector3* apVector) = 0;
    virtual LMatrix* Ortho(LMatrix* apOut, float aWidth, float aHeight, float aNear, float aFar) = 0;
    // aFieldOfView is vertical, aAspect is width / height.
    virtual LMatrix* Perspective(LMatrix* apOut, float aFieldOfView, float aAspect, float aNear, float aFar) = 0;
    virtual LMatrix* RotationX(LMatrix* apOut, float aAngle) = 0;
    virtual LMatrix* RotationY(LMatrix* apOut, float aAngle) = 0;
    virtual LMatrix* RotationZ(LMatrix* apOut, float aAngle) = 0;
    virtual LMatrix* RotationQuaternion(LMatrix* apOut, const LVector4* apQuaternion) = 0;
    // apQ1 at aT = 0, apQ2 at aT = 1.
    virtual LVector4* QuaternionSlerp(LVector4* apOut, const LVector4* apQ1, const LVector4* apQ2, float aT) = 0;
    virtual LVector4* QuaternionFromMatrix(LVector4* apOut, const LMatrix* apMatrix) = 0;
    // The same matrix as RotationQuaternion.
    virtual LMatrix* MatrixFromQuaternion(LMatrix* apOut, const LVector4* apQuaternion) = 0;
    virtual LMatrix* Scaling(LMatrix* apOut, float aX, float aY, float aZ) = 0;
    virtual LVector3* TransformCoord(LVector3* apOut, const LVector3* apPoint, const LMatrix* apMatrix) = 0;
    virtual LVector3* TransformNormal(LVector3* apOut, const LVector3* apDirection, const LMatrix* apMatrix) = 0;
    virtual LMatrix* Translation(LMatrix* apOut, float aX, float aY, float aZ) = 0;
};

// The free functions: each forwards to the named operation of the service
// and answers its result, or null when the service cannot be made.
LIMatrixUtil* GetMatrixUtil();
LMatrix* MatrixIdentity(LMatrix* apOut);
LMatrix* MatrixInverse(LMatrix* apOut, const LMatrix* apIn);
LMatrix* MatrixLookAt(LMatrix* apOut, const LVector3* apEye, const LVector3* apAt, const LVector3* apUp);
LMatrix* MatrixMultiply(LMatrix* apOut, const LMatrix* apA, const LMatrix* apB);
LVector3* MatrixTransformCoord(LVector3* apOut, const LMatrix* apMatrix, const LVector3* apPoint);
LVector3* MatrixTransformNormal(LVector3* apOut, const LMatrix* apMatrix, const LVector3* apDirection);
// The same functions under the names the 3-D scene uses.
LVector3* Vec3TransformCoord(LVector3* apOut, const LMatrix* apMatrix, const LVector3* apPoint);
LVector3* Vec3TransformNormal(LVector3* apOut, const LMatrix* apMatrix, const LVector3* apDirection);
LMatrix* MatrixOrtho(LMatrix* apOut, float aWidth, float aHeight, float aNear, float aFar);
LMatrix* MatrixPerspective(LMatrix* apOut, float aFieldOfView, float aAspect, float aNear, float aFar);
LMatrix* MatrixRotationX(LMatrix* apOut, float aAngle);
LMatrix* MatrixRotationY(LMatrix* apOut, float aAngle);
LMatrix* MatrixRotationZ(LMatrix* apOut, float aAngle);
LMatrix* MatrixRotationQuaternion(LMatrix* apOut, const LVector4* apQuaternion);
LVector4* QuaternionSlerp(LVector4* apOut, const LVector4* apQ1, const LVector4* apQ2, float aT);
LVector4* QuaternionFromMatrix(LVector4* apOut, const LMatrix* apMatrix);
LMatrix* MatrixFromQuaternion(LMatrix* apOut, const LVector4* apQuaternion);
LMatrix* MatrixScaling(LMatrix* apOut, float aX, float aY, float aZ);
LMatrix* MatrixTranslation(LMatrix* apOut, float aX, float aY, float aZ);
