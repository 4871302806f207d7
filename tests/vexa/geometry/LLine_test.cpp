/*
 * Checks the line classes, in which two points carry a type that decides whether the line stops at
 * both ends, at its start only, or not at all. Calculations in the plane go through slopes, so
 * many cases sit close to the limits at which a line counts as vertical, level or parallel to
 * another. Several calls fill in their output even when they return false, while others leave it
 * alone, and the tests pin down which does which. The three-dimensional line appears only in the
 * range and direction tests.
 */
#include "GeometryTestUtil.h"
#include "LLine2.h"
#include "LLine3.h"
#include "LMathConstants.h"

#include <cmath>

namespace VEXA_FILE_NAMESPACE {

class LineTest : public LogTest
{
};

LLine2 Segment(float aX0, float aY0, float aX1, float aY1)
{
    return LLine2(LVector2(aX0, aY0), LVector2(aX1, aY1), LLine2::kSegment);
}

TEST_F(LineTest, IntersectTable)
{
    const float t = kGeometryTolerance;
    const struct
    {
        const char* name;
        LLine2 a;
        LLine2 b;
        // With true, a crossing at the very end of a segment does not count; the two "shared end"
        // rows differ in nothing else.
        bool exclusive;
        float tolerance;
        bool expected;
        // The crossing of the unbounded lines is stored before the range test decides the result.
        // Rows that expect false therefore still have a point to compare, such as (20, 0) beyond a
        // segment that ends at x = 10.
        LVector2 point; // checked when expected, or when the lines are not parallel
    } cases[] = {
        {"horizontal x vertical", Segment(0, 0, 10, 0), Segment(5, -5, 5, 5), false, t, true, LVector2(5, 0)},
        {"vertical beyond the end", Segment(0, 0, 10, 0), Segment(20, -5, 20, 5), false, t, false, LVector2(20, 0)},
        {"shared end inclusive", Segment(0, 0, 10, 10), Segment(10, 10, 20, 0), false, t, true, LVector2(10, 10)},
        {"shared end exclusive", Segment(0, 0, 10, 10), Segment(10, 10, 20, 0), true, t, false, LVector2(10, 10)},
        {"crossing", Segment(0, 0, 10, 10), Segment(0, 10, 10, 0), true, t, true, LVector2(5, 5)},
        {"ray hits ahead", LLine2(LVector2(0, 0), LVector2(1, 0), LLine2::kRay), Segment(5, -1, 5, 1), false, t, true,
         LVector2(5, 0)},
        {"ray misses behind", LLine2(LVector2(0, 0), LVector2(1, 0), LLine2::kRay), Segment(-5, -1, -5, 1), false, t,
         false, LVector2(-5, 0)},
        {"unbounded lines", LLine2(LVector2(0, 0), LVector2(1, 1), LLine2::kLine),
         LLine2(LVector2(100, 0), LVector2(101, -1), LLine2::kLine), false, t, true, LVector2(50, 50)},
        // End tolerance: just within widens the segment, just beyond does not.
        {"within the end tolerance", Segment(0, 0, 10, 0), Segment(10.00002f, -5, 10.00002f, 5), false, t, true,
         LVector2(10.00002f, 0)},
        {"beyond the end tolerance", Segment(0, 0, 10, 0), Segment(10.0001f, -5, 10.0001f, 5), false, t, false,
         LVector2(10.0001f, 0)},
        // Reversed segments mirror the range test.
        {"reversed segments", Segment(10, 0, 0, 0), Segment(5, 5, 5, -5), false, t, true, LVector2(5, 0)},
    };
    for (const auto& c : cases)
    {
        LVector2 point(-99, -99);
        EXPECT_EQ(c.a.Intersect(c.b, point, c.exclusive, c.tolerance), c.expected) << c.name;
        EXPECT_NEAR(point.x, c.point.x, 1e-4f) << c.name;
        EXPECT_NEAR(point.y, c.point.y, 1e-4f) << c.name;
    }
}

TEST_F(LineTest, ParallelLinesNeverMeetAndLeaveThePointAlone)
{
    const struct
    {
        LLine2 a;
        LLine2 b;
    } cases[] = {
        {Segment(0, 0, 10, 0), Segment(0, 1, 10, 1)},
        {Segment(0, 0, 10, 0), Segment(5, 0, 15, 0)},               // overlapping
        {Segment(0, 0, 10, 10), Segment(0, 0, 10, 10.0004f)},       // slopes 0.00004 apart
    };
    // Overlapping segments are refused as well, since they have no single crossing. The slope
    // limit lies between 0.00004, still parallel here, and 0.00006, which the last check of this
    // test accepts.
    for (const auto& c : cases)
    {
        // A value that no case expects, so a call that failed to store its point would be noticed.
        LVector2 point(-99, -99);
        EXPECT_FALSE(c.a.Intersect(c.b, point, false, kGeometryTolerance));
        EXPECT_EQ(point, LVector2(-99, -99));
    }
    // Two vertical segments differ in slope by their heights, so they are
    // not parallel; they are kept apart by the range test instead.
    LVector2 far;
    EXPECT_FALSE(Segment(1, 0, 1, 2).Intersect(Segment(3, 0, 3, 5), far, false, kGeometryTolerance));
    // Slopes 0.00006 apart are no longer parallel.
    LVector2 point;
    // Both lines have to be unbounded: with slopes 0 and 0.00006 and a gap of 1 they cross near x
    // = -16667, far outside any segment between these points.
    EXPECT_TRUE(LLine2(LVector2(0, 0), LVector2(1, 0), LLine2::kLine)
                    .Intersect(LLine2(LVector2(0, 1), LVector2(1, 1.00006f), LLine2::kLine), point, false,
                               kGeometryTolerance));
}

TEST_F(LineTest, SlopeAndVerticalThreshold)
{
    // With no extent in x, the height is divided by 0.000027 instead of zero. The slope of a
    // vertical segment thus depends on its length: 2 gives about 74074 and 0.5 gives 18518.5.
    EXPECT_NEAR(Segment(1, 0, 1, 2).GetSlope(), 2.0f / 0.000027f, 1.0f);
    EXPECT_NEAR(Segment(1, 0, 1, 0.5f).GetSlope(), 18518.5f, 1.0f);
    EXPECT_FLOAT_EQ(Segment(0, 0, 2, 1).GetSlope(), 0.5f);
    // A short near-vertical line is steep, not vertical: the horizontal
    // segment still meets it, through the general formulas.
    LVector2 point;
    EXPECT_TRUE(Segment(1, 0, 1, 0.5f).Intersect(Segment(0, 0.25f, 2, 0.25f), point, false, kGeometryTolerance));
    EXPECT_NEAR(point.x, 1.0f, 1e-4f);

    LLine2 line;
    // The end is placed one unit from the start. A slope of 40000 counts as vertical and the unit
    // goes up in y; 36000 does not, so x grows by 1 and y by 36000. A slope as small as 0.00002 is
    // taken as level.
    line.SetFromSlope(LVector2(1, 1), 40000.0f, LLine2::kRay);
    EXPECT_EQ(line.fEnd, LVector2(1, 2));
    EXPECT_EQ(line.fType, LLine2::kRay);
    line.SetFromSlope(LVector2(1, 1), 36000.0f, LLine2::kLine);
    EXPECT_EQ(line.fEnd, LVector2(2, 36001));
    line.SetFromSlope(LVector2(1, 1), 0.00002f, LLine2::kLine);
    EXPECT_EQ(line.fEnd, LVector2(2, 1));
}

TEST_F(LineTest, PerpendicularFootUsesASteepPerpendicular)
{
    const LLine2 base = Segment(0, 0, 10, 0);
    LLine2 foot;
    EXPECT_TRUE(base.GetPerpendicularFoot(LVector2(5, 3), foot));
    // The perpendicular to a level line has slope 36000 and is not truly vertical. Going down 3
    // units along it shifts x by 3 / 36000, about 0.00008, so the foot is not exactly at x = 5.
    // The result runs from the foot to the given point.
    EXPECT_NEAR(foot.fStart.x, 5.0f - 3.0f / 36000.0f, 2e-6f);
    EXPECT_EQ(foot.fStart.y, 0.0f);
    EXPECT_EQ(foot.fEnd, LVector2(5, 3));
    EXPECT_EQ(foot.fType, LLine2::kLine);
    // False means that the foot lies outside the segment; the output is filled in all the same.
    EXPECT_FALSE(base.GetPerpendicularFoot(LVector2(15, 3), foot));
    EXPECT_NEAR(foot.fStart.x, 15.0f - 3.0f / 36000.0f, 2e-6f);
    // The distance is taken to the unbounded line, which gives 3. The nearest point of the segment
    // itself, (10, 0), is about 5.83 away.
    EXPECT_NEAR(base.DistanceToPoint(LVector2(15, 3)), 3.0f, 1e-5f);
    // A sloped line: foot of (0, 2) on y = x is (1, 1).
    EXPECT_TRUE(Segment(0, 0, 4, 4).GetPerpendicularFoot(LVector2(0, 2), foot));
    EXPECT_NEAR(foot.fStart.x, 1.0f, 1e-5f);
    EXPECT_NEAR(foot.fStart.y, 1.0f, 1e-5f);
}

TEST_F(LineTest, OffsetMovesSideways)
{
    const LLine2 base = Segment(0, 0, 10, 0);
    LLine2 moved(LVector2(7, 7), LVector2(8, 8), LLine2::kSegment);
    // Direction 1 is to the right of travel and -1 to the left, so for a line going +x they lower
    // and raise y. The result becomes an unbounded line even though both the source and the output
    // were segments.
    EXPECT_TRUE(base.Offset(2.0f, 1, moved));
    EXPECT_EQ(moved.fStart, LVector2(0, -2));
    EXPECT_EQ(moved.fEnd, LVector2(10, -2));
    EXPECT_EQ(moved.fType, LLine2::kLine);
    EXPECT_TRUE(base.Offset(2.0f, -1, moved));
    EXPECT_EQ(moved.fStart, LVector2(0, 2));
    EXPECT_EQ(moved.fEnd, LVector2(10, 2));

    LVector2 point(3, 3);
    EXPECT_TRUE(Segment(10, 0, 0, 0).Offset(point, 1.0f, 1)); // travelling -x: right is +y
    EXPECT_EQ(point, LVector2(3, 4));

    // Any output from before is kept when the direction is refused: the start is still the one
    // from the leftward offset.
    EXPECT_FALSE(base.Offset(2.0f, 0, moved));
    EXPECT_EQ(moved.fStart, LVector2(0, 2));
    EXPECT_TRUE(LoggedOnce(LogLines(), "ERROR", "vexa/LLine2.cpp", "Offset failure. Invalid direction."));
}

TEST_F(LineTest, DirectionPointsFromStartToEnd)
{
    // The first two rows have the same slope, 4/3, and so do not differ by slope alone; the sign
    // has to come from the order of the ends. The result has unit length: (3, 4) is divided by 5.
    const struct
    {
        LLine2 line;
        LVector2 expected;
    } cases[] = {
        {Segment(0, 0, 3, 4), LVector2(0.6f, 0.8f)},
        {Segment(3, 4, 0, 0), LVector2(-0.6f, -0.8f)},
        {Segment(2, 5, 2, 1), LVector2(0.0f, -1.0f)},
        {Segment(2, 1, 2, 5), LVector2(0.0f, 1.0f)},
    };
    for (const auto& c : cases)
    {
        LVector2 direction;
        c.line.GetDirection(direction);
        EXPECT_NEAR(direction.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(direction.y, c.expected.y, 1e-5f);
    }
}

TEST_F(LineTest, RangeTests)
{
    const LLine2 segment = Segment(0, 0, 10, 0);
    const LLine2 ray(LVector2(0, 0), LVector2(10, 0), LLine2::kRay);
    EXPECT_FALSE(segment.IsInRange(LVector2(15, 0)));
    EXPECT_TRUE(segment.IsInRange(LVector2(10, 0)));
    EXPECT_TRUE(segment.IsInRange(LVector2(0, 0)));
    EXPECT_TRUE(ray.IsInRange(LVector2(15, 0)));
    EXPECT_TRUE(ray.IsInRange(LVector2(10, 0)));
    EXPECT_FALSE(ray.IsInRange(LVector2(-1, 0)));
    // The x of 0.5 lies within 0..1, but the segment is longer in y, and there 11 is past the end
    // at 10.
    EXPECT_FALSE(Segment(0, 10, 1, 0).IsInRange(LVector2(0.5f, 11))); // tested along y

    const LLine3 back(LVector3(0, 0, 0), LVector3(-1, 0, 0), LLine3::kRay);
    const LLine3 forward(LVector3(0, 0, 0), LVector3(1, 0, 0), LLine3::kRay);
    // The start of a ray is in range when the ray runs towards +x and out of range when it runs
    // towards -x. Points further along are in range either way.
    EXPECT_FALSE(back.IsInRange(LVector3(0, 0, 0)));
    EXPECT_TRUE(forward.IsInRange(LVector3(0, 0, 0)));
    EXPECT_TRUE(back.IsInRange(LVector3(-5, 0, 0)));
    const LLine3 segment3(LVector3(0, 0, 0), LVector3(2, 2, 0), LLine3::kSegment);
    EXPECT_TRUE(segment3.IsInRange(LVector3(1, 1, 0)));
    EXPECT_FALSE(segment3.IsInRange(LVector3(3, 3, 0)));
}

TEST_F(LineTest, SetFromDirectionRefusesAZeroDirection)
{
    LLine2 line(LVector2(1, 1), LVector2(2, 2), LLine2::kRay);
    // Both components are too small to give a direction. The points are reset to zero, so the old
    // line is lost, but the type stays a ray and the requested one is not applied.
    EXPECT_FALSE(line.SetFromDirection(LVector2(5, 5), LVector2(0.00001f, -0.00002f), LLine2::kSegment));
    EXPECT_EQ(line.fStart, LVector2(0, 0));
    EXPECT_EQ(line.fEnd, LVector2(0, 0));
    EXPECT_EQ(line.fType, LLine2::kRay);
    EXPECT_TRUE(line.SetFromDirection(LVector2(5, 5), LVector2(1, 0), LLine2::kSegment));
    EXPECT_EQ(line.fEnd, LVector2(6, 5));
    EXPECT_EQ(line.fType, LLine2::kSegment);
    // The scene's facing test passes only a start and a direction.
    EXPECT_TRUE(line.SetFromDirection(LVector2(0, 0), LVector2(0, 1)));
    EXPECT_EQ(line.fType, LLine2::kLine);
    // The line goes up the y axis, so x = 1 is on its right, which is 1. LPolygon's SideOfLine
    // uses the same sign.
    EXPECT_EQ(line.SideOfPoint(LVector2(1, 5)), 1);

    LLine3 line3(LVector3(1, 1, 1), LVector3(2, 2, 2), LLine3::kSegment);
    // The same contract in three dimensions: zeroed points and an unchanged type.
    EXPECT_FALSE(line3.SetFromDirection(LVector3(5, 5, 5), LVector3(0, 0, 0), LLine3::kRay));
    EXPECT_EQ(line3.fEnd, LVector3(0, 0, 0));
    EXPECT_EQ(line3.fType, LLine3::kSegment);
    EXPECT_TRUE(line3.SetFromDirection(LVector3(5, 5, 5), LVector3(0, 0, 1), LLine3::kRay));
    EXPECT_EQ(line3.fEnd, LVector3(5, 5, 6));
}

TEST_F(LineTest, TurnsAndMeasures)
{
    LLine2 line = Segment(1, 1, 4, 1);
    // Turns the line itself about its start, taking the offset (3, 0) to (0, 3). The right turn
    // that follows ends at (4, 1) only because it begins from the turned line; from the original
    // it would reach (1, -2).
    EXPECT_EQ(line.RotateLeft().fEnd, LVector2(1, 4));
    EXPECT_EQ(line.RotateRight().fEnd, LVector2(4, 1));
    line.Reverse();
    EXPECT_EQ(line.fStart, LVector2(4, 1));
    EXPECT_EQ(line.fEnd, LVector2(1, 1));
    EXPECT_EQ(line.Length(), 3.0f);
    EXPECT_EQ(line.LengthSquared(), 9.0f);
    LVector2 middle;
    EXPECT_EQ(line.GetMidpoint(middle), LVector2(2.5f, 1));
    // The line now runs towards -x and the other towards +x; opposite directions still count as
    // parallel.
    EXPECT_TRUE(line.IsParallel(Segment(0, 5, 1, 5)));
    EXPECT_FALSE(line.IsParallel(Segment(0, 5, 1, 6)));
}

} // namespace VEXA_FILE_NAMESPACE
