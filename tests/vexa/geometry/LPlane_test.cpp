/*
 * Checks how planes are built and how lines are cut against planes and triangles. A plane travels
 * as an LVector4 whose x, y, z are the unit normal and whose w is the offset, so a point p lies on
 * it when normal · p + w is 0. The shared points kP0, kP1 and kP2 span a triangle in the plane y =
 * 0, which both the plane tests and the triangle tests use. The later cases cover line kinds, a
 * parallel line and a normal with two equally large components.
 */
#include "GeometryTestUtil.h"
#include "LLine3.h"
#include "LVector4.h"

namespace VEXA_FILE_NAMESPACE {

// EXPECT_FLOAT_EQ allows a few units in the last place and treats -0 and 0 as equal, so a negated
// zero component does not fail a case.
void ExpectPlane(const LVector4& aPlane, float aA, float aB, float aC, float aD)
{
    EXPECT_FLOAT_EQ(aPlane.x, aA);
    EXPECT_FLOAT_EQ(aPlane.y, aB);
    EXPECT_FLOAT_EQ(aPlane.z, aC);
    EXPECT_FLOAT_EQ(aPlane.w, aD);
}

// A right triangle with legs of length 1 along x and z: a point of the plane is inside when x and
// z are positive and x + z < 1. So (0.2, 0.2) is inside and (0.8, 0.8) is outside.
const LVector3 kP0(0, 0, 0);
const LVector3 kP1(1, 0, 0);
const LVector3 kP2(0, 0, 1);

TEST(PlaneTest, PlanesFromPointsAndNormals)
{
    LVector4 plane;
    // The order of the points decides the side: the normal points along (kP2 - kP0) x (kP1 - kP0),
    // here z x x = +y. Reversing the points, as the next line does, flips it.
    ExpectPlane(plane.SetPlane(kP0, kP1, kP2), 0, 1, 0, 0);
    ExpectPlane(plane.SetPlane(kP2, kP1, kP0), 0, -1, 0, 0);
    // The normal (0, 2, 0) is scaled to length 1 before the offset is taken: w = -(1 * 5) = -5,
    // not -10.
    ExpectPlane(plane.SetPlane(LVector3(0, 5, 0), LVector3(0, 2, 0)), 0, 1, 0, -5);
    // Degenerate input falls back to the normal (0, 1, 0).
    ExpectPlane(plane.SetPlane(LVector3(0, 3, 0), LVector3(0, 0, 0)), 0, 1, 0, -3);
    // Points on one line span no plane. The offset -2 puts the fallback plane through the middle
    // point (2, 2, 2); the first point would give -1.
    ExpectPlane(plane.SetPlane(LVector3(1, 1, 1), LVector3(2, 2, 2), LVector3(3, 3, 3)), 0, 1, 0, -2);
}

TEST(PlaneTest, TriangleIntersectionTable)
{
    const struct
    {
        const char* name;
        LLine3 line;
        bool hit;
        // Compared on a miss too: the crossing with the plane is written even when it lies outside
        // the triangle or off the segment or ray.
        LVector3 point;
    } cases[] = {
        {"through the triangle", LLine3(LVector3(0.2f, 1, 0.2f), LVector3(0.2f, -1, 0.2f), LLine3::kSegment), true,
         LVector3(0.2f, 0, 0.2f)},
        {"outside the triangle", LLine3(LVector3(0.8f, 1, 0.8f), LVector3(0.8f, -1, 0.8f), LLine3::kSegment), false,
         LVector3(0.8f, 0, 0.8f)},
        {"segment ends above", LLine3(LVector3(0.2f, 2, 0.2f), LVector3(0.2f, 1, 0.2f), LLine3::kSegment), false,
         LVector3(0.2f, 0, 0.2f)},
        {"ray toward the plane", LLine3(LVector3(0.2f, 2, 0.2f), LVector3(0.2f, 1, 0.2f), LLine3::kRay), true,
         LVector3(0.2f, 0, 0.2f)},
        {"ray away from the plane", LLine3(LVector3(0.2f, 1, 0.2f), LVector3(0.2f, 2, 0.2f), LLine3::kRay), false,
         LVector3(0.2f, 0, 0.2f)},
        {"unbounded line", LLine3(LVector3(0.2f, 1, 0.2f), LVector3(0.2f, 2, 0.2f), LLine3::kLine), true,
         LVector3(0.2f, 0, 0.2f)},
    };
    for (const auto& c : cases)
    {
        // Starts at a value no case expects, so a call that writes nothing fails the comparison.
        LVector3 hit(9, 9, 9);
        EXPECT_EQ(IntersectTriangle(c.line, kP0, kP1, kP2, hit), c.hit) << c.name;
        EXPECT_NEAR(hit.x, c.point.x, 1e-6f) << c.name;
        EXPECT_NEAR(hit.y, c.point.y, 1e-6f) << c.name;
        EXPECT_NEAR(hit.z, c.point.z, 1e-6f) << c.name;
    }
}

TEST(PlaneTest, ParallelLineLeavesTheHitAlone)
{
    LVector4 plane;
    plane.SetPlane(kP0, kP1, kP2);
    // Runs along x at height y = 1, so it never meets the plane y = 0 and there is no point to
    // write.
    const LLine3 parallel(LVector3(0, 1, 0), LVector3(1, 1, 0), LLine3::kLine);
    LVector3 hit(9, 9, 9);
    EXPECT_FALSE(plane.IntersectLine(parallel, hit));
    EXPECT_EQ(hit, LVector3(9, 9, 9));
    EXPECT_FALSE(IntersectTriangle(parallel, kP0, kP1, kP2, hit));
    EXPECT_EQ(hit, LVector3(9, 9, 9));
}

TEST(PlaneTest, TiesOfTheNormalProjectOntoYZ)
{
    // Normal (0.707107, 0.707107, 0): x wins the tie, so the triangle is
    // tested in (y, z). In (x, z) the hit would lie outside the projection.
    const LVector3 a(0, 1, 0);
    const LVector3 b(1, 0, 0);
    const LVector3 c(0, 1, 1);
    LVector4 plane;
    plane.SetPlane(a, b, c);
    EXPECT_NEAR(std::fabs(plane.x), 0.707107f, 1e-6f);
    // Exact equality is intended: if rounding made one component larger, there would be no tie for
    // this test to exercise.
    EXPECT_EQ(std::fabs(plane.x), std::fabs(plane.y));
    // The hit (0.5, 0.5, 0.2): in (y, z) the triangle is (1, 0), (0, 0),
    // (1, 1), which contains (0.5, 0.2).
    const LLine3 line(LVector3(-0.5f, -0.5f, 0.2f), LVector3(1.5f, 1.5f, 0.2f), LLine3::kSegment);
    // The plane is x + y = 1. Along the segment x + y runs from -1 to 3, so it is crossed halfway,
    // at x = y = 0.5.
    LVector3 hit;
    EXPECT_TRUE(IntersectTriangle(line, a, b, c, hit));
    EXPECT_NEAR(hit.x, 0.5f, 1e-6f);
    EXPECT_NEAR(hit.y, 0.5f, 1e-6f);
    EXPECT_NEAR(hit.z, 0.2f, 1e-6f);
}

} // namespace VEXA_FILE_NAMESPACE
