/*
 * Builds a matrix from sixteen values and streams its elements as floats in row order, so Write
 * and Read must keep the same loop order to match.
 */
#include "LMatrix.h"
#include "stdlib/LIStream.h"

LMatrix::LMatrix(float a11, float a12, float a13, float a14, float a21, float a22, float a23, float a24, float a31,
                 float a32, float a33, float a34, float a41, float a42, float a43, float a44)
    : m11(a11), m12(a12), m13(a13), m14(a14), m21(a21), m22(a22), m23(a23), m24(a24), m31(a31), m32(a32),
      m33(a33), m34(a34), m41(a41), m42(a42), m43(a43), m44(a44)
{
}

bool LMatrix::Read(LIStream& aStream)
{
    // Every element is read even after a failure.
    bool ok = true;
    // The stream call stands left of && so that an earlier failure in ok cannot short-circuit it.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            ok = aStream.ReadFloat(m[row][column]) && ok;
    return ok;
}

bool LMatrix::Write(LIStream& aStream) const
{
    bool ok = true;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            ok = aStream.WriteFloat(m[row][column]) && ok;
    return ok;
}
