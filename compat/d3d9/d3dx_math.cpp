/*
 * Builds and combines 4x4 matrices, 3-D vectors and quaternions in plain float arithmetic, with no
 * state kept between calls. The matrix makers work out their entries and hand them to SetRows; the
 * view matrix also leans on Subtract, Cross, Dot and D3DXVec3Normalize. Functions whose output has
 * the type of an input finish their sums in locals before writing, which is what lets the two be
 * the same object. Pointers are used unchecked, apart from the optional pDeterminant.
 */
#include "d3d9/d3dx_math.h"

#include <cmath>

// Each entry of the inverse sums entries of one row times minors of the opposite row pair, divided
// by the determinant. For a scaling by 2 with an x translation of 3, s0 = 4 and c5 = 2 give the
// determinant 8, so r[0][0] = 2 * 2 / 8 = 0.5, and c1 = -6 gives r[3][0] = 2 * -6 / 8 = -1.5.
D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* pOut, float* pDeterminant, const D3DXMATRIX* pM)
{
    const float(*a)[4] = pM->m;

    // 2x2 minors of the lower two rows and of the upper two rows.
    const float s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
    const float s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
    const float s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
    const float s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
    const float s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
    const float s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];

    const float c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
    const float c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
    const float c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
    const float c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
    const float c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
    const float c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];

    // Laplace expansion: each minor of the upper rows meets the lower minor over the two columns
    // it leaves out, so s0 (columns 0 and 1) pairs with c5 (columns 2 and 3).
    const float determinant = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    if (pDeterminant)
        *pDeterminant = determinant;
    // The determinant is handed out before this test, so a caller can read the 0 of a singular
    // matrix. Only an exact zero stops here; a tiny determinant goes on and gives very large
    // entries.
    if (determinant == 0.0f)
        return nullptr;
    const float inv = 1.0f / determinant;

    float r[4][4];
    r[0][0] = (a[1][1] * c5 - a[1][2] * c4 + a[1][3] * c3) * inv;
    r[0][1] = (-a[0][1] * c5 + a[0][2] * c4 - a[0][3] * c3) * inv;
    r[0][2] = (a[3][1] * s5 - a[3][2] * s4 + a[3][3] * s3) * inv;
    r[0][3] = (-a[2][1] * s5 + a[2][2] * s4 - a[2][3] * s3) * inv;

    r[1][0] = (-a[1][0] * c5 + a[1][2] * c2 - a[1][3] * c1) * inv;
    r[1][1] = (a[0][0] * c5 - a[0][2] * c2 + a[0][3] * c1) * inv;
    r[1][2] = (-a[3][0] * s5 + a[3][2] * s2 - a[3][3] * s1) * inv;
    r[1][3] = (a[2][0] * s5 - a[2][2] * s2 + a[2][3] * s1) * inv;

    r[2][0] = (a[1][0] * c4 - a[1][1] * c2 + a[1][3] * c0) * inv;
    r[2][1] = (-a[0][0] * c4 + a[0][1] * c2 - a[0][3] * c0) * inv;
    r[2][2] = (a[3][0] * s4 - a[3][1] * s2 + a[3][3] * s0) * inv;
    r[2][3] = (-a[2][0] * s4 + a[2][1] * s2 - a[2][3] * s0) * inv;

    r[3][0] = (-a[1][0] * c3 + a[1][1] * c1 - a[1][2] * c0) * inv;
    r[3][1] = (a[0][0] * c3 - a[0][1] * c1 + a[0][2] * c0) * inv;
    r[3][2] = (-a[3][0] * s3 + a[3][1] * s1 - a[3][2] * s0) * inv;
    r[3][3] = (a[2][0] * s3 - a[2][1] * s1 + a[2][2] * s0) * inv;

    // Copied only now, because a still points into pM, which may be pOut.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            pOut->m[row][column] = r[row][column];
    return pOut;
}

// Each entry is a row of pM1 times a column of pM2. With pOut the same as pM1 or pM2, writing
// straight into it would spoil entries that later sums still read.
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* pOut, const D3DXMATRIX* pM1, const D3DXMATRIX* pM2)
{
    float r[4][4];
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            r[row][column] = pM1->m[row][0] * pM2->m[0][column] + pM1->m[row][1] * pM2->m[1][column]
                             + pM1->m[row][2] * pM2->m[2][column] + pM1->m[row][3] * pM2->m[3][column];
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            pOut->m[row][column] = r[row][column];
    return pOut;
}

namespace {

// Takes the entries row by row, so the calls below are to be read in groups of four, whatever
// their line breaks.
void SetRows(D3DXMATRIX* pOut, float a11, float a12, float a13, float a14, float a21, float a22, float a23, float a24,
             float a31, float a32, float a33, float a34, float a41, float a42, float a43, float a44)
{
    pOut->_11 = a11;
    pOut->_12 = a12;
    pOut->_13 = a13;
    pOut->_14 = a14;
    pOut->_21 = a21;
    pOut->_22 = a22;
    pOut->_23 = a23;
    pOut->_24 = a24;
    pOut->_31 = a31;
    pOut->_32 = a32;
    pOut->_33 = a33;
    pOut->_34 = a34;
    pOut->_41 = a41;
    pOut->_42 = a42;
    pOut->_43 = a43;
    pOut->_44 = a44;
}

D3DXVECTOR3 Subtract(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    return D3DXVECTOR3(a.x - b.x, a.y - b.y, a.z - b.z);
}

// The order of the operands matters, as swapping them flips the sign: up (0, 1, 0) with forward
// (0, 0, 1) gives right (1, 0, 0).
D3DXVECTOR3 Cross(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    return D3DXVECTOR3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

float Dot(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

} // namespace

// The camera's axes fill the columns and the fourth row moves the eye to the origin. With the eye
// at (0, 0, -5) looking at the origin, the fourth row is (0, 0, 5, 1), so the origin lands 5 units
// in front.
D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* pOut, const D3DXVECTOR3* pEye, const D3DXVECTOR3* pAt,
                               const D3DXVECTOR3* pUp)
{
    D3DXVECTOR3 zAxis = Subtract(*pAt, *pEye);
    D3DXVec3Normalize(&zAxis, &zAxis);
    // pUp need not be at right angles to the line of sight, but must not be parallel to it: the
    // cross product would be zero, stay zero when normalised, and empty the x and y columns.
    D3DXVECTOR3 xAxis = Cross(*pUp, zAxis);
    D3DXVec3Normalize(&xAxis, &xAxis);
    // Already of unit length, since both operands are unit vectors at right angles.
    const D3DXVECTOR3 yAxis = Cross(zAxis, xAxis);
    SetRows(pOut, xAxis.x, yAxis.x, zAxis.x, 0.0f, xAxis.y, yAxis.y, zAxis.y, 0.0f, xAxis.z, yAxis.z, zAxis.z, 0.0f,
            -Dot(xAxis, *pEye), -Dot(yAxis, *pEye), -Dot(zAxis, *pEye), 1.0f);
    return pOut;
}

// w stays 1, so nothing shrinks with distance. With zn = 1 and zf = 101, z = 1 gives 0.01 - 0.01 =
// 0 and z = 101 gives 1.01 - 0.01 = 1. The size must not be zero, nor zn equal zf.
D3DXMATRIX* D3DXMatrixOrthoLH(D3DXMATRIX* pOut, float w, float h, float zn, float zf)
{
    SetRows(pOut, 2.0f / w, 0.0f, 0.0f, 0.0f, 0.0f, 2.0f / h, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f / (zf - zn), 0.0f, 0.0f,
            0.0f, zn / (zn - zf), 1.0f);
    return pOut;
}

// The 1 in the third row copies z into w, and the later division by w makes the perspective. With
// zn = 1 and zf = 101 depth is 1.01: z = 1 gives 0, and z = 101 gives (102.01 - 1.01) / 101 = 1.
D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* pOut, float fovy, float aspect, float zn, float zf)
{
    const float yScale = 1.0f / std::tan(fovy / 2.0f);
    const float xScale = yScale / aspect;
    const float depth = zf / (zf - zn);
    SetRows(pOut, xScale, 0.0f, 0.0f, 0.0f, 0.0f, yScale, 0.0f, 0.0f, 0.0f, 0.0f, depth, 1.0f, 0.0f, 0.0f,
            -zn * depth, 0.0f);
    return pOut;
}

// A positive angle turns +y toward +z.
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* pOut, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    SetRows(pOut, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, c, s, 0.0f, 0.0f, -s, c, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    return pOut;
}

// A positive angle turns +z toward +x, hence the minus sign in the first row and not the third.
D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* pOut, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    SetRows(pOut, c, 0.0f, -s, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, s, 0.0f, c, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    return pOut;
}

// A positive angle turns +x toward +y.
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* pOut, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    SetRows(pOut, c, s, 0.0f, 0.0f, -s, c, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    return pOut;
}

// A quarter turn about z, (0, 0, 0.7071, 0.7071), gives the first row (0, 1, 0), the same as
// D3DXMatrixRotationZ. Another length than 1 would bring scaling into the matrix.
D3DXMATRIX* D3DXMatrixRotationQuaternion(D3DXMATRIX* pOut, const D3DXQUATERNION* pQ)
{
    const float x = pQ->x;
    const float y = pQ->y;
    const float z = pQ->z;
    const float w = pQ->w;
    SetRows(pOut, 1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + z * w), 2.0f * (x * z - y * w), 0.0f,
            2.0f * (x * y - z * w), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z + x * w), 0.0f,
            2.0f * (x * z + y * w), 2.0f * (y * z - x * w), 1.0f - 2.0f * (x * x + y * y), 0.0f, 0.0f, 0.0f, 0.0f,
            1.0f);
    return pOut;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* pOut, float sx, float sy, float sz)
{
    SetRows(pOut, sx, 0.0f, 0.0f, 0.0f, 0.0f, sy, 0.0f, 0.0f, 0.0f, 0.0f, sz, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    return pOut;
}

D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* pOut, float x, float y, float z)
{
    SetRows(pOut, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, x, y, z, 1.0f);
    return pOut;
}

D3DXQUATERNION* D3DXQuaternionRotationMatrix(D3DXQUATERNION* pOut, const D3DXMATRIX* pM)
{
    // Solve from the largest of w, x, y, z so the square root never sees a
    // small or negative argument.
    const float trace = pM->_11 + pM->_22 + pM->_33;
    D3DXQUATERNION q;
    if (trace > 0.0f)
    {
        // For a pure rotation trace + 1 is 4w², so s is 4w, and each difference of mirrored
        // entries is 4w times one component. The identity has trace 3, s = 4 and w = 1.
        const float s = 2.0f * std::sqrt(trace + 1.0f);
        q.w = 0.25f * s;
        q.x = (pM->_23 - pM->_32) / s;
        q.y = (pM->_31 - pM->_13) / s;
        q.z = (pM->_12 - pM->_21) / s;
    }
    else if (pM->_11 > pM->_22 && pM->_11 > pM->_33)
    {
        // Here s is 4x. A half turn about x has the diagonal (1, -1, -1), so s = 4, x = 1 and w =
        // 0, a case where dividing by w would fail.
        const float s = 2.0f * std::sqrt(1.0f + pM->_11 - pM->_22 - pM->_33);
        q.w = (pM->_23 - pM->_32) / s;
        q.x = 0.25f * s;
        q.y = (pM->_12 + pM->_21) / s;
        q.z = (pM->_13 + pM->_31) / s;
    }
    else if (pM->_22 > pM->_33)
    {
        const float s = 2.0f * std::sqrt(1.0f + pM->_22 - pM->_11 - pM->_33);
        q.w = (pM->_31 - pM->_13) / s;
        q.x = (pM->_12 + pM->_21) / s;
        q.y = 0.25f * s;
        q.z = (pM->_23 + pM->_32) / s;
    }
    else
    {
        const float s = 2.0f * std::sqrt(1.0f + pM->_33 - pM->_11 - pM->_22);
        q.w = (pM->_12 - pM->_21) / s;
        q.x = (pM->_13 + pM->_31) / s;
        q.y = (pM->_23 + pM->_32) / s;
        q.z = 0.25f * s;
    }
    *pOut = q;
    return pOut;
}

// The weights follow the sine of the angle, so equal steps of t turn by equal angles. From no
// rotation to a quarter turn about z, t = 0.5 gives both weights 0.541 and the result (0, 0,
// 0.383, 0.924), an eighth turn. t is not clamped.
D3DXQUATERNION* D3DXQuaternionSlerp(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ1, const D3DXQUATERNION* pQ2,
                                    float t)
{
    float cosine = pQ1->x * pQ2->x + pQ1->y * pQ2->y + pQ1->z * pQ2->z + pQ1->w * pQ2->w;
    // q and -q are the same rotation: go the shorter way round.
    float sign = 1.0f;
    if (cosine < 0.0f)
    {
        cosine = -cosine;
        sign = -1.0f;
    }
    float weight1 = 1.0f - t;
    float weight2 = t;
    // Nearly equal rotations: the sine below would vanish, and the linear
    // blend is as good.
    if (1.0f - cosine > 0.001f)
    {
        // The test above also keeps cosine below 0.999, so rounding past 1 cannot reach acos.
        const float angle = std::acos(cosine);
        const float sine = std::sin(angle);
        weight1 = std::sin((1.0f - t) * angle) / sine;
        weight2 = std::sin(t * angle) / sine;
    }
    // Only the second weight takes the sign, so t = 0 still gives pQ1 itself.
    weight2 *= sign;
    D3DXQUATERNION q;
    q.x = weight1 * pQ1->x + weight2 * pQ2->x;
    q.y = weight1 * pQ1->y + weight2 * pQ2->y;
    q.z = weight1 * pQ1->z + weight2 * pQ2->z;
    q.w = weight1 * pQ1->w + weight2 * pQ2->w;
    *pOut = q;
    return pOut;
}

// With a matrix whose fourth column is (0, 0, 0, 1) w is 1 and the division changes nothing; with
// a perspective matrix w must not be 0.
D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV, const D3DXMATRIX* pM)
{
    const float x = pV->x * pM->_11 + pV->y * pM->_21 + pV->z * pM->_31 + pM->_41;
    const float y = pV->x * pM->_12 + pV->y * pM->_22 + pV->z * pM->_32 + pM->_42;
    const float z = pV->x * pM->_13 + pV->y * pM->_23 + pV->z * pM->_33 + pM->_43;
    const float w = pV->x * pM->_14 + pV->y * pM->_24 + pV->z * pM->_34 + pM->_44;
    pOut->x = x / w;
    pOut->y = y / w;
    pOut->z = z / w;
    return pOut;
}

// The result is not normalised, so a scaling in pM changes its length.
D3DXVECTOR3* D3DXVec3TransformNormal(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV, const D3DXMATRIX* pM)
{
    const float x = pV->x * pM->_11 + pV->y * pM->_21 + pV->z * pM->_31;
    const float y = pV->x * pM->_12 + pV->y * pM->_22 + pV->z * pM->_32;
    const float z = pV->x * pM->_13 + pV->y * pM->_23 + pV->z * pM->_33;
    pOut->x = x;
    pOut->y = y;
    pOut->z = z;
    return pOut;
}

D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV)
{
    const float length = std::sqrt(pV->x * pV->x + pV->y * pV->y + pV->z * pV->z);
    // Without this test a zero vector would divide 0 by 0 and spread NaN into whatever is built
    // from it.
    if (length == 0.0f)
    {
        pOut->x = pOut->y = pOut->z = 0.0f;
        return pOut;
    }
    const float x = pV->x / length;
    const float y = pV->y / length;
    const float z = pV->z / length;
    pOut->x = x;
    pOut->y = y;
    pOut->z = z;
    return pOut;
}
