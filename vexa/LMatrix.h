// LMatrix: the 4 x 4 transformation matrix of the whole system, sixteen
// single-precision floats row by row in Direct3D's element layout, so it is
// handed to the device as it is. Row vectors: a point is the row (x, y, z, 1)
// times the matrix, a · b applies a first, translation lies in m41..m43.
// The type only stores the numbers; the computations are the free functions
// of LIMatrixUtil.h, included here for every user of matrices.
#pragma once

class LIStream;

class LMatrix
{
public:
    union
    {
        struct
        {
            float m11, m12, m13, m14;
            float m21, m22, m23, m24;
            float m31, m32, m33, m34;
            float m41, m42, m43, m44;
        };
        // Row r, column c at m[r - 1][c - 1]; the same sixteen floats.
        float m[4][4];
    };

    // The elements are left unset: every user assigns them, usually with
    // MatrixIdentity.
    LMatrix() {}
    // The sixteen values in memory order, m11 first, m44 last.
    LMatrix(float a11, float a12, float a13, float a14, float a21, float a22, float a23, float a24, float a31,
            float a32, float a33, float a34, float a41, float a42, float a43, float a44);

    // The sixteen elements in memory order as 4-byte floats. Every element
    // is transferred even after a failure; true only when all succeed.
    bool Read(LIStream& aStream);
    bool Write(LIStream& aStream) const;
};

// a · b (a applied first) written out here rather than through the matrix
// service: the frame-tree walks and skinning multiply many matrices a frame.
// aOut may be aA or aB.
inline void MultiplyRows(LMatrix& aOut, const LMatrix& aA, const LMatrix& aB)
{
    LMatrix result;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            result.m[r][c] = aA.m[r][0] * aB.m[0][c] + aA.m[r][1] * aB.m[1][c] + aA.m[r][2] * aB.m[2][c] +
                             aA.m[r][3] * aB.m[3][c];
    aOut = result;
}

#include "LIMatrixUtil.h"
