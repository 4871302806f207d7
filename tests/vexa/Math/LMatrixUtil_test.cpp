/*
 * Checks the matrix, vector and quaternion functions against values worked out by hand, and then
 * the life of the service behind them. The free functions reach one shared service, which
 * LIMatrixUtil::Get makes on demand through the creator found in LRegistry and enters in
 * LCleaner's list. The MatrixUtil fixture registers that creator before each test. The single test
 * without the fixture starts with none, to see creation fail and then succeed.
 */
#include "LMatrix.h"
#include "LVector3.h"
#include "LVector4.h"
#include "Math/LMatrixUtilDX9.h"
#include "Math/LMatrixUtilDX9Creator.h"
#include "TestLog.h"
#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "stdlib/LCleaner.h"
#include "stdlib/VEXAObjectManager.h"
#include "TestText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace VEXA_FILE_NAMESPACE {

const float kPi = 3.14159265f;

// Compares element by element and names a mismatch by its row and column counted from 1, like the
// members m11 to m44. A tolerance of 0 demands equal values.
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

// "<prefix><line number><suffix>".
bool MatchesFailure(const std::string& aLine, const std::string& aPrefix, const std::string& aSuffix)
{
    // The line must be longer than both ends together, which leaves room for at least one digit
    // and keeps the lengths from overlapping. With the prefix "ab, " and the suffix ": c", "ab,
    // 12: c" passes and "ab, : c" does not.
    if (aLine.size() <= aPrefix.size() + aSuffix.size() || aLine.compare(0, aPrefix.size(), aPrefix) != 0
        || aLine.compare(aLine.size() - aSuffix.size(), aSuffix.size(), aSuffix) != 0)
        return false;
    for (std::size_t i = aPrefix.size(); i < aLine.size() - aSuffix.size(); ++i)
        if (aLine[i] < '0' || aLine[i] > '9')
            return false;
    return true;
}

// The creator registered as the program entry registers it.
class MatrixUtil : public LogTest
{
protected:
    // The creator has to be registered before the first matrix call of a test, since that call
    // makes the service if there is none.
    void SetUp() override
    {
        LRegistry::Get()->AddCreator(LNEW LMatrixUtilDX9Creator());
        LogTest::SetUp();
    }
};

TEST_F(MatrixUtil, MatrixHasTheDeviceLayout)
{
    static_assert(sizeof(LMatrix) == 64, "sixteen floats");
    const LMatrix m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    EXPECT_EQ(m.m11, 1.0f);
    EXPECT_EQ(m.m23, 7.0f);
    EXPECT_EQ(m.m41, 13.0f);
    EXPECT_EQ(m.m[3][3], 16.0f);
    // Rows lie one after another: row 4, column 3 is element 3 * 4 + 2 = 14 counted from m11.
    EXPECT_EQ(&m.m11 + 14, &m.m43);
}

TEST_F(MatrixUtil, IdentityWritesAllSixteen)
{
    // Filled with nines so that an element the function fails to write shows up.
    LMatrix m(9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9);
    EXPECT_EQ(MatrixIdentity(&m), &m);
    ExpectMatrixNear(m, LMatrix(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), 0.0f);
}

TEST_F(MatrixUtil, MultiplyAllowsEitherOperandAsOutput)
{
    const LMatrix t = Translation(0, 2, 0);
    LMatrix m = Translation(1, 0, 0);
    // The output is also the left operand here and the right one below. Writing results straight
    // into it would spoil elements still to be read.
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
    // Scaling gives (2, 2, 0) and moving then gives (5, 6, 0). In the other order the point would
    // end at (8, 10, 0).
    const LVector3 point(1, 1, 0);
    LVector3 moved;
    ExpectVectorNear(*MatrixTransformCoord(&moved, &both, &point), LVector3(5, 6, 0));
}

TEST_F(MatrixUtil, TransformsOfPointsAndDirections)
{
    const LMatrix move = Translation(10, 0, 0);
    const LVector3 v(1, 2, 3);
    LVector3 out;
    ExpectVectorNear(*MatrixTransformCoord(&out, &move, &v), LVector3(11, 2, 3));
    // A direction ignores the translation, so the vector comes out unchanged.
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
    // The length of (1, 2, 3) is the square root of 1 + 4 + 9 = 14.
    ExpectVectorNear(*util->Normalize(&out, &v), LVector3(1, 2, 3) * (1.0f / std::sqrt(14.0f)));
}

TEST_F(MatrixUtil, RotationsFollowRowVectorsLeftHanded)
{
    // Each case turns an axis by a quarter and so fixes the sign of the rotation: x goes to -z
    // about y, y to z about x, and x to y about z.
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

TEST_F(MatrixUtil, QuaternionFunctionsAgree)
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
    // A quaternion and its negative describe the same rotation, so these checks also fix the sign:
    // w comes back as 0.8 and not as -0.8.
    QuaternionFromMatrix(&back, &a);
    EXPECT_NEAR(back.x, q.x, 1e-6f);
    EXPECT_NEAR(back.y, q.y, 1e-6f);
    EXPECT_NEAR(back.z, q.z, 1e-6f);
    EXPECT_NEAR(back.w, q.w, 1e-6f);

    // Slerp halfway between the identity and a half turn about y is the
    // quarter turn, whose matrix is RotationY.
    const LVector4 halfTurn(0, 1, 0, 0);
    LVector4 middle;
    // A quaternion holds half the angle, so the half turn is (0, 1, 0, 0) and the middle is about
    // (0, 0.707, 0, 0.707), a quarter turn.
    QuaternionSlerp(&middle, &identity, &halfTurn, 0.5f);
    LMatrix fromSlerp;
    MatrixFromQuaternion(&fromSlerp, &middle);
    LMatrix quarter;
    MatrixRotationY(&quarter, kPi / 2);
    ExpectMatrixNear(fromSlerp, quarter, 1e-6f);
    // And the product of two eighth turns is the same quarter turn.
    const LVector4 eighth(0.0f, std::sin(kPi / 8), 0.0f, std::cos(kPi / 8));
    LMatrix fromProduct;
    // The product overwrites its left operand, so a copy of the constant is used. That temporary
    // lives until the end of the statement, long enough for its address to be passed.
    MatrixFromQuaternion(&fromProduct, &(LVector4(eighth) *= eighth));
    ExpectMatrixNear(fromProduct, quarter, 1e-6f);
}

TEST_F(MatrixUtil, InverseViewAndProjection)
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
    // The target lies straight ahead on positive z, at its distance from the eye: 9 + 16 + 25 =
    // 50, so the square root of 50.
    ExpectVectorNear(*MatrixTransformCoord(&out, &view, &at), LVector3(0.0f, 0.0f, std::sqrt(50.0f)), 1e-5f);

    LMatrix singular(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    // An all-zero matrix has determinant 0 and no inverse, which is reported by a null result.
    EXPECT_EQ(MatrixInverse(&inverse, &singular), nullptr);

    LMatrix projection;
    MatrixPerspective(&projection, kPi / 2, 1.0f, 1.0f, 10.0f);
    const LVector3 far(0, 0, 10);
    // A point on the far plane, at 10, ends at depth 1 after the division by w.
    EXPECT_NEAR(MatrixTransformCoord(&out, &projection, &far)->z, 1.0f, 1e-6f);
    LMatrix ortho;
    MatrixOrtho(&ortho, 4, 2, 0, 1);
    // The volume is 4 wide and 2 high around the axis, so x = 2 and y = 1 are its edges and map to
    // 1, as does the far depth 1.
    const LVector3 corner(2, 1, 1);
    ExpectVectorNear(*MatrixTransformCoord(&out, &ortho, &corner), LVector3(1, 1, 1));
}

TEST_F(MatrixUtil, AccessorMakesOneServiceAndHandsItToTheCleaner)
{
    LIMatrixUtil* util = LIMatrixUtil::Get();
    ASSERT_NE(util, nullptr);
    EXPECT_NE(dynamic_cast<LMatrixUtilDX9*>(util), nullptr);
    EXPECT_EQ(LIMatrixUtil::Get(), util);
    EXPECT_EQ(GetMatrixUtil(), util);
    // Registered once: the cleaner refuses it a second time.
    EXPECT_FALSE(LCleaner::Get()->AddInstance(util));
    // Taken out and put back below, so the cleaner holds the service again when the test ends.
    EXPECT_TRUE(LCleaner::Get()->RemoveInstance(util));
    EXPECT_FALSE(LCleaner::Get()->RemoveInstance(util));
    EXPECT_TRUE(LCleaner::Get()->AddInstance(util));
    testlog::Clear();
}

TEST_F(MatrixUtil, FreeFunctionsMakeANewServiceAfterShutDown)
{
    LMatrix m;
    ASSERT_EQ(MatrixIdentity(&m), &m);
    LIMatrixUtil* first = GetMatrixUtil();
    // What the cleaner does with the service at shut-down.
    ASSERT_TRUE(LCleaner::Get()->RemoveInstance(first));
    // Comes after the removal, so the cleaner keeps no pointer to a deleted service.
    delete first;
    // A free function called afterwards must not reach the deleted service:
    // the accessor makes a new one.
    LMatrix n(9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9);
    EXPECT_EQ(MatrixIdentity(&n), &n);
    EXPECT_EQ(n.m22, 1.0f);
    EXPECT_EQ(n.m21, 0.0f);
    // Not compared with the first pointer, since a new object may well get the address of the
    // deleted one.
    LIMatrixUtil* second = GetMatrixUtil();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(LIMatrixUtil::Get(), second);
    // The new service is in the cleaner's list again.
    EXPECT_FALSE(LCleaner::Get()->AddInstance(second));
}

TEST_F(MatrixUtil, CreatorMakesInitializedServices)
{
    LMatrixUtilDX9Creator creator;
    EXPECT_EQ(Narrow(creator.GetId()), "matrixutil");
    const std::string dump = Narrow(creator.ToString());
    // Searching backwards from position 0 can only match at the start, so a result of 0 means the
    // text begins with this prefix.
    EXPECT_EQ(dump.rfind("[LMatrixUtilDX9Creator <", 0), 0u) << dump;
    // Unlike the accessor, Create makes a new object on each call, and this test deletes both
    // itself.
    LIObject* a = creator.Create();
    LIObject* b = creator.Create();
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(dynamic_cast<LMatrixUtilDX9*>(a), nullptr);
    delete a;
    delete b;
    EXPECT_TRUE(LogLines().empty());
}

// Needs a process in which neither the creator nor the service exists yet, so it does not use the
// fixture.
TEST(MatrixUtilWithoutCreator, CreationFailureIsReportedAndRetried)
{
    testlog::Clear();
    EXPECT_EQ(LIMatrixUtil::Get(), nullptr);
    LMatrix m;
    EXPECT_EQ(MatrixIdentity(&m), nullptr);
    int failures = 0;
    for (const std::string& line : testlog::Lines())
        if (MatchesFailure(line, "ERROR: vexa/LIMatrixUtil.cpp, ", ": LIMatrixUtil creation failure."))
            ++failures;
    // One failure from Get and one from MatrixIdentity, which returns null as well: a failed
    // creation is tried again at the next call. Only matching lines are counted, so other log
    // lines do no harm.
    EXPECT_EQ(failures, 2);
    // Registered later, the next call succeeds.
    LRegistry::Get()->AddCreator(LNEW LMatrixUtilDX9Creator());
    EXPECT_NE(LIMatrixUtil::Get(), nullptr);
}

TEST_F(MatrixUtil, BackEndDescribesItself)
{
    LMatrixUtilDX9 util;
    // Initialize accepts a null argument as well as an object.
    EXPECT_TRUE(util.Initialize(nullptr));
    EXPECT_TRUE(util.Initialize(&util));
    const std::string dump = Narrow(util.ToString());
    EXPECT_EQ(dump.rfind("[LMatrixUtilDX9 <", 0), 0u) << dump;
    EXPECT_EQ(dump.substr(dump.size() - 2), ">]");
}

} // namespace VEXA_FILE_NAMESPACE
