// The D3DX math functions under Direct3D's conventions: row vectors,
// left-handed, quaternions with w the scalar part.
#include "d3d9/d3dx_math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace VEXA_FILE_NAMESPACE {

const float kPi = 3.14159265f;

D3DXMATRIX Rows(float a11, float a12, float a13, float a14, float a21, float a22, float a23, float a24, float a31,
                float a32, float a33, float a34, float a41, float a42, float a43, float a44)
{
    D3DXMATRIX m;
    const float values[16] = {a11, a12, a13, a14, a21, a22, a23, a24, a31, a32, a33, a34, a41, a42, a43, a44};
    for (int i = 0; i < 16; ++i)
        m.m[i / 4][i % 4] = values[i];
    return m;
}

void ExpectMatrixNear(const D3DXMATRIX& aActual, const D3DXMATRIX& aExpected, float aTolerance)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(aActual.m[r][c], aExpected.m[r][c], aTolerance) << "element " << r + 1 << c + 1;
}

D3DXVECTOR3 Transform(const D3DXMATRIX& aMatrix, float aX, float aY, float aZ)
{
    const D3DXVECTOR3 point(aX, aY, aZ);
    D3DXVECTOR3 result;
    D3DXVec3TransformCoord(&result, &point, &aMatrix);
    return result;
}

void ExpectVectorNear(const D3DXVECTOR3& aActual, float aX, float aY, float aZ, float aTolerance = 1e-5f)
{
    EXPECT_NEAR(aActual.x, aX, aTolerance);
    EXPECT_NEAR(aActual.y, aY, aTolerance);
    EXPECT_NEAR(aActual.z, aZ, aTolerance);
}

const D3DXMATRIX kIdentity = Rows(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);

TEST(D3DXMath, StructuresHaveTheDeviceLayout)
{
    static_assert(sizeof(D3DMATRIX) == 64 && sizeof(D3DVECTOR) == 12 && sizeof(D3DXQUATERNION) == 16, "layout");
    D3DXMATRIX m = kIdentity;
    m._42 = 7.0f;
    EXPECT_EQ(m.m[3][1], 7.0f);
    EXPECT_EQ(&m._11 + 13, &m._42);
}

TEST(D3DXMath, RotationsTurnLeftHandedUnderRowVectors)
{
    D3DXMATRIX m;
    const float quarter = kPi / 2;
    ExpectVectorNear(Transform(*D3DXMatrixRotationY(&m, quarter), 1, 0, 0), 0, 0, -1);
    ExpectVectorNear(Transform(*D3DXMatrixRotationX(&m, quarter), 0, 1, 0), 0, 0, 1);
    ExpectVectorNear(Transform(*D3DXMatrixRotationZ(&m, quarter), 1, 0, 0), 0, 1, 0);
}

TEST(D3DXMath, MultiplyAppliesTheFirstOperandFirstAndAllowsAliasing)
{
    D3DXMATRIX scale;
    D3DXMATRIX move;
    D3DXMatrixScaling(&scale, 2, 2, 2);
    D3DXMatrixTranslation(&move, 3, 4, 0);
    D3DXMATRIX both;
    D3DXMatrixMultiply(&both, &scale, &move);
    ExpectVectorNear(Transform(both, 1, 1, 0), 5, 6, 0);
    D3DXMatrixMultiply(&move, &scale, &move);
    ExpectMatrixNear(move, both, 0.0f);
}

TEST(D3DXMath, InverseUndoesTheMatrix)
{
    const D3DXMATRIX m = Rows(2, 0, 1, 0, 1, 3, 0, 0, 0, 1, 4, 0, 5, -2, 7, 1);
    D3DXMATRIX inverse;
    float determinant = 0.0f;
    ASSERT_EQ(D3DXMatrixInverse(&inverse, &determinant, &m), &inverse);
    EXPECT_NEAR(determinant, 25.0f, 1e-4f);
    D3DXMATRIX product;
    ExpectMatrixNear(*D3DXMatrixMultiply(&product, &m, &inverse), kIdentity, 1e-5f);
    ExpectMatrixNear(*D3DXMatrixMultiply(&product, &inverse, &m), kIdentity, 1e-5f);

    // A general matrix with a projective column, inverted in place.
    D3DXMATRIX p = Rows(1, 2, 0, 1, 0, 1, 3, 0, 4, 0, 1, 2, 1, 1, 1, 1);
    const D3DXMATRIX original = p;
    ASSERT_EQ(D3DXMatrixInverse(&p, nullptr, &p), &p);
    ExpectMatrixNear(*D3DXMatrixMultiply(&product, &original, &p), kIdentity, 1e-5f);

    D3DXMATRIX singular = Rows(1, 2, 3, 4, 2, 4, 6, 8, 0, 0, 1, 0, 0, 0, 0, 1);
    D3DXMATRIX untouched = kIdentity;
    EXPECT_EQ(D3DXMatrixInverse(&untouched, nullptr, &singular), nullptr);
    ExpectMatrixNear(untouched, kIdentity, 0.0f);
}

TEST(D3DXMath, TransformsOfPointsAndDirections)
{
    D3DXMATRIX move;
    D3DXMatrixTranslation(&move, 10, 0, 0);
    ExpectVectorNear(Transform(move, 1, 2, 3), 11, 2, 3);
    const D3DXVECTOR3 direction(1, 2, 3);
    D3DXVECTOR3 turned;
    ExpectVectorNear(*D3DXVec3TransformNormal(&turned, &direction, &move), 1, 2, 3);
    // The perspective divide by w.
    const D3DXMATRIX half = Rows(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2);
    ExpectVectorNear(Transform(half, 2, 4, 6), 1, 2, 3);

    D3DXVECTOR3 v(3, 0, 4);
    ExpectVectorNear(*D3DXVec3Normalize(&v, &v), 0.6f, 0, 0.8f);
    const D3DXVECTOR3 zero;
    ExpectVectorNear(*D3DXVec3Normalize(&v, &zero), 0, 0, 0, 0.0f);
}

TEST(D3DXMath, ViewAndProjectionAreLeftHanded)
{
    const D3DXVECTOR3 eye(0, 0, -10);
    const D3DXVECTOR3 at(0, 0, 0);
    const D3DXVECTOR3 up(0, 1, 0);
    D3DXMATRIX view;
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    // The point looked at lies ahead on +z, +x stays to the right.
    ExpectVectorNear(Transform(view, 0, 0, 0), 0, 0, 10);
    ExpectVectorNear(Transform(view, 1, 2, 0), 1, 2, 10);

    D3DXMATRIX projection;
    D3DXMatrixPerspectiveFovLH(&projection, kPi / 2, 2.0f, 1.0f, 100.0f);
    ExpectVectorNear(Transform(projection, 0, 0, 1), 0, 0, 0);
    ExpectVectorNear(Transform(projection, 0, 0, 100), 0, 0, 1, 1e-4f);
    ExpectVectorNear(Transform(projection, 2, 1, 1), 1, 1, 0);

    D3DXMATRIX ortho;
    D3DXMatrixOrthoLH(&ortho, 800, 600, 0, 10);
    ExpectVectorNear(Transform(ortho, 400, -300, 10), 1, -1, 1);
    ExpectVectorNear(Transform(ortho, 0, 0, 5), 0, 0, 0.5f);
}

TEST(D3DXMath, QuaternionsAgreeWithMatrices)
{
    // The quaternion of a quarter turn about y against the rotation matrix.
    const float half = kPi / 4;
    const D3DXQUATERNION q = {0.0f, std::sin(half), 0.0f, std::cos(half)};
    D3DXMATRIX fromQuaternion;
    D3DXMatrixRotationQuaternion(&fromQuaternion, &q);
    D3DXMATRIX rotation;
    D3DXMatrixRotationY(&rotation, kPi / 2);
    ExpectMatrixNear(fromQuaternion, rotation, 1e-6f);

    // Back from matrices of every branch of the extraction.
    const struct
    {
        float ax, ay, az, angle;
    } turns[] = {{0, 1, 0, 0.5f}, {1, 0, 0, 3.0f}, {0, 1, 0, 3.0f}, {0, 0, 1, 3.0f}, {0.6f, 0.0f, 0.8f, 2.0f}};
    for (const auto& t : turns)
    {
        const float s = std::sin(t.angle / 2);
        const D3DXQUATERNION original = {t.ax * s, t.ay * s, t.az * s, std::cos(t.angle / 2)};
        D3DXMATRIX m;
        D3DXMatrixRotationQuaternion(&m, &original);
        D3DXQUATERNION back;
        D3DXQuaternionRotationMatrix(&back, &m);
        const float sign = back.w * original.w < 0 ? -1.0f : 1.0f;
        EXPECT_NEAR(back.x * sign, original.x, 1e-5f) << t.angle;
        EXPECT_NEAR(back.y * sign, original.y, 1e-5f) << t.angle;
        EXPECT_NEAR(back.z * sign, original.z, 1e-5f) << t.angle;
        EXPECT_NEAR(back.w * sign, original.w, 1e-5f) << t.angle;
    }
}

TEST(D3DXMath, SlerpRunsAlongTheShorterArc)
{
    const D3DXQUATERNION identity = {0, 0, 0, 1};
    const D3DXQUATERNION quarterY = {0, std::sin(kPi / 4), 0, std::cos(kPi / 4)};
    D3DXQUATERNION q;
    D3DXQuaternionSlerp(&q, &identity, &quarterY, 0.0f);
    EXPECT_NEAR(q.w, 1.0f, 1e-6f);
    D3DXQuaternionSlerp(&q, &identity, &quarterY, 1.0f);
    EXPECT_NEAR(q.y, quarterY.y, 1e-6f);
    EXPECT_NEAR(q.w, quarterY.w, 1e-6f);
    // Halfway is the eighth turn, of unit length.
    D3DXQuaternionSlerp(&q, &identity, &quarterY, 0.5f);
    EXPECT_NEAR(q.y, std::sin(kPi / 8), 1e-6f);
    EXPECT_NEAR(q.w, std::cos(kPi / 8), 1e-6f);
    // The negated target is the same rotation: still the eighth turn.
    const D3DXQUATERNION negated = {0, -quarterY.y, 0, -quarterY.w};
    D3DXQuaternionSlerp(&q, &identity, &negated, 0.5f);
    EXPECT_NEAR(q.y, std::sin(kPi / 8), 1e-6f);
    EXPECT_NEAR(q.w, std::cos(kPi / 8), 1e-6f);
    // Nearly equal rotations do not divide by a vanishing sine.
    const D3DXQUATERNION close = {0, 0.0001f, 0, 1};
    D3DXQuaternionSlerp(&q, &identity, &close, 0.5f);
    EXPECT_NEAR(q.y, 0.00005f, 1e-7f);
}

} // namespace VEXA_FILE_NAMESPACE
