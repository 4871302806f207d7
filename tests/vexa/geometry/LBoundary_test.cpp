/*
 * Checks rectangles and polygons, both directly and through the boundary interface they share,
 * against coordinates worked out by hand. Rejected calls are judged by return value, by what
 * happens to the output and by the log line they leave, so a test clears the log before it
 * provokes another message. Calls that hand back points allocate the array themselves: the pointer
 * has to be null on the way in, and the test deletes the array afterwards. Several tests reuse the
 * same objects from step to step, so the order of their statements matters.
 */
#include "GeometryTestUtil.h"
#include "LLine2.h"
#include "LMatrix.h"
#include "LPolygon.h"
#include "LRectangle.h"
#include "container/LString.h"
#include "container/LVectorFloat.h"

#include <cmath>
#include <string>

namespace VEXA_FILE_NAMESPACE {

class BoundaryTest : public MatrixLogTest
{
};

void ExpectRectangle(const LRectangle& aActual, float aX, float aY, float aWidth, float aHeight)
{
    EXPECT_FLOAT_EQ(aActual.x, aX);
    EXPECT_FLOAT_EQ(aActual.y, aY);
    EXPECT_FLOAT_EQ(aActual.width, aWidth);
    EXPECT_FLOAT_EQ(aActual.height, aHeight);
}

// Listed so that the orientation comes out as 1. Edge i runs from point i to point i + 1, and when
// the polygon is closed the last edge returns along x = 0. The order matters: tests take the first
// two points as a lone edge, reverse the list to flip the orientation, and expect intersections in
// edge order.
const LVector2 kSquare[4] = {LVector2(0, 0), LVector2(10, 0), LVector2(10, 10), LVector2(0, 10)};

void ExpectPoints(const LPolygon& aPolygon, std::initializer_list<LVector2> aPoints, float aTolerance)
{
    // A fatal assertion leaves only this helper, and the calling test carries on. It has to come
    // before the loop, because GetPoint answers (0, 0) for an index past the end, which could pass
    // for an expected origin.
    ASSERT_EQ(aPolygon.GetNumPoints(), static_cast<int>(aPoints.size()));
    int i = 0;
    for (const LVector2& expected : aPoints)
    {
        EXPECT_NEAR(aPolygon.GetPoint(i).x, expected.x, aTolerance) << "point " << i;
        EXPECT_NEAR(aPolygon.GetPoint(i).y, expected.y, aTolerance) << "point " << i;
        ++i;
    }
}

TEST_F(BoundaryTest, RectangleContainsItsEdges)
{
    // All four edges belong to the rectangle, so both (0, 0) and the far corner (10, 5) are
    // inside. A NaN in either coordinate has to come out as outside; a test written as "not beyond
    // any edge" would let it in, since every ordering comparison with NaN is false.
    const LRectangle r(0, 0, 10, 5);
    const struct
    {
        LVector2 point;
        bool inside;
    } cases[] = {{LVector2(0, 0), true},          {LVector2(10, 5), true},          {LVector2(10, 0), true},
                 {LVector2(10.001f, 2), false},   {LVector2(5, -0.001f), false},    {LVector2(NAN, 2), false},
                 {LVector2(3, NAN), false}};
    for (const auto& c : cases)
        EXPECT_EQ(r.ContainsPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
    // The containment test does not turn a negative width round. The span would run from x = 5 to
    // x = -5, which no x satisfies, so even the rectangle's own corner is outside.
    const LRectangle negative(5, 0, -10, 5);
    EXPECT_FALSE(negative.ContainsPoint(LVector2(5, 0)));
    EXPECT_FALSE(negative.ContainsPoint(LVector2(0, 2)));
}

TEST_F(BoundaryTest, RectangleUnionAcceptsEitherSign)
{
    LRectangle a(0, 0, 10, 10);
    LRectangle out;
    // The return value is the rectangle the call was made on, not the result, which goes to the
    // second argument. The spans 0..10 and 20..25 in x join to 0..25, and 0..10 and -5..0 in y
    // join to -5..10, hence width 25 and height 15.
    EXPECT_EQ(&a.GetUnion(LRectangle(20, -5, 5, 5), out), &a);
    ExpectRectangle(out, 0, -5, 25, 15);
    ExpectRectangle(a, 0, 0, 10, 10);
    // Unlike ContainsPoint, the union sorts the ends first: x = 10 with width -10 covers 0..10,
    // and the stored result has a positive width.
    LRectangle b(10, 0, -10, 5);
    b.Union(LRectangle(0, 0, 1, 1));
    ExpectRectangle(b, 0, 0, 10, 5);
}

TEST_F(BoundaryTest, RectangleTransformMovesOnlyTheCorner)
{
    LMatrix scale;
    LMatrix move;
    LMatrix both;
    MatrixScaling(&scale, 2, 2, 1);
    MatrixTranslation(&move, 3, 4, 0);
    // The scale is applied first: corner (1, 1) goes to (2, 2) and then to (5, 6). The other order
    // would give (8, 10). Width and height stay 10 even though the matrix doubles lengths.
    MatrixMultiply(&both, &scale, &move);
    LRectangle r(1, 1, 10, 10);
    r.Transform(both);
    ExpectRectangle(r, 5, 6, 10, 10);
    r.Translate(LVector2(-5, -6));
    ExpectRectangle(r, 0, 0, 10, 10);
    // The sum is a new rectangle. The += that follows ends at (1, 1), which shows that r was still
    // at the origin.
    ExpectRectangle(r + LVector2(1, 2), 1, 2, 10, 10);
    r += LVector2(1, 1);
    ExpectRectangle(r, 1, 1, 10, 10);
}

TEST_F(BoundaryTest, RectangleFromPolygon)
{
    const LVector2 triangle[3] = {LVector2(2, 3), LVector2(-1, 7), LVector2(4, 5)};
    // The points span x from -1 to 4 and y from 3 to 7, so the bounds are 5 wide and 4 high. A
    // polygon without points gives a rectangle of zeros.
    ExpectRectangle(LRectangle(LPolygon(triangle, 3, false)), -1, 3, 5, 4);
    ExpectRectangle(LRectangle(LPolygon()), 0, 0, 0, 0);
}

TEST_F(BoundaryTest, UnimplementedRectangleOperations)
{
    const LRectangle r(0, 0, 10, 10);
    EXPECT_FALSE(r.ContainsRect(LRectangle(1, 1, 2, 2)));
    EXPECT_TRUE(LoggedOnce(LogLines(), "ERROR", "vexa/LRectangle.cpp", "ContainsRect not yet implemented."));
    // The check after this compares the entire log with a single line, so the message from
    // ContainsRect has to go first.
    testlog::Clear();
    ExpectRectangle(r.GetIntersection(LRectangle(1, 1, 2, 2)), 0, 0, 0, 0);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"GetIntersection not yet implemented."});
}

TEST_F(BoundaryTest, ClonesThroughTheBoundaryView)
{
    const LRectangle r(1, 2, 3, 4);
    // The caller owns the clone and deletes it through the interface pointer, which requires a
    // virtual destructor in LIBoundary. The probe (4, 6) is the far corner, 1 + 3 and 2 + 4, and
    // so also confirms that all four values were carried over.
    LIBoundary* clone = r.Clone();
    EXPECT_FALSE(clone->IsPolygon());
    EXPECT_TRUE(clone->ContainsPoint(LVector2(4, 6)));
    delete clone;

    const LPolygon square(kSquare, 4, true);
    clone = square.Clone();
    EXPECT_TRUE(clone->IsPolygon());
    EXPECT_TRUE(clone->ContainsPoint(LVector2(5, 5)));
    delete clone;

    const std::string dump = Narrow(r.ToString());
    EXPECT_TRUE(MatchesAround(dump, "[LRectangle <", IsLowerHex, ">]")) << dump;
}

TEST_F(BoundaryTest, PointInPolygonFollowsTheEdgeRules)
{
    // One of each pair of opposite edges counts as inside, so squares laid side by side do not
    // both claim a point on their common edge: (10, 5) is outside here but would be on the left
    // edge of a neighbour starting at x = 10.
    const LPolygon square(kSquare, 4, true);
    const struct
    {
        LVector2 point;
        // Chooses which of the two horizontal edges counts: with false the one at y = 10, with
        // true the one at y = 0.
        bool onEdgeStays;
        // Moves the accepted range in y instead of widening it. With tolerance 2 and the flag
        // false the rows fit 2 < y <= 12, so 11 is inside and 1 is not; the same point at 1 is
        // inside once the flag is true.
        float tolerance;
        bool inside;
    } cases[] = {
        {LVector2(5, 5), false, 0, true},
        {LVector2(0, 5), false, 0, true},     // left edge
        {LVector2(5, 10), false, 0, true},    // edge of greater y
        {LVector2(10, 5), false, 0, false},   // right edge
        {LVector2(5, 0), false, 0, false},    // edge of smaller y
        {LVector2(5, -0.001f), false, 0, false},
        {LVector2(0, 0), false, 0, false},    // vertices follow the same rules
        {LVector2(0, 10), false, 0, true},
        {LVector2(10, 10), false, 0, false},
        {LVector2(5, 0), true, 0, true},      // the flag keeps the smaller-y edge instead
        {LVector2(5, 10), true, 0, false},
        {LVector2(5, 11), false, 2, true},    // the band shifts toward greater y
        {LVector2(5, 1), false, 2, false},
        {LVector2(5, 1), true, 2, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(square.ContainsPoint(c.point, c.onEdgeStays, c.tolerance), c.inside)
            << c.point.x << "," << c.point.y << " flag " << c.onEdgeStays << " tolerance " << c.tolerance;
    // The boundary slot is the test with the flag false and no tolerance.
    const LIBoundary& boundary = square;
    EXPECT_TRUE(boundary.ContainsPoint(LVector2(0, 5)));
    EXPECT_FALSE(boundary.ContainsPoint(LVector2(10, 5)));

    // Two points enclose nothing, so the answer is false even for a point on the edge between them
    // and with a tolerance far larger than the shape.
    const LPolygon twoPoints(kSquare, 2, true);
    EXPECT_FALSE(twoPoints.ContainsPoint(LVector2(5, 0), false, 100.0f));
    // A concave polygon: the notch is outside.
    const LVector2 u[8] = {LVector2(0, 0), LVector2(9, 0), LVector2(9, 9), LVector2(6, 9),
                           LVector2(6, 3), LVector2(3, 3), LVector2(3, 9), LVector2(0, 9)};
    // All three probes lie within the outer bounds 0..9, so a test against the bounds alone would
    // fail on the first. They sit in the notch between x = 3 and x = 6, in the left arm, and in
    // the base below y = 3.
    const LPolygon cup(u, 8, true);
    EXPECT_FALSE(cup.ContainsPoint(LVector2(4.5f, 6), false, 0));
    EXPECT_TRUE(cup.ContainsPoint(LVector2(1.5f, 6), false, 0));
    EXPECT_TRUE(cup.ContainsPoint(LVector2(4.5f, 1.5f), false, 0));
}

TEST_F(BoundaryTest, OrientationAndSideOfLine)
{
    const LPolygon square(kSquare, 4, true);
    const LVector2 reversed[4] = {kSquare[3], kSquare[2], kSquare[1], kSquare[0]};
    EXPECT_EQ(square.GetOrientation(), 1);
    EXPECT_EQ(LPolygon(reversed, 4, true).GetOrientation(), 0);
    // 1 is also the answer for a polygon without points, so it does not prove that there is an
    // outline.
    EXPECT_EQ(LPolygon().GetOrientation(), 1);

    // The sign depends on the direction of the line. Going up x = 20 the square lies on the left,
    // which gives -1; the same line taken downwards has it on the right, which gives 1. Zero
    // covers both a line that cuts through the square and one that merely runs along an edge.
    EXPECT_EQ(square.SideOfLine(LVector2(20, 0), LVector2(20, 10)), -1);
    EXPECT_EQ(square.SideOfLine(LLine2(LVector2(20, 10), LVector2(20, 0), LLine2::kSegment)), 1);
    EXPECT_EQ(square.SideOfLine(LVector2(5, -1), LVector2(5, 20)), 0);
    EXPECT_EQ(square.SideOfLine(LVector2(10, 0), LVector2(10, 10)), 0); // points on the line
    // The zeros above are ordinary answers and log nothing. The zero for a polygon without points
    // can be told from them only by its log line.
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(LPolygon().SideOfLine(LVector2(0, 0), LVector2(1, 0)), 0);
    EXPECT_TRUE(
        LoggedOnce(LogLines(), "ASSERT FAILURE", "vexa/LPolygon.cpp", "SideOfLine failure. Insufficient points."));
}

TEST_F(BoundaryTest, IntersectionsInEdgeOrder)
{
    // Runs from left to right and so meets the edge x = 0 first. The results still begin with (10,
    // 5), because the edge x = 10 comes second in the polygon and the edge x = 0 last.
    const LLine2 across(LVector2(-5, 5), LVector2(15, 5), LLine2::kSegment);
    LPolygon square(kSquare, 4, true);
    int count = -1;
    LVector2* points = nullptr;
    ASSERT_TRUE(square.Intersections(across, count, &points, false));
    ASSERT_EQ(count, 2);
    EXPECT_NEAR(points[0].x, 10.0f, 1e-5f);
    EXPECT_NEAR(points[0].y, 5.0f, 1e-5f);
    EXPECT_NEAR(points[1].x, 0.0f, 1e-5f);
    EXPECT_NEAR(points[1].y, 5.0f, 1e-5f);

    // The array must come in empty.
    LVector2* held = points;
    // The pointer still holds the first result. The call refuses it and leaves it unchanged, so
    // the array is not lost and can still be deleted.
    EXPECT_FALSE(square.Intersections(across, count, &points, false));
    EXPECT_EQ(points, held);
    EXPECT_TRUE(LoggedOnce(LogLines(), "ASSERT FAILURE", "vexa/LPolygon.cpp", "Intersections failure. NULL arg."));
    delete[] points;

    // Open: the last edge has zero length.
    square.SetClosed(false);
    // Deleting the array does not reset the pointer, and a stale value would be refused just like
    // a live one. Now that the polygon is open, the side x = 0 is gone and only the crossing at x
    // = 10 remains.
    points = nullptr;
    ASSERT_TRUE(square.Intersections(across, count, &points, false));
    ASSERT_EQ(count, 1);
    EXPECT_NEAR(points[0].x, 10.0f, 1e-5f);
    delete[] points;

    points = nullptr;
    const LLine2 outside(LVector2(20, -5), LVector2(20, 15), LLine2::kSegment);
    // A miss returns false with a count of 0 and allocates nothing, so there is no array to
    // delete.
    EXPECT_FALSE(square.Intersections(outside, count, &points, false));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(points, nullptr);

    testlog::Clear();
    // The pointer is still null from the miss above, so the complaint can only be about the
    // missing points.
    EXPECT_FALSE(LPolygon().Intersections(across, count, &points, false));
    EXPECT_TRUE(
        LoggedOnce(LogLines(), "ASSERT FAILURE", "vexa/LPolygon.cpp", "Intersections failure. Not enough points."));

    // The square is still open here; the crossing with the side x = 10 is enough.
    EXPECT_TRUE(square.IntersectsLine(across, false, 0.000027f));
    EXPECT_FALSE(square.IntersectsLine(outside, false, 0.000027f));
    // Through a vertex: a crossing at an end counts only without the flag.
    const LLine2 corner(LVector2(-5, -5), LVector2(0, 0), LLine2::kSegment);
    EXPECT_TRUE(square.IntersectsLine(corner, false, 0.000027f));
    EXPECT_FALSE(square.IntersectsLine(corner, true, 0.000027f));
    EXPECT_FALSE(LPolygon().IntersectsLine(across, false, 0.000027f));
}

TEST_F(BoundaryTest, PointsInsideAnotherBoundary)
{
    const LVector2 points[4] = {LVector2(1, 1), LVector2(20, 20), LVector2(5, 5), LVector2(-3, 2)};
    const LPolygon polygon(points, 4, false);
    const LRectangle area(0, 0, 10, 10);
    int count = -1;
    LVector2* inside = nullptr;
    // Tests the polygon's own points against the other shape and keeps their order. (20, 20) and
    // (-3, 2) drop out, so (5, 5) moves up from index 2 to index 1.
    ASSERT_TRUE(polygon.PointsInside(area, count, &inside));
    ASSERT_EQ(count, 2);
    EXPECT_EQ(inside[0], LVector2(1, 1));
    EXPECT_EQ(inside[1], LVector2(5, 5));
    delete[] inside;

    inside = nullptr;
    // Finding no point is a normal result: false, a count of 0, no array and no log line. Only the
    // misuse below is logged.
    EXPECT_FALSE(polygon.PointsInside(LRectangle(100, 100, 1, 1), count, &inside));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(inside, nullptr);
    EXPECT_TRUE(LogLines().empty());

    EXPECT_FALSE(polygon.PointsInside(area, count, nullptr));
    EXPECT_TRUE(LoggedOnce(LogLines(), "ASSERT FAILURE", "vexa/LPolygon.cpp", "PointsInside failure. NULL arg."));
    testlog::Clear();
    EXPECT_FALSE(LPolygon().PointsInside(area, count, &inside));
    EXPECT_TRUE(
        LoggedOnce(LogLines(), "ASSERT FAILURE", "vexa/LPolygon.cpp", "PointsInside failure. Insufficient points."));
}

TEST_F(BoundaryTest, OffsetGrowsAndShrinksWhateverTheOrientation)
{
    const LPolygon square(kSquare, 4, true);
    LPolygon out;
    // A positive distance grows the outline and a negative one shrinks it. The corners stay sharp:
    // the sides next to (0, 0) move to x = -1 and y = -1, and the new corner is where they meet.
    square.Offset(1.0f, out);
    ExpectPoints(out, {LVector2(-1, -1), LVector2(11, -1), LVector2(11, 11), LVector2(-1, 11)}, 1e-4f);
    EXPECT_TRUE(out.IsClosed());
    square.Offset(-1.0f, out);
    ExpectPoints(out, {LVector2(1, 1), LVector2(9, 1), LVector2(9, 9), LVector2(1, 9)}, 1e-4f);

    const LVector2 reversed[4] = {kSquare[3], kSquare[2], kSquare[1], kSquare[0]};
    // Outward stays outward when the points run the other way round. The result follows the order
    // and the closed flag of its source, and the corner between the last and first points is still
    // worked out although the polygon is open.
    LPolygon(reversed, 4, false).Offset(1.0f, out);
    ExpectPoints(out, {LVector2(-1, 11), LVector2(11, 11), LVector2(11, -1), LVector2(-1, -1)}, 1e-4f);
    EXPECT_FALSE(out.IsClosed());

    // At (5, 0) both neighbouring edges lie on one line, so their shifted copies are parallel and
    // have no single crossing to serve as the new corner. The point must still survive, moved
    // straight out to (5, -1), so that the count and the indices match the source.
    const LVector2 straight[5] = {LVector2(0, 0), LVector2(5, 0), LVector2(10, 0), LVector2(10, 10), LVector2(0, 10)};
    LPolygon(straight, 5, true).Offset(1.0f, out);
    ASSERT_EQ(out.GetNumPoints(), 5);
    EXPECT_NEAR(out.GetPoint(1).x, 5.0f, 1e-4f);
    EXPECT_NEAR(out.GetPoint(1).y, -1.0f, 1e-4f);

    // A distance of zero does not copy the source. The output, which held five points until now,
    // ends up empty and open.
    square.Offset(0.0f, out);
    EXPECT_EQ(out.GetNumPoints(), 0);
    EXPECT_FALSE(out.IsClosed());
}

TEST_F(BoundaryTest, BisectorOfACorner)
{
    const LPolygon square(kSquare, 4, true);
    LLine2 bisector(LVector2(9, 9), LVector2(9, 9), LLine2::kRay);
    // Corner 0 takes the last point as its other neighbour. The end of the bisector is the
    // midpoint between the neighbours (10, 0) and (0, 10), which is (5, 5).
    ASSERT_TRUE(square.GetBisector(0, bisector));
    EXPECT_EQ(bisector.fStart, LVector2(0, 0));
    EXPECT_NEAR(bisector.fEnd.x, 5.0f, 1e-5f);
    EXPECT_NEAR(bisector.fEnd.y, 5.0f, 1e-5f);
    EXPECT_EQ(bisector.fType, LLine2::kRay);
    // The valid indices are 0 to 3. A failed call leaves the previous bisector in place.
    EXPECT_FALSE(square.GetBisector(4, bisector));
    EXPECT_EQ(bisector.fStart, LVector2(0, 0));

    // Unequal sides: the longer one is cut to the shorter's length.
    const LVector2 wide[4] = {LVector2(0, 0), LVector2(20, 0), LVector2(20, 10), LVector2(0, 10)};
    // The neighbours are (20, 0) and (0, 10). Their plain midpoint (10, 5) would not halve the
    // right angle; with the long side cut to (10, 0) it is (5, 5) again.
    ASSERT_TRUE(LPolygon(wide, 4, true).GetBisector(0, bisector));
    EXPECT_NEAR(bisector.fEnd.x, 5.0f, 1e-5f);
    EXPECT_NEAR(bisector.fEnd.y, 5.0f, 1e-5f);
}

TEST_F(BoundaryTest, PointManagementAndErrors)
{
    LPolygon polygon;
    EXPECT_TRUE(polygon.AddPoint(LVector2(1, 2)));
    EXPECT_TRUE(polygon.AddPoint(3, 4));
    EXPECT_TRUE(polygon.AddPoints(kSquare, 2));
    ExpectPoints(polygon, {LVector2(1, 2), LVector2(3, 4), LVector2(0, 0), LVector2(10, 0)}, 0.0f);
    EXPECT_FALSE(polygon.AddPoints(nullptr, 3));
    EXPECT_TRUE(LoggedOnce(LogLines(), "ERROR", "vexa/LPolygon.cpp", "Invalid arg. apPoints == NULL"));
    testlog::Clear();
    // A refused call keeps the four points and the open state, although true was passed for the
    // flag.
    EXPECT_FALSE(polygon.SetPoints(nullptr, 3, true));
    EXPECT_TRUE(LoggedOnce(LogLines(), "ERROR", "vexa/LPolygon.cpp", "Invalid arg. apPoints == NULL."));
    EXPECT_EQ(polygon.GetNumPoints(), 4);
    EXPECT_FALSE(polygon.IsClosed());

    testlog::Clear();
    // The value returned for a bad index looks like a real point, and point 2 here is in fact (0,
    // 0). Only the log line tells them apart.
    EXPECT_EQ(polygon.GetPoint(4), LVector2(0, 0));
    EXPECT_TRUE(LoggedOnce(LogLines(), "ERROR", "vexa/LPolygon.cpp", "Index out of bounds."));

    testlog::Clear();
    LVector2* copy = nullptr;
    ASSERT_TRUE(polygon.GetPoints(&copy));
    EXPECT_EQ(copy[3], LVector2(10, 0));
    LVector2* held = copy;
    EXPECT_FALSE(polygon.GetPoints(&copy));
    EXPECT_EQ(copy, held);
    EXPECT_TRUE(LoggedOnce(LogLines(), "ERROR", "vexa/LPolygon.cpp", "Invalid args."));
    delete[] copy;
    copy = nullptr;
    // Even without points the call succeeds and hands back an array that has to be deleted.
    // Intersections and PointsInside leave the pointer null when they have nothing to return.
    ASSERT_TRUE(LPolygon().GetPoints(&copy));
    EXPECT_NE(copy, nullptr);
    delete[] copy;

    testlog::Clear();
    // When the constructor rejects its arguments the closed flag is dropped along with the points.
    // A null pointer with a count of 0 is valid, as the last case shows, and keeps the flag.
    const LPolygon negative(kSquare, -1, true);
    EXPECT_EQ(negative.GetNumPoints(), 0);
    EXPECT_FALSE(negative.IsClosed());
    EXPECT_TRUE(LoggedOnce(LogLines(), "ERROR", "vexa/LPolygon.cpp", "Invalid arg. Negative number of points."));
    testlog::Clear();
    const LPolygon mismatch(nullptr, 3, true);
    EXPECT_EQ(mismatch.GetNumPoints(), 0);
    EXPECT_FALSE(mismatch.IsClosed());
    EXPECT_TRUE(LoggedOnce(LogLines(), "ERROR", "vexa/LPolygon.cpp", "Arg mismatch. No points passed, aNumPoints > 0."));
    EXPECT_TRUE(LPolygon(nullptr, 0, true).IsClosed());

    polygon.Clear();
    EXPECT_EQ(polygon.GetNumPoints(), 0);
    EXPECT_EQ(polygon.GetPointArray(), nullptr);
}

TEST_F(BoundaryTest, CopiesMovesAndTransforms)
{
    LPolygon square(kSquare, 4, true);
    LPolygon copy(square);
    // Moving the source after the copy shows that the two do not share their points.
    square.Translate(LVector2(1, 1));
    EXPECT_EQ(copy.GetPoint(0), LVector2(0, 0));
    EXPECT_TRUE(copy.IsClosed());
    copy = square;
    // Assigning a polygon to itself is the case under test.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wself-assign-overloaded"
    copy = copy;
#pragma clang diagnostic pop
    EXPECT_EQ(copy.GetPoint(2), LVector2(11, 11));
    // Assigning an empty polygon has to replace the closed flag as well as the points.
    copy = LPolygon();
    EXPECT_EQ(copy.GetNumPoints(), 0);
    EXPECT_FALSE(copy.IsClosed());

    const LPolygon moved = square + LVector2(-1, -1);
    EXPECT_EQ(moved.GetPoint(1), LVector2(10, 0));
    // Ends at (0, 1) only if the square still started at (1, 1), so the sum above did not change
    // its operand.
    square += LVector2(-1, 0);
    EXPECT_EQ(square.GetPoint(0), LVector2(0, 1));

    LMatrix turn;
    MatrixRotationZ(&turn, 3.14159265f / 2);
    LPolygon rotated(kSquare, 4, true);
    // Every point is transformed, unlike LRectangle, which moves just its corner. A quarter turn
    // takes (10, 0) to (0, 10); the tolerance is there because the cosine of the rounded angle is
    // not exactly zero.
    rotated.Transform(turn);
    EXPECT_NEAR(rotated.GetPoint(1).x, 0.0f, 1e-5f);
    EXPECT_NEAR(rotated.GetPoint(1).y, 10.0f, 1e-5f);

    const LPolygon fromRectangle(LRectangle(1, 2, 3, 4));
    // The corners start at the rectangle's own x and y and go along the width first, the same way
    // round as the shared square.
    ExpectPoints(fromRectangle, {LVector2(1, 2), LVector2(4, 2), LVector2(4, 6), LVector2(1, 6)}, 0.0f);
    EXPECT_TRUE(fromRectangle.IsClosed());
}

TEST_F(BoundaryTest, PolygonDump)
{
    const LVector2 triangle[3] = {LVector2(0, 0), LVector2(1, 0), LVector2(0, 2)};
    const LPolygon polygon(triangle, 3, false);
    const std::string dump = Narrow(polygon.ToString());
    // A comma stands before each point, the first one included, and coordinates have six decimals.
    // The hex part differs between runs, so only its digits are checked.
    EXPECT_TRUE(MatchesAround(dump, "[LPolygon <", IsLowerHex,
                              "> numpoints:3, closed:false, points:,(0.000000,0.000000),(1.000000,0.000000),"
                              "(0.000000,2.000000)]"))
        << dump;
}

TEST_F(BoundaryTest, PolygonsFromFlatCoordinateLists)
{
    LVectorFloat values;
    const float coordinates[5] = {1, 2, 3, 4, 5}; // the odd last value is ignored
    values.AddArray(coordinates, 5);
    const LPolygon polygon(values, true);
    ExpectPoints(polygon, {LVector2(1, 2), LVector2(3, 4)}, 0.0f);
    EXPECT_TRUE(polygon.IsClosed());

    LPolygon target(kSquare, 4, false);
    // The list replaces the four old points and does not add to them; the flag comes from the
    // argument.
    EXPECT_TRUE(target.SetPoints(values, true));
    ExpectPoints(target, {LVector2(1, 2), LVector2(3, 4)}, 0.0f);
    EXPECT_TRUE(target.IsClosed());

    // A list without a point leaves no points and the flag as it was.
    LVectorFloat one;
    one.Add(7.0f);
    // Set to the opposite of the argument below, so that a change of the flag would show. Unlike
    // the null pointer case, this failure does discard the old points.
    target.SetClosed(false);
    EXPECT_FALSE(target.SetPoints(one, true));
    EXPECT_EQ(target.GetNumPoints(), 0);
    EXPECT_FALSE(target.IsClosed());
    EXPECT_EQ(LPolygon(LVectorFloat(), false).GetNumPoints(), 0);
}

} // namespace VEXA_FILE_NAMESPACE
