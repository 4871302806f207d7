// LMatrixUtilDX9: the matrix utility over the platform's D3DX math library.
// LMatrix, LVector3 and LVector4 share the layouts of the library's matrix,
// vector and quaternion types, so arguments pass through unconverted. It
// holds no state.
#pragma once

#include "LIMatrixUtil.h"

class LMatrixUtilDX9 : public LIMatrixUtil
{
public:
    // "[LMatrixUtilDX9 <address>]".
    LString ToString() const override;
    // Nothing to prepare: true whatever the argument, and safe to repeat.
    bool Initialize(void* apArgument) override;

    LMatrix* Identity(LMatrix* apOut) override;
    LMatrix* Inverse(LMatrix* apOut, const LMatrix* apIn) override;
    LMatrix* LookAt(LMatrix* apOut, const LVector3* apEye, const LVector3* apAt, const LVector3* apUp) override;
    LVector3* TransformCoord(LVector3* apOut, const LMatrix* apMatrix, const LVector3* apPoint) override;
    LMatrix* Multiply(LMatrix* apOut, const LMatrix* apA, const LMatrix* apB) override;
    LVector3* TransformNormal(LVector3* apOut, const LMatrix* apMatrix, const LVector3* apDirection) override;
    LVector3* Normalize(LVector3* apOut, const LVector3* apVector) override;
    LMatrix* Ortho(LMatrix* apOut, float aWidth, float aHeight, float aNear, float aFar) override;
    LMatrix* Perspective(LMatrix* apOut, float aFieldOfView, float aAspect, float aNear, float aFar) override;
    LMatrix* RotationX(LMatrix* apOut, float aAngle) override;
    LMatrix* RotationY(LMatrix* apOut, float aAngle) override;
    LMatrix* RotationZ(LMatrix* apOut, float aAngle) override;
    LMatrix* RotationQuaternion(LMatrix* apOut, const LVector4* apQuaternion) override;
    LVector4* QuaternionSlerp(LVector4* apOut, const LVector4* apQ1, const LVector4* apQ2, float aT) override;
    LVector4* QuaternionFromMatrix(LVector4* apOut, const LMatrix* apMatrix) override;
    LMatrix* MatrixFromQuaternion(LMatrix* apOut, const LVector4* apQuaternion) override;
    LMatrix* Scaling(LMatrix* apOut, float aX, float aY, float aZ) override;
    LVector3* TransformCoord(LVector3* apOut, const LVector3* apPoint, const LMatrix* apMatrix) override;
    LVector3* TransformNormal(LVector3* apOut, const LVector3* apDirection, const LMatrix* apMatrix) override;
    LMatrix* Translation(LMatrix* apOut, float aX, float aY, float aZ) override;
};
