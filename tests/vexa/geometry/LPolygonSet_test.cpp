// Polygon sets: the set versions of the point, crossing and line tests and
// the visibility search that shortens walking paths.
#include "LLine2.h"
#include "LPolygon.h"

#include "GeometryTestUtil.h"

namespace VEXA_FILE_NAMESPACE {

const char* kSource = "vexa/LPolygon.cpp";

LPolygon Square(float aLeft, float aBottom, float aRight, float aTop)
{
    const LVector2 points[] = {{aLeft, aBottom}, {aRight, aBottom}, {aRight, aTop}, {aLeft, aTop}};
    return LPolygon(points, 4, true);
}

// The obstacle square of the visibility cases: x 4..6, y -2..2.
LPolygon Obstacle()
{
    return Square(4, -2, 6, 2);
}

class PolygonSetTest : public LogTest {};

TEST_F(PolygonSetTest, EmptySetHidesNothing)
{
    LVector2 point(7, 7);
    EXPECT_FALSE(ContainsPoint_MP(LVector2(0, 0), 0, nullptr, 0, 0.0f));
    EXPECT_FALSE(IntersectsLine_MP(LLine2(LVector2(0, 0), LVector2(1, 1), LLine2::kSegment), 0, nullptr, true, 0.01f));
    // Even a target segment that no one could reach otherwise answers its end.
    EXPECT_TRUE(FindVisiblePoint_MP(LVector2(0, 0), LLine2(LVector2(10, -1), LVector2(10, 1), LLine2::kSegment), 0,
                                    nullptr, point, 0.01f));
    EXPECT_EQ(point, LVector2(10, 1));
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(PolygonSetTest, DegenerateObstacleDoesNotHideTheOthers)
{
    const LVector2 pair[] = {{0, 0}, {1, 1}};
    const LPolygon line(pair, 2, false);
    const LPolygon square = Square(0, 0, 4, 4);
    const LPolygon* set[] = {&line, &square};
    EXPECT_TRUE(ContainsPoint_MP(LVector2(2, 2), 2, set, 0, 0.0f));
    EXPECT_FALSE(ContainsPoint_MP(LVector2(5, 2), 2, set, 0, 0.0f));
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(PolygonSetTest, FirstContainingPolygonAnswers)
{
    const LPolygon a = Square(0, 0, 1, 1);
    const LPolygon b = Square(10, 10, 12, 12);
    const LPolygon* set[] = {&a, &b};
    struct Case
    {
        LVector2 point;
        int onEdgeStays;
        bool expected;
    } cases[] = {
        {{11, 11}, 0, true},
        {{0.5f, 0.5f}, 0, true},
        {{5, 5}, 0, false},
        // Within the band of the top edge y = 1 the edge counts as crossed
        // (inside) unless the flag, any non-zero number, leaves it out.
        {{0.5f, 1.0f}, 0, true},
        {{0.5f, 0.995f}, 0, true},
        {{0.5f, 0.995f}, 7, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContainsPoint_MP(c.point, 2, set, c.onEdgeStays, 0.01f), c.expected)
            << c.point.x << ", " << c.point.y;
}

TEST_F(PolygonSetTest, CrossingsComePolygonByPolygonEdgeByEdge)
{
    const LPolygon a = Square(0, 0, 2, 2);
    const LPolygon b = Square(4, 0, 6, 2);
    const LPolygon* set[] = {&a, &b};
    const LLine2 line(LVector2(-1, 1), LVector2(7, 1), LLine2::kSegment);
    int count = -1;
    LVector2* points = nullptr;
    ASSERT_TRUE(Intersections_MP(line, 2, set, count, &points, false));
    ASSERT_EQ(count, 4);
    // Edges in order: bottom, right, top, left.
    EXPECT_EQ(points[0], LVector2(2, 1));
    EXPECT_EQ(points[1], LVector2(0, 1));
    EXPECT_EQ(points[2], LVector2(6, 1));
    EXPECT_EQ(points[3], LVector2(4, 1));
    delete[] points;

    const LLine2 away(LVector2(-1, 5), LVector2(7, 5), LLine2::kSegment);
    points = nullptr;
    EXPECT_FALSE(Intersections_MP(away, 2, set, count, &points, false));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(points, nullptr);
    EXPECT_TRUE(IntersectsLine_MP(line, 2, set, true, 0.01f));
    EXPECT_FALSE(IntersectsLine_MP(away, 2, set, true, 0.01f));
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(PolygonSetTest, CrossingsRefuseBadArguments)
{
    const LPolygon empty;
    const LPolygon square = Square(0, 0, 2, 2);
    const LPolygon* set[] = {&square, &empty};
    const LLine2 line(LVector2(-1, 1), LVector2(7, 1), LLine2::kSegment);
    int count = 0;
    LVector2 held;
    LVector2* notNull = &held;
    EXPECT_FALSE(Intersections_MP(line, 1, set, count, &notNull, false));
    EXPECT_TRUE(LoggedOnce(LogLines(), "ASSERT FAILURE", kSource, "Intersections_MP failure. NULL arg."));
    testlog::Clear();
    LVector2* points = nullptr;
    EXPECT_FALSE(Intersections_MP(line, 2, set, count, &points, false));
    EXPECT_EQ(points, nullptr);
    EXPECT_TRUE(LoggedOnce(LogLines(), "ASSERT FAILURE", kSource, "Intersections_MP failure. Not enough points."));
}

TEST_F(PolygonSetTest, PointsInsideMultiPolysTakesThePointsTheContainerHolds)
{
    const LPolygon container = Square(0, 0, 10, 10);
    const LPolygon a = Square(1, 1, 2, 2);
    const LPolygon b = Square(8, 8, 12, 12);
    const LPolygon* set[] = {&a, &b};
    int found = -1;
    LVector2* points = nullptr;
    ASSERT_TRUE(container.PointsInsideMultiPolys(2, set, found, &points));
    ASSERT_EQ(found, 5);
    const LVector2 expected[] = {{1, 1}, {2, 1}, {2, 2}, {1, 2}, {8, 8}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(points[i], expected[i]) << i;
    delete[] points;

    const LPolygon* far[] = {&b};
    points = nullptr;
    EXPECT_FALSE(Square(20, 20, 30, 30).PointsInsideMultiPolys(1, far, found, &points));
    EXPECT_EQ(found, 0);
    EXPECT_TRUE(LogLines().empty());

    EXPECT_FALSE(LPolygon().PointsInsideMultiPolys(2, set, found, &points));
    EXPECT_TRUE(LoggedOnce(LogLines(), "ASSERT FAILURE", kSource, "PointsInsideMultiPolys failure. Insufficient points."));
    testlog::Clear();
    LVector2 held;
    LVector2* notNull = &held;
    EXPECT_FALSE(container.PointsInsideMultiPolys(2, set, found, &notNull));
    EXPECT_TRUE(LoggedOnce(LogLines(), "ASSERT FAILURE", kSource, "PointsInsideMultiPolys failure. NULL arg."));
}

// The visibility cases around the obstacle square, for the set search and
// the single-polygon search alike.
struct VisibilityCase
{
    const char* name;
    LVector2 targetStart;
    LVector2 targetEnd;
    bool found;
    LVector2 expected;
};

const VisibilityCase kVisibilityCases[] = {
    // Both ends hidden and no vertex of the square inside the triangle.
    {"both ends hidden", {10, -1}, {10, 1}, false, {0, 0}},
    // T.start is accepted first; the projection of (4, -2) only touches the
    // corner and is clear, the one of (6, -2) crosses the left edge.
    {"vertex projection", {10, -10}, {10, 1}, true, {10, -5}},
    // The end is clear, whatever T itself crosses.
    {"clear end", {5, -10}, {10, 10}, true, {10, 10}},
    // Only T.start is reachable.
    {"start only", {10, -10}, {10, 0.3f}, true, {10, -5}},
};

class VisibilityTest : public LogTest, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(VisibilityTest, SetAndSinglePolygonAgree)
{
    const VisibilityCase& c = GetParam();
    const LPolygon square = Obstacle();
    const LPolygon* set[] = {&square};
    const LLine2 target(c.targetStart, c.targetEnd, LLine2::kSegment);
    const LVector2 untouched(-99, -99);
    LVector2 multi = untouched;
    LVector2 single = untouched;
    EXPECT_EQ(FindVisiblePoint_MP(LVector2(0, 0), target, 1, set, multi, 0.01f), c.found);
    EXPECT_EQ(square.FindVisiblePoint(LVector2(0, 0), target, single, 0.01f), c.found);
    const LVector2 expected = c.found ? c.expected : untouched;
    EXPECT_NEAR(multi.x, expected.x, 1e-4f);
    EXPECT_NEAR(multi.y, expected.y, 1e-4f);
    EXPECT_NEAR(single.x, expected.x, 1e-4f);
    EXPECT_NEAR(single.y, expected.y, 1e-4f);
    EXPECT_TRUE(LogLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Obstacle, VisibilityTest, ::testing::ValuesIn(kVisibilityCases),
                         [](const ::testing::TestParamInfo<VisibilityCase>& aInfo) {
                             std::string name = aInfo.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST_F(PolygonSetTest, CandidateOnTheLineToTheStartIsIgnoredOnceOneIsAccepted)
{
    // S = (0, 0), T from (10, 0) down to (10, -10). The wall x 4..6,
    // y -9..-2 hides T.end; T.start is reachable along the x axis and is
    // accepted first. The wall's vertex (6, -2) projects to (10, -10/3),
    // reachable past the corner. The spike's vertex (5, 0) lies inside the
    // triangle S, T.start, T.end but on the line S -> T.start: its
    // projection, T.start again, must not replace the accepted point.
    const LPolygon wall = Square(4, -9, 6, -2);
    const LVector2 spike[] = {{5, 0}, {5.5f, 0.5f}, {4.5f, 0.5f}};
    const LPolygon spikePolygon(spike, 3, true);
    const LPolygon* set[] = {&wall, &spikePolygon};
    const LLine2 target(LVector2(10, 0), LVector2(10, -10), LLine2::kSegment);
    LVector2 point;
    ASSERT_TRUE(FindVisiblePoint_MP(LVector2(0, 0), target, 2, set, point, 0.01f));
    EXPECT_NEAR(point.x, 10.0f, 1e-4f);
    EXPECT_NEAR(point.y, -10.0f / 3.0f, 1e-4f);
    EXPECT_TRUE(LogLines().empty());
}

} // namespace VEXA_FILE_NAMESPACE
