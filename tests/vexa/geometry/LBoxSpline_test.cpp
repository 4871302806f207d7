/*
 * Checks axis-aligned boxes in two and three dimensions, and the curve that a spline samples from
 * four control points. The box tests rely on how an empty box is stored, with its minimum above
 * its maximum, so that points and boxes can be added without a special first step. The spline
 * tests cover the sampled values, the ownership of the returned array and the independence of
 * copies. Expected values are worked out by hand, and refused calls are also checked through the
 * log.
 */
#include "GeometryTestUtil.h"
#include "LBox2.h"
#include "LBox3.h"
#include "LPolygon.h"
#include "LRectangle.h"
#include "LSpline.h"

#include <cstdint>
#include <cstring>

namespace VEXA_FILE_NAMESPACE {

class BoxTest : public LogTest
{
};

TEST_F(BoxTest, EmptyBoxAccumulatesPoints)
{
    LBox2 box;
    box.SetEmpty();
    EXPECT_TRUE(box.IsEmpty());
    // The two patterns differ only in the sign bit: the minimum starts hugely positive and the
    // maximum hugely negative. The first point added is below one and above the other, so it
    // becomes both corners.
    EXPECT_EQ(Bits(box.fMin.x), 0x7CF0BDC2u);
    EXPECT_EQ(Bits(box.fMax.y), 0xFCF0BDC2u);
    EXPECT_FALSE(box.ContainsPoint(LVector2(0, 0)));
    LVector2 closest;
    // Each coordinate is below the minimum and above the maximum at once. The result shows that
    // the minimum wins, so callers get a huge point and not the one they passed in.
    EXPECT_EQ(box.GetClosestPoint(LVector2(5, -5), closest), LVector2(1e37f, 1e37f));

    box.AddPoint(LVector2(2, 3));
    EXPECT_EQ(box.fMin, LVector2(2, 3));
    EXPECT_EQ(box.fMax, LVector2(2, 3));
    EXPECT_FALSE(box.IsEmpty());

    LBox2 empty;
    empty.SetEmpty();
    // Has no effect: the smaller of 2 and a huge positive number is 2, and so is the larger of 2
    // and a huge negative one.
    box.AddBox(empty);
    EXPECT_EQ(box.fMin, LVector2(2, 3));
    EXPECT_EQ(box.fMax, LVector2(2, 3));
    // The arguments are the minimum corner followed by the maximum corner. In x the box grows from
    // 2..2 to -1..2 and in y from 3..3 to 3..6.
    box.AddBox(LBox2(-1, 5, 0, 6));
    EXPECT_EQ(box.fMin, LVector2(-1, 3));
    EXPECT_EQ(box.fMax, LVector2(2, 6));

    LBox3 box3;
    box3.SetEmpty();
    EXPECT_TRUE(box3.IsEmpty());
    box3.AddPoint(LVector3(1, 2, 3));
    box3.AddPoint(LVector3(-1, 5, 0));
    EXPECT_EQ(box3.fMin, LVector3(-1, 2, 0));
    EXPECT_EQ(box3.fMax, LVector3(1, 5, 3));
}

TEST_F(BoxTest, ContainmentAndOverlapIncludeTheEdges)
{
    const LBox2 unit(0, 0, 1, 1);
    EXPECT_TRUE(unit.ContainsPoint(LVector2(1, 1)));
    EXPECT_TRUE(unit.ContainsPoint(LVector2(0, 0.5f)));
    EXPECT_FALSE(unit.ContainsPoint(LVector2(1.001f, 0.5f)));
    // Boxes that share just the edge x = 1 count as overlapping.
    EXPECT_TRUE(unit.Intersects(LBox2(1, 0, 2, 1)));
    EXPECT_FALSE(unit.Intersects(LBox2(1.5f, 0, 2, 1)));
    EXPECT_TRUE(LBox3(0, 0, 0, 2, 2, 2).Intersects(LBox3(1, 1, 1, 3, 3, 3)));
    // The boxes overlap in x and y; the gap from 2 to 2.5 in z is enough to separate them.
    EXPECT_FALSE(LBox3(0, 0, 0, 2, 2, 2).Intersects(LBox3(1, 1, 2.5f, 3, 3, 3)));
    LVector3 closest;
    // Each axis is clamped on its own: -2 rises to 0, 0.5 is within range and stays, 9 drops to 1.
    EXPECT_EQ(LBox3(0, 0, 0, 1, 1, 1).GetClosestPoint(LVector3(-2, 0.5f, 9), closest), LVector3(0, 0.5f, 1));
    EXPECT_EQ(LBox3(0, 0, 0, 1, 3, 2).GetMaxExtent(), 3.0f);
    EXPECT_EQ(LBox2(0, 0, 4, 1).GetMaxExtent(), 4.0f);
}

TEST_F(BoxTest, BoxesFromRectanglesAndPolygons)
{
    // A negative width is sorted here, as 10 - 4 = 6 becomes the minimum and 10 the maximum.
    // LRectangle's own ContainsPoint does not do this.
    const LBox2 fromRectangle(LRectangle(10, 10, -4, 5));
    EXPECT_EQ(fromRectangle.fMin, LVector2(6, 10));
    EXPECT_EQ(fromRectangle.fMax, LVector2(10, 15));

    const LVector2 triangle[3] = {LVector2(2, 3), LVector2(-1, 7), LVector2(4, 5)};
    const LBox2 fromPolygon(LPolygon(triangle, 3, true));
    EXPECT_EQ(fromPolygon.fMin, LVector2(-1, 3));
    EXPECT_EQ(fromPolygon.fMax, LVector2(4, 7));
    // Without points: the empty box.
    EXPECT_TRUE(LBox2(LPolygon()).IsEmpty());
}

TEST_F(BoxTest, RayEntersTheBox)
{
    const LBox3 box(0, 0, 0, 1, 1, 1);
    const struct
    {
        LVector3 origin;
        // Covers the whole length of the ray as well as its direction, and the fraction is
        // measured along it. From x = -1 with a delta of 4 the face x = 0 is reached after 1 of 4
        // units, at 0.25; with a delta of 0.5 the ray ends at x = -0.5 and misses.
        LVector3 delta;
        bool hit;
        float fraction;
    } cases[] = {
        {LVector3(-1, 0.5f, 0.5f), LVector3(4, 0, 0), true, 0.25f},
        {LVector3(-1, 0.5f, 0.5f), LVector3(0.5f, 0, 0), false, -7.0f}, // stops short
        {LVector3(0.5f, 0.5f, 0.5f), LVector3(4, 0, 0), true, 0.0f},    // starts inside
        {LVector3(-1, 2, 0.5f), LVector3(4, 0, 0), false, -7.0f},       // passes above
        {LVector3(2, 2, 0.5f), LVector3(-2, -2, 0), true, 0.5f},        // enters through an edge
        {LVector3(-1, 0.5f, 0.5f), LVector3(-4, 0, 0), false, -7.0f},   // points away
    };
    for (const auto& c : cases)
    {
        // Set again for every case, because a miss must leave the caller's value alone.
        float fraction = -7.0f;
        EXPECT_EQ(box.IntersectRay(c.origin, c.delta, fraction), c.hit);
        EXPECT_FLOAT_EQ(fraction, c.fraction);
    }
    float fraction = -7.0f;
    EXPECT_TRUE(LBox2(0, 0, 1, 1).IntersectRay(LVector2(0.5f, -1), LVector2(0, 2), fraction));
    EXPECT_FLOAT_EQ(fraction, 0.5f);
}

TEST_F(BoxTest, SplineSamplesTheBezierCurve)
{
    LSpline spline;
    ASSERT_TRUE(spline.SetControlPoints(LVector3(0, 0, 0), LVector2(1, 1), LVector3(2, 1, 0), LVector3(3, 0, 0)));
    EXPECT_EQ(spline.GetStepCount(), 100);
    LVector3* points = nullptr;
    // 100 steps give 101 points, at indices 0 to 100, with both ends included. Halfway the four
    // weights are 1/8, 3/8, 3/8 and 1/8, so x = (3 * 1 + 3 * 2 + 3) / 8 = 1.5 and y = (3 + 3) / 8
    // = 0.75.
    ASSERT_TRUE(spline.GetPoints(&points));
    EXPECT_EQ(points[0], LVector3(0, 0, 0));
    EXPECT_NEAR(points[50].x, 1.5f, 1e-4f);
    EXPECT_NEAR(points[50].y, 0.75f, 1e-4f);
    EXPECT_NEAR(points[100].x, 3.0f, 1e-4f);
    EXPECT_NEAR(points[100].y, 0.0f, 1e-4f);

    // Asking again with the array still held is refused.
    LVector3* held = points;
    EXPECT_FALSE(spline.GetPoints(&points));
    EXPECT_EQ(points, held);
    EXPECT_TRUE(LoggedOnce(LogLines(), "ASSERT FAILURE", "vexa/LSpline.cpp", "GetPoints failure. Invalid arg."));
    delete[] points;

    // The second control point has no z: all of it comes from P2.
    spline.SetControlPoints(LVector3(0, 0, 0), LVector2(1, 1), LVector3(2, 1, 3), LVector3(3, 0, 0));
    points = nullptr;
    ASSERT_TRUE(spline.GetPoints(&points));
    // Of the four points only the third has a z other than zero, which leaves 3/8 * 3 = 1.125.
    EXPECT_NEAR(points[50].z, 1.125f, 1e-4f);
    // Copies evaluate alike from their own control points.
    const LSpline copy(spline);
    // Overwrites the source, so the comparison below fails if the copy still refers to it.
    spline.SetControlPoints(LVector3(9, 9, 9), LVector2(9, 9), LVector3(9, 9, 9), LVector3(9, 9, 9));
    LSpline assigned;
    assigned = copy;
    LVector3* copied = nullptr;
    ASSERT_TRUE(assigned.GetPoints(&copied));
    for (int i = 0; i <= 100; ++i)
        EXPECT_EQ(copied[i], points[i]) << i;
    delete[] points;
    delete[] copied;
}

TEST_F(BoxTest, SplineWithoutControlPointsRefusesToEvaluate)
{
    LSpline spline;
    LVector3* points = nullptr;
    EXPECT_FALSE(spline.GetPoints(&points));
    EXPECT_EQ(points, nullptr);
    EXPECT_TRUE(LoggedOnce(LogLines(), "ASSERT FAILURE", "vexa/LSpline.cpp", "GetPoints failure. Invalid arg."));
    testlog::Clear();
    EXPECT_FALSE(spline.GetPoints(nullptr));
    // Both the control points and the output pointer are missing here, yet just one line is
    // logged.
    EXPECT_EQ(LogLines().size(), 1u);
    // A copy of a spline without control points has none either.
    LSpline copy(spline);
    EXPECT_FALSE(copy.GetPoints(&points));
}

} // namespace VEXA_FILE_NAMESPACE
