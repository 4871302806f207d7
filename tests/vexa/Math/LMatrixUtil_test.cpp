#include "LMatrix.h"
#include "LVector3.h"
#include "LVector4.h"
#include "Math/LMatrixUtilDX9.h"
#include "TestLog.h"
#include "container/LString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

const float kPi = 3.14159265f;

void ExpectMatrixNear(const LMatrix& aActual, const LMatrix& aExpected, float aTolerance)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(aActual.m[r][c], aExpected.m[r][c], aTolerance) << "m" << r + 1 << c + 1;
}

void ExpectVectorNear(const LVector3& aActual, const LVector3& aExpected, float aTolerance = 1e-6f)
{
    EXPECT_NEAR(aActual.x, aExpected.x, aTolerance);
    EXPECT_NEAR(aActual.y, aExpected.y, aTolerance);
    EXPECT_NEAR(aActual.z, aExpected.z, aTolerance);
}

LMatrix Translation(float aX, float aY, float aZ)
{
    LMatrix m;
    MatrixTranslation(&m, aX, aY, aZ);
    return m;
}

std::string Narrow(const LString& aText)
{
    std::string text;
    for (int i = 0; i < aText.GetLength(); ++i)
        text += static_cast<char>(aText.GetChars()[i]);
    return text;
}

} // namespace

TEST(MatrixUtil, MatrixHasTheDeviceLayout)
{
    static_assert(sizeof(LMatrix) == 64, "sixteen floats");
    const LMatrix m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    EXPECT_EQ(m.m11, 1.0f);
    EXPECT_EQ(m.m23, 7.0f);
    EXPECT_EQ(m.m41, 13.0f);
    EXPECT_EQ(m.m[3][3], 16.0f);
    EXPECT_EQ(&m.m11 + 14, &m.m43);
}

TEST(MatrixUtil, IdentityWritesAllSixteen)
{
    LMatrix m(9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9);
    EXPECT_EQ(MatrixIdentity(&m), &m);
    ExpectMatrixNear(m, LMatrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), 0.0f);
}

TEST(MatrixUtil, MultiplyAllowsEitherOperandAsOutput)
{
    const LMatrix t = Translation(0, 2, 0);
    LMatrix m = Translation(1, 0, 0);
    EXPECT_EQ(MatrixMultiply(&m, &m, &t), &m);
    ExpectMatrixNear(m, Translation(1, 2, 0), 0.0f);

    const LMatrix first = Translation(1, 0, 0);
    LMatrix second = Translation(0, 2, 0);
    MatrixMultiply(&second, &first, &second);
    ExpectMatrixNear(second, Translation(1, 2, 0), 0.0f);

    // a · b applies a first: scale then move.
    LMatrix scale;
    MatrixScaling(&scale, 2, 2, 2);
    const LMatrix move = Translation(3, 4, 0);
    LMatrix both;
    MatrixMultiply(&both, &scale, &move);
    const LVector3 point(1, 1, 0);
    LVector3 moved;
    ExpectVectorNear(*MatrixTransformCoord(&moved, &both, &point), LVector3(5, 6, 0));
}

TEST(MatrixUtil, TransformsOfPointsAndDirections)
{
    const LMatrix move = Translation(10, 0, 0);
    const LVector3 v(1, 2, 3);
    LVector3 out;
    ExpectVectorNear(*MatrixTransformCoord(&out, &move, &v), LVector3(11, 2, 3));
    ExpectVectorNear(*MatrixTransformNormal(&out, &move, &v), LVector3(1, 2, 3));
    // The scene's names are the same functions.
    ExpectVectorNear(*Vec3TransformCoord(&out, &move, &v), LVector3(11, 2, 3));
    ExpectVectorNear(*Vec3TransformNormal(&out, &move, &v), LVector3(1, 2, 3));
    // The service's forms with the vector first, and in place.
    LIMatrixUtil* util = GetMatrixUtil();
    ASSERT_NE(util, nullptr);
    LVector3 inPlace(1, 2, 3);
    ExpectVectorNear(*util->TransformCoord(&inPlace, &inPlace, &move), LVector3(11, 2, 3));
    ExpectVectorNear(*util->TransformNormal(&out, &v, &move), LVector3(1, 2, 3));
    ExpectVectorNear(*util->Normalize(&out, &v), LVector3(1, 2, 3) * (1.0f / std::sqrt(14.0f)));
}

TEST(MatrixUtil, RotationsFollowRowVectorsLeftHanded)
{
    const struct
    {
        LMatrix* (*rotation)(LMatrix*, float);
        LVector3 point;
        LVector3 expected;
    } cases[] = {
        {MatrixRotationY, LVector3(1, 0, 0), LVector3(0, 0, -1)},
        {MatrixRotationX, LVector3(0, 1, 0), LVector3(0, 0, 1)},
        {MatrixRotationZ, LVector3(1, 0, 0), LVector3(0, 1, 0)},
    };
    for (const auto& c : cases)
    {
        LMatrix m;
        c.rotation(&m, kPi / 2);
        LVector3 out;
        ExpectVectorNear(*MatrixTransformCoord(&out, &m, &c.point), c.expected);
    }
}

TEST(MatrixUtil, QuaternionFunctionsAgree)
{
    const LVector4 identity(0, 0, 0, 1);
    LMatrix m;
    MatrixRotationQuaternion(&m, &identity);
    LMatrix expected;
    ExpectMatrixNear(m, *MatrixIdentity(&expected), 0.0f);

    const LVector4 q(0.2f, -0.4f, 0.4f, 0.8f); // unit length
    LMatrix a;
    LMatrix b;
    MatrixRotationQuaternion(&a, &q);
    MatrixFromQuaternion(&b, &q);
    ExpectMatrixNear(a, b, 0.0f);

    LVector4 back;
    QuaternionFromMatrix(&back, &a);
    EXPECT_NEAR(back.x, q.x, 1e-6f);
    EXPECT_NEAR(back.y, q.y, 1e-6f);
    EXPECT_NEAR(back.z, q.z, 1e-6f);
    EXPECT_NEAR(back.w, q.w, 1e-6f);

    // Slerp halfway between the identity and a half turn about y is the
    // quarter turn, whose matrix is RotationY.
    const LVector4 halfTurn(0, 1, 0, 0);
    LVector4 middle;
    QuaternionSlerp(&middle, &identity, &halfTurn, 0.5f);
    LMatrix fromSlerp;
    MatrixFromQuaternion(&fromSlerp, &middle);
    LMatrix quarter;
    MatrixRotationY(&quarter, kPi / 2);
    ExpectMatrixNear(fromSlerp, quarter, 1e-6f);
    // And the product of two eighth turns is the same quarter turn.
    const LVector4 eighth(0.0f, std::sin(kPi / 8), 0.0f, std::cos(kPi / 8));
    LMatrix fromProduct;
    MatrixFromQuaternion(&fromProduct, &(LVector4(eighth) *= eighth));
    ExpectMatrixNear(fromProduct, quarter, 1e-6f);
}

TEST(MatrixUtil, InverseViewAndProjection)
{
    const LVector3 eye(3, 4, -5);
    const LVector3 at(0, 0, 0);
    const LVector3 up(0, 1, 0);
    LMatrix view;
    EXPECT_EQ(MatrixLookAt(&view, &eye, &at, &up), &view);
    LMatrix inverse;
    EXPECT_EQ(MatrixInverse(&inverse, &view), &inverse);
    const LVector3 origin;
    LVector3 out;
    // The camera's own position comes back from the origin of view space.
    ExpectVectorNear(*MatrixTransformCoord(&out, &inverse, &origin), eye, 1e-5f);
    ExpectVectorNear(*MatrixTransformCoord(&out, &view, &at), LVector3(0.0f, 0.0f, std::sqrt(50.0f)), 1e-5f);

    LMatrix singular(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(MatrixInverse(&inverse, &singular), nullptr);

    LMatrix projection;
    MatrixPerspective(&projection, kPi / 2, 1.0f, 1.0f, 10.0f);
    const LVector3 far(0, 0, 10);
    EXPECT_NEAR(MatrixTransformCoord(&out, &projection, &far)->z, 1.0f, 1e-6f);
    LMatrix ortho;
    MatrixOrtho(&ortho, 4, 2, 0, 1);
    const LVector3 corner(2, 1, 1);
    ExpectVectorNear(*MatrixTransformCoord(&out, &ortho, &corner), LVector3(1, 1, 1));
}

TEST(MatrixUtil, DeletedServiceIsReplacedNotReused)
{
    LIMatrixUtil* first = GetMatrixUtil();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(LIMatrixUtil::Get(), first);
    // What the cleaner does at shut-down.
    delete first;
    // A free function called afterwards must not reach the deleted service.
    LMatrix m;
    EXPECT_EQ(MatrixIdentity(&m), &m);
    EXPECT_EQ(m.m22, 1.0f);
    LIMatrixUtil* second = LIMatrixUtil::Get();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetMatrixUtil(), second);
}

TEST(MatrixUtil, BackEndDescribesItself)
{
    LMatrixUtilDX9 util;
    EXPECT_TRUE(util.Initialize(nullptr));
    EXPECT_TRUE(util.Initialize(&util));
    const std::string dump = Narrow(util.ToString());
    EXPECT_EQ(dump.rfind("[LMatrixUtilDX9 <", 0), 0u) << dump;
    EXPECT_EQ(dump.substr(dump.size() - 2), ">]");
}
