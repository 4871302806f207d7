/*
 * Fixes the observable behaviour of the two-, three- and four-component vectors: constants, memory
 * layout, normalizing, angles, comparisons, text and quaternion products. Most cases call a method
 * on literal values and compare the result, exactly where the result must be bit-for-bit and
 * within a tolerance where trigonometry rounds. Where a call reports a problem, the test also
 * inspects the captured log, and testlog::Clear separates one expected line from the next.
 */
#include "GeometryTestUtil.h"
#include "LMathConstants.h"
#include "LLine2.h"
#include "LVector2.h"
#include "LVector3.h"
#include "LVector4.h"
#include "container/LString.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace VEXA_FILE_NAMESPACE {

const float kPi = 3.14159265f;

class VectorTest : public LogTest
{
};

TEST_F(VectorTest, ConstantsHaveTheirExactFloatValues)
{
    // Comparing bits catches a change in the last place that a tolerance would hide. The second
    // pattern is the first with the exponent one higher, so the parallel tolerance is exactly
    // twice the geometry tolerance.
    EXPECT_EQ(Bits(kGeometryTolerance), 0x37E27E0Fu);
    EXPECT_EQ(Bits(kParallelTolerance), 0x38627E0Fu);
    EXPECT_EQ(Bits(kVerticalSlope), 0x470CA000u);
    EXPECT_EQ(Bits(kNormalizeTolerance), 0x38D1B717u);
}

TEST_F(VectorTest, LayoutsArePackedFloats)
{
    // Checked while compiling: padding or a virtual table pointer in any of the three types would
    // stop the build.
    static_assert(sizeof(LVector2) == 8 && sizeof(LVector3) == 12 && sizeof(LVector4) == 16, "packed");
    const LVector3 points[2] = {LVector3(1.0f, 2.0f, 3.0f), LVector3(4.0f, 5.0f, 6.0f)};
    // Walks an array of vectors as plain floats: with three floats per vector, index 3 is the
    // second vector's x and index 5 its z.
    const float* floats = &points[0].x;
    EXPECT_EQ(floats[3], 4.0f);
    EXPECT_EQ(floats[5], 6.0f);
}

TEST_F(VectorTest, ZeroVectorsNormalizeToTheirFallback)
{
    EXPECT_EQ(LVector3().Normalize(kNormalizeTolerance), LVector3(0, 1, 0));
    EXPECT_TRUE(LoggedOnce(LogLines(), "ASSERT FAILURE", "vexa/LVector3.cpp", "Normalize failure."));

    // Drops the line checked above, so the count at the end of the test covers only the calls from
    // here on.
    testlog::Clear();
    LVector3 v3;
    // The fallback is the same as for Normalize, but the in-place form reports nothing, as the
    // final count of one line shows.
    EXPECT_EQ(v3.NormalizeSelf(kNormalizeTolerance), LVector3(0, 1, 0));
    LVector3 written(5, 5, 5);
    // As a length, 0.001 is above the tolerance of 0.0001, yet the fallback is written; its
    // square, 0.000001, is below the tolerance.
    LVector3(0.001f, 0.0f, 0.0f).Normalize(written, kNormalizeTolerance);
    EXPECT_EQ(written, LVector3(0, 1, 0));
    LVector2 v2;
    EXPECT_EQ(v2.NormalizeSelf(kNormalizeTolerance), LVector2(0, 1));
    EXPECT_EQ(LVector2().Normalize(kNormalizeTolerance), LVector2(0, 1));
    LVector4 q;
    q.NormalizeSelf(kNormalizeTolerance);
    // A quaternion falls back to (0, 0, 0, 1), the identity rotation, rather than to the up vector
    // used for LVector3.
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_EQ(q.w, 1.0f);
    // Only the first Normalize above and the one with an output logged.
    EXPECT_EQ(LogLines().size(), 1u);
}

TEST_F(VectorTest, NearUnitVectorsAreLeftAlone)
{
    const struct
    {
        float x;
        // Compared exactly. An input already close enough to length 1 must come back unchanged,
        // not rescaled: 1.00004 has the squared length 1.00008, off by less than 0.0001, while 0.9
        // has 0.81 and is scaled to 1.
        float expected;
    } cases[] = {{0.99999f, 0.99999f}, {0.9f, 1.0f}, {2.0f, 1.0f}, {1.00004f, 1.00004f}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(LVector3(c.x, 0.0f, 0.0f).Normalize(kNormalizeTolerance).x, c.expected) << c.x;
        LVector3 v3(c.x, 0.0f, 0.0f);
        EXPECT_EQ(v3.NormalizeSelf(kNormalizeTolerance).x, c.expected) << c.x;
        EXPECT_EQ(LVector2(c.x, 0.0f).Normalize(kNormalizeTolerance).x, c.expected) << c.x;
        LVector4 v4(c.x, 0.0f, 0.0f, 0.0f);
        EXPECT_EQ(v4.NormalizeSelf(kNormalizeTolerance).x, c.expected) << c.x;
    }
    // The length is 5, so z becomes 4 / 5.
    EXPECT_FLOAT_EQ(LVector3(3, 0, 4).Normalize(kNormalizeTolerance).z, 0.8f);
}

TEST_F(VectorTest, AngleToGivesTheUnsignedAngle)
{
    const struct
    {
        LVector2 a;
        LVector2 b;
        // In radians from 0 to pi. The order of the two vectors gives no sign, so clockwise and
        // counterclockwise turns of a quarter both answer pi / 2.
        float expected;
    } cases[] = {
        {LVector2(1, 0), LVector2(0, 1), kPi / 2},   // perpendicular: a quarter turn
        {LVector2(0, -3), LVector2(2, 0), kPi / 2},
        {LVector2(1, 0), LVector2(-1, 0), kPi},
        {LVector2(1, 0), LVector2(1, 1), kPi / 4},
        {LVector2(2, 2), LVector2(5, 5), 0.0f},       // rounding must not leave the domain
        {LVector2(0, 0), LVector2(1, 0), 0.0f},       // degenerate
        {LVector2(1, 0), LVector2(0.00001f, 0.0f), 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.a.AngleTo(c.b), c.expected, 1e-6f) << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
}

TEST_F(VectorTest, AngleAtUsesTheLawOfCosines)
{
    // The angle is the one at the point the method is called on. The sides are 1 and 1 and the far
    // side is sqrt(2), so the cosine is (1 + 1 - 2) / 2 = 0. In the next line it is (1 + 2 - 1) /
    // (2 * sqrt(2)) = 0.7071, which is pi / 4.
    EXPECT_NEAR(LVector2(0, 0).AngleAt(LVector2(1, 0), LVector2(0, 1)), kPi / 2, 1e-6f);
    EXPECT_NEAR(LVector2(0, 0).AngleAt(LVector2(1, 0), LVector2(1, 1)), kPi / 4, 1e-6f);
    // A side of zero length gives 0 rather than a division by zero.
    EXPECT_EQ(LVector2(0, 0).AngleAt(LVector2(0, 0), LVector2(0, 1)), 0.0f);
    // The same holds when the second point coincides with the vertex.
    EXPECT_EQ(LVector2(0, 0).AngleAt(LVector2(1, 0), LVector2(0, 0)), 0.0f);
}

TEST_F(VectorTest, SlopeToReplacesAZeroDivisor)
{
    // The x difference is 0, so 0.000027 takes its place as divisor: 1 / 0.000027 is about 37037.
    // The next case is the ordinary (4 - 0) / (3 - 1) = 2.
    EXPECT_FLOAT_EQ(LVector2(5, 1).SlopeTo(LVector2(5, 0)), 1.0f / 0.000027f);
    EXPECT_FLOAT_EQ(LVector2(3, 4).SlopeTo(LVector2(1, 0)), 2.0f);
}

TEST_F(VectorTest, SignTestsDifferBetweenTwoAndThreeComponents)
{
    // With two components a zero agrees with either sign, so the zero vector matches everything.
    // With three, a zero against a non-zero component is a mismatch, as (0, 1, 0) and (-1, 1, 0)
    // show. Magnitudes do not count: -2 and -0.5 agree.
    EXPECT_TRUE(LVector2(0, 1).IsSameDirection(LVector2(-1, 1)));
    EXPECT_TRUE(LVector2(-1, 1).IsSameDirection(LVector2(0, 0)));
    EXPECT_FALSE(LVector2(-1, 1).IsSameDirection(LVector2(1, 1)));
    EXPECT_FALSE(LVector3(0, 1, 0).IsSameDirection(LVector3(-1, 1, 0)));
    EXPECT_FALSE(LVector3(-1, 0, 0).IsSameDirection(LVector3(0, 0, 0)));
    EXPECT_TRUE(LVector3(0, 1, -2).IsSameDirection(LVector3(0, 3, -0.5f)));
}

TEST_F(VectorTest, SideOfLineAgreesWithTheLine)
{
    const LVector2 a(0, 0);
    const LVector2 b(10, 0);
    const LLine2 line(a, b, LLine2::kSegment);
    const struct
    {
        LVector2 point;
        // Looking from a to b, -1 is the left side, 1 the right and 0 on the line. (20, 0) lies
        // past b and still answers 0, so the ends of the segment play no part. The three ways of
        // asking must give the same sign.
        int side;
    } cases[] = {{LVector2(5, 1), -1}, {LVector2(5, -1), 1}, {LVector2(20, 0), 0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.point.SideOfLine(a, b), c.side);
        EXPECT_EQ(c.point.SideOfLine(line), c.side);
        EXPECT_EQ(line.SideOfPoint(c.point), c.side);
    }
}

TEST_F(VectorTest, ComponentwiseComparisonsAreNoOrdering)
{
    const LVector2 a(1, 2);
    const LVector2 b(2, 1);
    // An operator holds only if it holds for each component: 1 < 2 but 2 > 1, so neither vector is
    // less. Sorting or a std::map with this operator would treat such different vectors as
    // equivalent.
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_TRUE(LVector2(1, 1) <= LVector2(1, 2));
    EXPECT_TRUE(LVector3(3, 3, 3) > LVector3(1, 2, 2));
    EXPECT_FALSE(LVector3(3, 3, 3) >= LVector3(1, 2, 4));
    EXPECT_TRUE(LVector3(1, 2, 3) != LVector3(1, 2, 4));
    // The tolerance is inclusive. The difference of 0.5 is exact in binary, so this case tests the
    // limit itself and not rounding.
    EXPECT_TRUE(LVector3(1, 2, 3).IsEqual(LVector3(1.5f, 2, 3), 0.5f));
    EXPECT_FALSE(LVector3(1, 2, 3).IsEqual(LVector3(1.5f, 2, 3), 0.49f));
}

TEST_F(VectorTest, BadIndexLogsAndAnswersZero)
{
    const LVector2 v2(1, 2);
    EXPECT_EQ(v2[1], 2.0f);
    // Index 2 is the first one past the end; the const operator answers 0 instead of reading
    // beyond the object.
    EXPECT_EQ(v2[2], 0.0f);
    EXPECT_TRUE(LoggedOnce(LogLines(), "ERROR", "vexa/LVector2.cpp", "Index out of bounds."));
    testlog::Clear();
    EXPECT_EQ(LVector3(1, 2, 3)[-1], 0.0f);
    EXPECT_TRUE(LoggedOnce(LogLines(), "ERROR", "vexa/LVector3.cpp", "Index out of bounds."));
    testlog::Clear();
    // A valid read of the last component comes first, so the log check below would also notice a
    // line logged for it.
    EXPECT_EQ(LVector4(1, 2, 3, 4)[3], 4.0f);
    EXPECT_EQ(LVector4(1, 2, 3, 4)[4], 0.0f);
    EXPECT_TRUE(LoggedOnce(LogLines(), "ERROR", "vexa/LVector4.cpp", "Index out of bounds."));
}

TEST_F(VectorTest, TextForms)
{
    // Six decimals per component, joined by '|' with no brackets.
    EXPECT_EQ(Narrow(LVector3(1, 2, 3).ToValueString()), "1.000000|2.000000|3.000000");
    EXPECT_EQ(Narrow(LVector4(0.0f, 0.5f, -1.0f, 2.0f).ToValueString()), "0.000000|0.500000|-1.000000|2.000000");

    const LVector2 v2(1.5f, -2.0f);
    // The part between '<' and '>' is only required to be lower-case hex; the rest of the text
    // must match exactly.
    EXPECT_TRUE(MatchesAround(Narrow(v2.ToString()), "[LVector2 <", IsLowerHex, "> (1.500000, -2.000000)]"))
        << Narrow(v2.ToString());
    const LVector4 v4(1, 2, 3, 4);
    EXPECT_TRUE(MatchesAround(Narrow(v4.ToString()), "[LVector4 <", IsLowerHex,
                              "> (1.000000, 2.000000, 3.000000, 4.000000)]"))
        << Narrow(v4.ToString());
}

TEST_F(VectorTest, QuaternionProductIsHamilton)
{
    // The scalar part is w, the last component, so the identity is (0, 0, 0, 1). Multiplying by it
    // on either side must return q exactly.
    const LVector4 identity(0, 0, 0, 1);
    const LVector4 q(0.1f, -0.2f, 0.3f, 0.9f);
    const LVector4 left = identity * q;
    const LVector4 right = q * identity;
    for (const LVector4& r : {left, right})
    {
        EXPECT_EQ(r.x, q.x);
        EXPECT_EQ(r.y, q.y);
        EXPECT_EQ(r.z, q.z);
        EXPECT_EQ(r.w, q.w);
    }
    // i · j = k, j · i = -k.
    LVector4 i(1, 0, 0, 0);
    const LVector4 j(0, 1, 0, 0);
    const LVector4 k = i * j;
    EXPECT_EQ(k.z, 1.0f);
    EXPECT_EQ((j * i).z, -1.0f);
    // The in-place product keeps its own value as the left factor: i * j gives z = 1, whereas j *
    // i would give -1.
    i *= j;
    EXPECT_EQ(i.z, 1.0f);
    EXPECT_EQ(i.w, 0.0f);
}

TEST_F(VectorTest, ConversionsAndRotations)
{
    const LVector3 v3(1.5f, 2.5f, 3.5f);
    // Narrowing drops z; the widening conversions below fill the new component with 0, also when
    // assigning over an existing vector.
    const LVector2 v2(v3);
    EXPECT_EQ(v2, LVector2(1.5f, 2.5f));
    LVector3 widened;
    widened = LVector2(4, 5);
    EXPECT_EQ(widened, LVector3(4, 5, 0));
    EXPECT_EQ(LVector3(LVector2(1, 2)), LVector3(1, 2, 0));
    LVector4 v4;
    v4 = v3;
    EXPECT_EQ(v4.z, 3.5f);
    EXPECT_EQ(v4.w, 0.0f);

    LVector2 r(1, 0);
    // A positive angle turns counterclockwise. The cosine of a float pi / 2 is not exactly 0,
    // hence the tolerance; RotateLeft and RotateRight only swap and negate, so they are compared
    // exactly.
    r.Rotate(kPi / 2);
    EXPECT_NEAR(r.x, 0.0f, 1e-6f);
    EXPECT_NEAR(r.y, 1.0f, 1e-6f);
    EXPECT_EQ(LVector2(1, 2).RotateLeft(), LVector2(-2, 1));
    EXPECT_EQ(LVector2(1, 2).RotateRight(), LVector2(2, -1));
    EXPECT_EQ(CrossProduct(LVector3(1, 0, 0), LVector3(0, 1, 0)), LVector3(0, 0, 1));
    // All four components count: 1 + 2 + 3 + 4 * 2 = 14.
    EXPECT_EQ(DotProduct(LVector4(1, 2, 3, 4), LVector4(1, 1, 1, 2)), 14.0f);
}

} // namespace VEXA_FILE_NAMESPACE
