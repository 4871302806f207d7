/*
 * Gives the program plain functions for matrix and quaternion work while the arithmetic stays
 * behind a replaceable service. A call goes from the free function through GetMatrixUtil to
 * LIMatrixUtil::Get, which creates the service on first use, and then to the virtual operation.
 * All of them share the one cached pointer, which the destructor clears. When no service is
 * available, a free function returns null and leaves its output unwritten.
 */
#include "LIMatrixUtil.h"

#include "container/LString.h"
#include "stdlib/LLog.h"
#include "stdlib/LServiceAccessor.h"

namespace {

// The one instance. The free functions use it as their cache too, so that
// the destructor's reset reaches them and they never call a deleted service.
LIMatrixUtil* spInstance = nullptr;

} // namespace

LIMatrixUtil* LIMatrixUtil::Get()
{
    if (spInstance)
        return spInstance;
    // The cast gives null both when no object was created and when the object is not an
    // LIMatrixUtil, so one test covers both cases.
    LIMatrixUtil* util = dynamic_cast<LIMatrixUtil*>(LCreateService(u"matrixutil", true));
    if (!util)
    {
        LERROR(u"LIMatrixUtil creation failure.");
        return nullptr;
    }
    // Stored only after success, so a failure is not remembered.
    spInstance = util;
    return spInstance;
}

LIMatrixUtil::~LIMatrixUtil()
{
    // The comparison matters when an instance other than the cached one is destroyed: the cache
    // must then keep pointing at the live service.
    if (spInstance == this)
        spInstance = nullptr;
}

LIMatrixUtil* GetMatrixUtil()
{
    return LIMatrixUtil::Get();
}

LMatrix* MatrixIdentity(LMatrix* apOut)
{
    LIMatrixUtil* util = GetMatrixUtil();
    return util ? util->Identity(apOut) : nullptr;
}

// Null has two meanings here, a singular matrix or no service, so callers must test the result
// before using apOut.
LMatrix* MatrixInverse(LMatrix* apOut, const LMatrix* apIn)
{
    LIMatrixUtil* util = GetMatrixUtil();
    return util ? util->Inverse(apOut, apIn) : nullptr;
}

LMatrix* MatrixLookAt(LMatrix* apOut, const LVector3* apEye, const LVector3* apAt, const LVector3* apUp)
{
    LIMatrixUtil* util = GetMatrixUtil();
    return util ? util->LookAt(apOut, apEye, apAt, apUp) : nullptr;
}

// Order matters: to scale an object and then move it, pass the scaling as apA and the translation
// as apB.
LMatrix* MatrixMultiply(LMatrix* apOut, const LMatrix* apA, const LMatrix* apB)
{
    LIMatrixUtil* util = GetMatrixUtil();
    return util ? util->Multiply(apOut, apA, apB) : nullptr;
}

// The service has two TransformCoord overloads that differ only in argument order; passing the
// matrix before the point selects the first one. MatrixTransformNormal follows the same order.
LVector3* MatrixTransformCoord(LVector3* apOut, const LMatrix* apMatrix, const LVector3* apPoint)
{
    LIMatrixUtil* util = GetMatrixUtil();
    return util ? util->TransformCoord(apOut, apMatrix, apPoint) : nullptr;
}

LVector3* MatrixTransformNormal(LVector3* apOut, const LMatrix* apMatrix, const LVector3* apDirection)
{
    LIMatrixUtil* util = GetMatrixUtil();
    return util ? util->TransformNormal(apOut, apMatrix, apDirection) : nullptr;
}

// Goes through the Matrix function rather than the service, so both names keep using the same
// overload.
LVector3* Vec3TransformCoord(LVector3* apOut, const LMatrix* apMatrix, const LVector3* apPoint)
{
    return MatrixTransformCoord(apOut, apMatrix, apPoint);
}

LVector3* Vec3TransformNormal(LVector3* apOut, const LMatrix* apMatrix, const LVector3* apDirection)
{
    return MatrixTransformNormal(apOut, apMatrix, apDirection);
}

LMatrix* MatrixOrtho(LMatrix* apOut, float aWidth, float aHeight, float aNear, float aFar)
{
    LIMatrixUtil* util = GetMatrixUtil();
    return util ? util->Ortho(apOut, aWidth, aHeight, aNear, aFar) : nullptr;
}

LMatrix* MatrixPerspective(LMatrix* apOut, float aFieldOfView, float aAspect, float aNear, float aFar)
{
    LIMatrixUtil* util = GetMatrixUtil();
    return util ? util->Perspective(apOut, aFieldOfView, aAspect, aNear, aFar) : nullptr;
}

LMatrix* MatrixRotationX(LMatrix* apOut, float aAngle)
{
    LIMatrixUtil* util = GetMatrixUtil();
    return util ? util->RotationX(apOut, aAngle) : nullptr;
}

LMatrix* MatrixRotationY(LMatrix* apOut, float aAngle)
{
    LIMatrixUtil* util = GetMatrixUtil();
    return util ? util->RotationY(apOut, aAngle) : nullptr;
}

// The angle is in radians, so a quarter turn is about 1.5708, not 90.
LMatrix* MatrixRotationZ(LMatrix* apOut, float aAngle)
{
    LIMatrixUtil* util = GetMatrixUtil();
    return util ? util->RotationZ(apOut, aAngle) : nullptr;
}

LMatrix* MatrixRotationQuaternion(LMatrix* apOut, const LVector4* apQuaternion)
{
    LIMatrixUtil* util = GetMatrixUtil();
    return util ? util->RotationQuaternion(apOut, apQuaternion) : nullptr;
}

LVector4* QuaternionSlerp(LVector4* apOut, const LVector4* apQ1, const LVector4* apQ2, float aT)
{
    LIMatrixUtil* util = GetMatrixUtil();
    return util ? util->QuaternionSlerp(apOut, apQ1, apQ2, aT) : nullptr;
}

LVector4* QuaternionFromMatrix(LVector4* apOut, const LMatrix* apMatrix)
{
    LIMatrixUtil* util = GetMatrixUtil();
    return util ? util->QuaternionFromMatrix(apOut, apMatrix) : nullptr;
}

// Calls its own virtual operation, not RotationQuaternion, so an implementation must keep the two
// in agreement.
LMatrix* MatrixFromQuaternion(LMatrix* apOut, const LVector4* apQuaternion)
{
    LIMatrixUtil* util = GetMatrixUtil();
    return util ? util->MatrixFromQuaternion(apOut, apQuaternion) : nullptr;
}

LMatrix* MatrixScaling(LMatrix* apOut, float aX, float aY, float aZ)
{
    LIMatrixUtil* util = GetMatrixUtil();
    return util ? util->Scaling(apOut, aX, aY, aZ) : nullptr;
}

// The offsets land in the fourth row. With (10, 0, 0), MatrixTransformCoord therefore takes the
// point (1, 2, 3) to (11, 2, 3), while MatrixTransformNormal leaves the direction (1, 2, 3) as it
// is.
LMatrix* MatrixTranslation(LMatrix* apOut, float aX, float aY, float aZ)
{
    LIMatrixUtil* util = GetMatrixUtil();
    return util ? util->Translation(apOut, aX, aY, aZ) : nullptr;
}
