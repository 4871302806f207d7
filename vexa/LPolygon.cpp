/*
 * Holds an owned array of 2-D points with a closed flag and answers containment, crossing, offset
 * and visibility questions about it. Methods that replace the array build the new one in full and
 * pass it to Adopt, which frees the old. Edge queries walk GetEdge, which yields as many edges as
 * points. Queries that gather crossings or inside points use a worst-case work array and finish in
 * HandOut, so the caller passes a null pointer and owns the array it gets. The visibility searches
 * chain these queries and leave the choice to SearchVisible.
 */
#include "LPolygon.h"

#include "LLine2.h"
#include "LMathConstants.h"
#include "LMatrix.h"
#include "LRectangle.h"
#include "LVector3.h"
#include "container/LString.h"
#include "container/LVectorFloat.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

#include <climits>
#include <cmath>

namespace {

// A new[] copy of aCount points, null when aCount is 0 or memory is short.
LVector2* CopyPoints(const LVector2* apPoints, int aCount)
{
    if (aCount <= 0)
        return nullptr;
    LVector2* copy = LNEW LVector2[aCount];
    if (copy)
        for (int i = 0; i < aCount; ++i)
            copy[i] = apPoints[i];
    return copy;
}

// Hands the first aTaken points of the work array apTaken (released here)
// out through *oppPoints as a new[] array of exactly that size, with aCount
// their number; false, aCount untouched, when there are none or memory is
// short.
bool HandOut(LVector2* apTaken, int aTaken, int& aCount, LVector2** oppPoints)
{
    // *oppPoints must be null on entry, as the callers ensure: with nothing taken it stays null,
    // and the test below reads that null as failure.
    if (aTaken > 0)
        *oppPoints = CopyPoints(apTaken, aTaken);
    delete[] apTaken;
    if (!*oppPoints)
        return false;
    aCount = aTaken;
    return true;
}

} // namespace

LPolygon::LPolygon() : fpPoints(nullptr), fNumPoints(0), fClosed(false) {}

LPolygon::LPolygon(const LVector2* apPoints, int aNumPoints, bool aClosed)
    : fpPoints(nullptr), fNumPoints(0), fClosed(false)
{
    if (aNumPoints < 0)
    {
        LERROR(u"Invalid arg. Negative number of points.");
        return;
    }
    if (!apPoints && aNumPoints > 0)
    {
        LERROR(u"Arg mismatch. No points passed, aNumPoints > 0.");
        return;
    }
    // Kept even for zero points: the call below is then skipped, because SetPoints would refuse a
    // null array.
    fClosed = aClosed;
    if (aNumPoints > 0)
        SetPoints(apPoints, aNumPoints, aClosed);
}

LPolygon::LPolygon(const LVectorFloat& aCoordinates, bool aClosed)
    : fpPoints(nullptr), fNumPoints(0), fClosed(aClosed)
{
    SetFromCoordinates(aCoordinates);
}

LPolygon::LPolygon(const LRectangle& aRectangle) : fpPoints(nullptr), fNumPoints(0), fClosed(false)
{
    // In this order a rectangle of positive width and height has orientation 1: for 2 by 1 at the
    // origin the sum in GetOrientation is 2 + 2 = 4.
    const LVector2 corners[4] = {
        LVector2(aRectangle.x, aRectangle.y), LVector2(aRectangle.x + aRectangle.width, aRectangle.y),
        LVector2(aRectangle.x + aRectangle.width, aRectangle.y + aRectangle.height),
        LVector2(aRectangle.x, aRectangle.y + aRectangle.height)};
    SetPoints(corners, 4, true);
}

LPolygon::LPolygon(const LPolygon& aOther) : LBase(aOther), LIBoundary(aOther), fpPoints(nullptr), fNumPoints(0), fClosed(false)
{
    if (aOther.fNumPoints > 0)
        SetPoints(aOther.fpPoints, aOther.fNumPoints, aOther.fClosed);
}

LPolygon& LPolygon::operator=(const LPolygon& aOther)
{
    // Without this test Clear would free the points before they are copied.
    if (this == &aOther)
        return *this;
    Clear();
    if (aOther.fNumPoints > 0)
        SetPoints(aOther.fpPoints, aOther.fNumPoints, aOther.fClosed);
    return *this;
}

LPolygon::~LPolygon()
{
    delete[] fpPoints;
}

LIBoundary* LPolygon::Clone() const
{
    return LNEW LPolygon(*this);
}

void LPolygon::Adopt(LVector2* apPoints, int aNumPoints)
{
    // apPoints must come from new[] and must not be the current array, which is freed first. A
    // null array forces the count to 0 whatever the caller passed.
    delete[] fpPoints;
    fpPoints = apPoints;
    fNumPoints = apPoints ? aNumPoints : 0;
}

bool LPolygon::AddPoint(const LVector2& aPoint)
{
    return AddPoints(&aPoint, 1);
}

bool LPolygon::AddPoint(float aX, float aY)
{
    return AddPoint(LVector2(aX, aY));
}

bool LPolygon::AddPoints(const LVector2* apPoints, int aNumPoints)
{
    if (!apPoints)
    {
        LERROR(u"Invalid arg. apPoints == NULL");
        return false;
    }
    if (aNumPoints < 0)
    {
        LERROR(u"Invalid arg. Negative number of points.");
        return false;
    }
    if (aNumPoints == 0)
        return true;
    const int total = fNumPoints + aNumPoints;
    LVector2* points = LNEW LVector2[total];
    if (!points)
        return false;
    for (int i = 0; i < fNumPoints; ++i)
        points[i] = fpPoints[i];
    for (int i = 0; i < aNumPoints; ++i)
        points[fNumPoints + i] = apPoints[i];
    // The old array is freed only here, after both copies, so apPoints may point into it. A failed
    // allocation above leaves the polygon as it was.
    Adopt(points, total);
    return true;
}

bool LPolygon::SetPoints(const LVector2* apPoints, int aNumPoints, bool aClosed)
{
    if (!apPoints)
    {
        LERROR(u"Invalid arg. apPoints == NULL.");
        return false;
    }
    if (aNumPoints < 0)
    {
        LERROR(u"Invalid arg. Negative number of points.");
        return false;
    }
    LVector2* points = CopyPoints(apPoints, aNumPoints);
    // CopyPoints answers null for zero points too, so null means failure only when points were
    // asked for. The old points are still in place at this return.
    if (aNumPoints > 0 && !points)
        return false;
    Adopt(points, aNumPoints);
    fClosed = aClosed;
    return true;
}

bool LPolygon::SetFromCoordinates(const LVectorFloat& aCoordinates)
{
    // Values pair up as x, y and an odd last one is ignored: 5 values make 2 points.
    const int count = aCoordinates.GetCount() / 2;
    LVector2* points = count > 0 ? LNEW LVector2[count] : nullptr;
    for (int j = 0; points && j < count; ++j)
        points[j].Set(aCoordinates[2 * j], aCoordinates[2 * j + 1]);
    Adopt(points, count);
    return fNumPoints > 0;
}

bool LPolygon::SetPoints(const LVectorFloat& aCoordinates, bool aClosed)
{
    if (!SetFromCoordinates(aCoordinates))
        return false;
    fClosed = aClosed;
    return true;
}

LPolygon& LPolygon::SetClosed(bool aClosed)
{
    fClosed = aClosed;
    return *this;
}

LPolygon& LPolygon::Clear()
{
    Adopt(nullptr, 0);
    fClosed = false;
    return *this;
}

bool LPolygon::GetPoints(LVector2** oppPoints) const
{
    if (!oppPoints || *oppPoints)
    {
        LERROR(u"Invalid args.");
        return false;
    }
    // An empty polygon still hands out an array (of no elements).
    LVector2* points = LNEW LVector2[fNumPoints > 0 ? fNumPoints : 0];
    if (!points)
        return false;
    for (int i = 0; i < fNumPoints; ++i)
        points[i] = fpPoints[i];
    *oppPoints = points;
    return true;
}

LVector2 LPolygon::GetPoint(int aIndex) const
{
    if (aIndex < 0 || aIndex >= fNumPoints)
    {
        LERROR(u"Index out of bounds.");
        return LVector2();
    }
    return fpPoints[aIndex];
}

void LPolygon::Translate(const LVector2& aOffset)
{
    for (int i = 0; i < fNumPoints; ++i)
        fpPoints[i] += aOffset;
}

LPolygon& LPolygon::operator+=(const LVector2& aOffset)
{
    Translate(aOffset);
    return *this;
}

LPolygon LPolygon::operator+(const LVector2& aOffset) const
{
    LPolygon moved(*this);
    moved.Translate(aOffset);
    return moved;
}

void LPolygon::Transform(const LMatrix& aMatrix)
{
    for (int i = 0; i < fNumPoints; ++i)
    {
        const LVector3 point(fpPoints[i].x, fpPoints[i].y, 0.0f);
        LVector3 moved;
        if (!MatrixTransformCoord(&moved, &aMatrix, &point))
            return;
        fpPoints[i].Set(moved.x, moved.y);
    }
}

bool LPolygon::ContainsPoint(const LVector2& aPoint) const
{
    return ContainsPoint(aPoint, false, 0.0f);
}

// Even-odd test with a line going up from the point: inside flips for an edge passing above it.
// For the square (0, 0) to (2, 2) and the point (1, 1), the side at y = 0 gives offset -1 and is
// ignored, the side at y = 2 gives offset 1 and flips, so the answer is true.
bool LPolygon::ContainsPoint(const LVector2& aPoint, bool aOnEdgeStays, float aTolerance) const
{
    if (fNumPoints < 3)
        return false;
    const float px = aPoint.x;
    const float py = aPoint.y;
    bool inside = false;
    // j trails i and starts at the last point, so the closing edge is tested whatever fClosed
    // says.
    for (int i = 0, j = fNumPoints - 1; i < fNumPoints; j = i++)
    {
        const float xi = fpPoints[i].x;
        const float yi = fpPoints[i].y;
        const float xj = fpPoints[j].x;
        const float yj = fpPoints[j].y;
        // Half-open x-span, so a vertex is counted by one of its edges only;
        // vertical edges never take part.
        if (!((xj <= px && px < xi) || (xi <= px && px < xj)))
            continue;
        // The span test has ruled out xi == xj, so the divisor is not zero.
        const float slope = (yi - yj) / (xi - xj);
        const float intercept = yi - slope * xi;
        const float band = slope * aTolerance + aTolerance;
        // The edge's height at px minus py: positive when the edge lies above the point.
        const float offset = intercept - (py - slope * px);
        if (std::fabs(offset) <= band)
        {
            // Unless aOnEdgeStays is set, an edge through the point counts as lying above it. With
            // zero tolerance a point on the top side of an upright square is thus inside, and one
            // on its bottom side, flipped twice, is outside.
            if (!aOnEdgeStays)
                inside = !inside;
        }
        else if (offset > 0.0f)
            inside = !inside;
    }
    return inside;
}

// Sums the cross products of neighbouring points, which gives twice the signed area. With x to the
// right and y up, 1 means counter-clockwise; a zero area also answers 1, as does an empty polygon,
// whose loop never runs.
int LPolygon::GetOrientation() const
{
    float sum = 0.0f;
    for (int k = 0; k < fNumPoints; ++k)
    {
        const LVector2& current = fpPoints[k];
        const LVector2& next = fpPoints[(k + 1) % fNumPoints];
        sum += current.x * next.y;
        sum -= current.y * next.x;
    }
    return sum < 0.0f ? 0 : 1;
}

int LPolygon::SideOfLine(const LLine2& aLine) const
{
    return SideOfLine(aLine.fStart, aLine.fEnd);
}

// Answers the side all points share, or 0 as soon as one point reports 0 or two points disagree.
// An empty polygon is reported and also answers 0.
int LPolygon::SideOfLine(const LVector2& aA, const LVector2& aB) const
{
    if (fNumPoints == 0)
    {
        LASSERT_FAILURE(u"SideOfLine failure. Insufficient points.");
        return 0;
    }
    int firstSide = 0;
    for (int i = 0; i < fNumPoints; ++i)
    {
        const int side = fpPoints[i].SideOfLine(aA, aB);
        if (side == 0)
            return 0;
        if (firstSide != 0 && side != firstSide)
            return 0;
        firstSide = side;
    }
    return firstSide;
}

// The last index gives the closing edge, or on an open polygon a segment from the last point to
// itself, so callers can loop over fNumPoints edges in both cases. The caller ensures at least one
// point and an index that is not negative.
void LPolygon::GetEdge(int aIndex, LLine2& aEdge) const
{
    const int last = fNumPoints - 1;
    if (aIndex < last)
        aEdge.Set(fpPoints[aIndex], fpPoints[aIndex + 1], LLine2::kSegment);
    else
        aEdge.Set(fpPoints[last], fClosed ? fpPoints[0] : fpPoints[last], LLine2::kSegment);
}

bool LPolygon::Intersections(const LLine2& aLine, int& aCount, LVector2** oppPoints, bool aExclusive) const
{
    if (!oppPoints || *oppPoints)
    {
        LASSERT_FAILURE(u"Intersections failure. NULL arg.");
        return false;
    }
    if (fNumPoints == 0)
    {
        LASSERT_FAILURE(u"Intersections failure. Not enough points.");
        return false;
    }
    aCount = 0;
    // At most one crossing per edge, and there are as many edges as points.
    LVector2* found = LNEW LVector2[fNumPoints];
    if (!found)
        return false;
    LLine2 edge;
    for (int k = 0; k < fNumPoints; ++k)
    {
        GetEdge(k, edge);
        // aCount doubles as the write position: an edge without a crossing does not advance it, so
        // the next edge reuses the slot.
        if (edge.Intersect(aLine, found[aCount], aExclusive, kGeometryTolerance))
            ++aCount;
    }
    const int taken = aCount;
    // HandOut leaves the count alone when it fails, so it must already read 0 for a line without
    // crossings, which answers false.
    aCount = 0;
    return HandOut(found, taken, aCount, oppPoints);
}

bool LPolygon::IntersectsLine(const LLine2& aLine, bool aExclusive, float aEndTolerance) const
{
    LLine2 edge;
    LVector2 crossing;
    for (int k = 0; k < fNumPoints; ++k)
    {
        GetEdge(k, edge);
        if (edge.Intersect(aLine, crossing, aExclusive, aEndTolerance))
            return true;
    }
    return false;
}

bool LPolygon::PointsInside(const LIBoundary& aBoundary, int& aCount, LVector2** oppPoints) const
{
    aCount = 0;
    if (!oppPoints || *oppPoints)
    {
        LASSERT_FAILURE(u"PointsInside failure. NULL arg.");
        return false;
    }
    if (fNumPoints == 0)
    {
        LASSERT_FAILURE(u"PointsInside failure. Insufficient points.");
        return false;
    }
    LVector2* taken = LNEW LVector2[fNumPoints];
    if (!taken)
        return false;
    int count = 0;
    // Tests this polygon's own points against aBoundary; PointsInsideMultiPolys works the other
    // way round.
    for (int i = 0; i < fNumPoints; ++i)
        if (aBoundary.ContainsPoint(fpPoints[i]))
            taken[count++] = fpPoints[i];
    return HandOut(taken, count, aCount, oppPoints);
}

LPolygon& LPolygon::Offset(float aDistance, LPolygon& aOffset) const
{
    // aOffset must be another polygon, since it is emptied before this one's points are read. It
    // stays empty for fewer than three points, a zero distance or a failed allocation.
    aOffset.Clear();
    if (fNumPoints < 3 || aDistance == 0.0f)
        return aOffset;
    const int orientation = GetOrientation();
    // Positive distances move every edge away from the interior.
    const int side = ((aDistance > 0.0f && orientation == 1) || (aDistance < 0.0f && orientation == 0)) ? 1 : -1;
    const float distance = std::fabs(aDistance);

    LVector2* corners = LNEW LVector2[fNumPoints];
    if (!corners)
        return aOffset;
    for (int i = 0; i < fNumPoints; ++i)
    {
        const LVector2& previous = fpPoints[i == 0 ? fNumPoints - 1 : i - 1];
        const LVector2& current = fpPoints[i];
        const LVector2& next = fpPoints[i == fNumPoints - 1 ? 0 : i + 1];
        const LLine2 incoming(previous, current, LLine2::kLine);
        LLine2 movedIncoming;
        incoming.Offset(distance, side, movedIncoming);
        // The moved end of the incoming edge serves when the three points are in line, where the
        // two moved edges have no single crossing. Otherwise their crossing replaces it: for the
        // square (0, 0) to (2, 2) and distance 1, corner (2, 0) has its edges moved to y = -1 and
        // x = 3 and becomes (3, -1).
        corners[i] = movedIncoming.fEnd;
        if (next.SideOfLine(previous, current) != 0)
        {
            const LLine2 outgoing(current, next, LLine2::kLine);
            LLine2 movedOutgoing;
            outgoing.Offset(distance, side, movedOutgoing);
            LVector2 crossing;
            if (movedIncoming.Intersect(movedOutgoing, crossing, false, kGeometryTolerance))
                corners[i] = crossing;
        }
    }
    aOffset.Adopt(corners, fNumPoints);
    aOffset.fClosed = fClosed;
    return aOffset;
}

// Joins the corner to the midpoint between two points equally far along its sides, which lies on
// the bisector. Corner (0, 0) with neighbours (4, 0) and (0, 2) cuts the first to (2, 0), so the
// end is (1, 1). When the neighbours lie in opposite directions, the midpoint falls on the corner
// itself. aBisector keeps its line type, and an index out of range leaves it unchanged.
bool LPolygon::GetBisector(int aIndex, LLine2& aBisector) const
{
    if (aIndex < 0 || aIndex >= fNumPoints)
        return false;
    const LVector2& previous = fpPoints[aIndex == 0 ? fNumPoints - 1 : aIndex - 1];
    const LVector2& corner = fpPoints[aIndex];
    const LVector2& next = fpPoints[aIndex == fNumPoints - 1 ? 0 : aIndex + 1];
    const float toPrevious = corner.Distance(previous);
    const float toNext = corner.Distance(next);
    // Cut the longer side to the length of the shorter one.
    LVector2 a = previous;
    LVector2 b = next;
    if (toPrevious < toNext)
        b = corner + (next - corner).Normalize(kNormalizeTolerance) * toPrevious;
    else if (toNext < toPrevious)
        a = corner + (previous - corner).Normalize(kNormalizeTolerance) * toNext;
    aBisector.fStart = corner;
    aBisector.fEnd = (a + b) * 0.5f;
    return true;
}

LString LPolygon::ToString() const
{
    LString text("[LPolygon <");
    text += static_cast<const void*>(this);
    text += "> numpoints:";
    text += fNumPoints;
    text += ", closed:";
    text += fClosed;
    text += ", points:";
    for (int i = 0; i < fNumPoints; ++i)
    {
        text += ",(";
        text += fpPoints[i].x;
        text += ",";
        text += fpPoints[i].y;
        text += ")";
    }
    text += "]";
    return text;
}

namespace {

// Steps 4 on of the visibility search, once T.end proved hidden: T.start,
// then the crossings, then the vertices projected from aStart onto T, each
// taken when the segment to it is clear. aClear (segment, tolerance) tells
// whether a segment crosses no obstacle; aFirstTolerance is used for
// T.start, aTolerance for the rest.
template <class Clear>
bool SearchVisible(const LVector2& aStart, const LLine2& aTarget, const LVector2* apCrossings, int aNumCrossings,
                   const LVector2* apVertices, int aNumVertices, const Clear& aClear, float aFirstTolerance,
                   float aTolerance, LVector2& aPoint)
{
    // T.start is the first candidate. Later ones that pass replace it, and each other, so the last
    // one taken is the answer.
    LVector2 best = aTarget.fStart;
    bool found = aClear(LLine2(aStart, aTarget.fStart, LLine2::kSegment), aFirstTolerance);
    if (aNumCrossings == 0 && aNumVertices == 0 && !found)
        return false;
    // Once a point is found, a candidate must lie on the T.end side of the line from aStart
    // through T.start. That side has the same sign as aStart's side of T: with aStart (0, 0) and T
    // from (-2, 4) to (2, 4), aStart lies right of T and (1, 4) lies right of that line.
    const int side = aTarget.SideOfPoint(aStart);
    const LLine2 toStart(aStart, aTarget.fStart, LLine2::kLine);
    for (int i = 0; i < aNumCrossings; ++i)
    {
        const LVector2& crossing = apCrossings[i];
        if (found && toStart.SideOfPoint(crossing) != side)
            continue;
        if (aClear(LLine2(aStart, crossing, LLine2::kSegment), aTolerance))
        {
            found = true;
            best = crossing;
        }
    }
    for (int i = 0; i < aNumVertices; ++i)
    {
        const LVector2& vertex = apVertices[i];
        if (found && toStart.SideOfPoint(vertex) != side)
            continue;
        // The ray from aStart through the vertex is carried on to T: from (0, 0), vertex (1, 2)
        // projects to (2, 4) on a target along y = 4. A vertex whose ray misses T is skipped.
        LVector2 projection;
        if (!aTarget.Intersect(LLine2(aStart, vertex, LLine2::kRay), projection, false, kGeometryTolerance))
            continue;
        if (aClear(LLine2(aStart, projection, LLine2::kSegment), aTolerance))
        {
            found = true;
            best = projection;
        }
    }
    if (found)
        aPoint = best;
    return found;
}

} // namespace

bool LPolygon::PointsInsideMultiPolys(int aNumPolygons, const LPolygon* const* appPolygons, int& aFound,
                                      LVector2** oppPoints) const
{
    aFound = 0;
    if (!oppPoints || *oppPoints)
    {
        LASSERT_FAILURE(u"PointsInsideMultiPolys failure. NULL arg.");
        return false;
    }
    if (fNumPoints == 0)
    {
        LASSERT_FAILURE(u"PointsInsideMultiPolys failure. Insufficient points.");
        return false;
    }
    // Summed as long long so that many int counts do not overflow before the INT_MAX test, which
    // keeps the int count below in range.
    long long total = 0;
    for (int p = 0; appPolygons && p < aNumPolygons; ++p)
        if (appPolygons[p])
            total += appPolygons[p]->fNumPoints;
    // A null list also leaves total at 0, so the loop below may index the list without testing it
    // again.
    if (total == 0 || total > INT_MAX)
        return false;
    LVector2* taken = LNEW LVector2[total];
    if (!taken)
        return false;
    const LIBoundary& boundary = *this;
    int count = 0;
    for (int p = 0; p < aNumPolygons; ++p)
    {
        const LPolygon* polygon = appPolygons[p];
        for (int i = 0; polygon && i < polygon->fNumPoints; ++i)
            if (boundary.ContainsPoint(polygon->fpPoints[i]))
                taken[count++] = polygon->fpPoints[i];
    }
    return HandOut(taken, count, aFound, oppPoints);
}

bool LPolygon::FindVisiblePoint(const LVector2& aStart, const LLine2& aTarget, LVector2& aPoint,
                                float aTolerance) const
{
    // A segment is clear when no edge of this polygon crosses it; an empty polygon therefore
    // blocks nothing and T.end is taken at once.
    const auto clear = [this](const LLine2& aSegment, float aEndTolerance) {
        return !IntersectsLine(aSegment, true, aEndTolerance);
    };
    if (clear(LLine2(aStart, aTarget.fEnd, LLine2::kSegment), kGeometryTolerance))
    {
        aPoint = aTarget.fEnd;
        return true;
    }
    int numCrossings = 0;
    LVector2* crossings = nullptr;
    if (fNumPoints > 0)
        Intersections(aTarget, numCrossings, &crossings, false);
    const LVector2 corners[3] = {aStart, aTarget.fStart, aTarget.fEnd};
    // Polygon vertices inside the triangle of aStart and T can bound the view of T, so these are
    // the ones collected for projection.
    const LPolygon triangle(corners, 3, false);
    int numVertices = 0;
    LVector2* vertices = nullptr;
    if (fNumPoints > 0)
        PointsInside(triangle, numVertices, &vertices);
    const bool found = SearchVisible(aStart, aTarget, crossings, numCrossings, vertices, numVertices, clear,
                                     kGeometryTolerance, aTolerance, aPoint);
    delete[] crossings;
    delete[] vertices;
    return found;
}

bool ContainsPoint_MP(const LVector2& aPoint, int aNumPolygons, const LPolygon* const* appPolygons,
                      int aOnEdgeStays, float aTolerance)
{
    for (int p = 0; appPolygons && p < aNumPolygons; ++p)
    {
        const LPolygon* polygon = appPolygons[p];
        // A degenerate obstacle contains nothing; it must not hide the others.
        if (!polygon || polygon->GetNumPoints() < 3)
            continue;
        if (polygon->ContainsPoint(aPoint, aOnEdgeStays != 0, aTolerance))
            return true;
    }
    return false;
}

bool Intersections_MP(const LLine2& aLine, int aNumPolygons, const LPolygon* const* appPolygons, int& aCount,
                      LVector2** oppPoints, bool aExclusive)
{
    if (!oppPoints || *oppPoints)
    {
        LASSERT_FAILURE(u"Intersections_MP failure. NULL arg.");
        return false;
    }
    aCount = 0;
    long long total = 0;
    for (int p = 0; appPolygons && p < aNumPolygons; ++p)
    {
        if (!appPolygons[p])
            continue;
        if (appPolygons[p]->GetNumPoints() == 0)
        {
            LASSERT_FAILURE(u"Intersections_MP failure. Not enough points.");
            return false;
        }
        total += appPolygons[p]->GetNumPoints();
    }
    if (total == 0 || total > INT_MAX)
        return false;
    // At most one crossing per edge, and a polygon has as many edges as points.
    LVector2* found = LNEW LVector2[total];
    if (!found)
        return false;
    int count = 0;
    for (int p = 0; p < aNumPolygons; ++p)
    {
        if (!appPolygons[p])
            continue;
        int crossings = 0;
        // Must be null again for each polygon, since Intersections refuses a pointer already set.
        // A polygon without crossings leaves it null, which delete[] accepts.
        LVector2* points = nullptr;
        if (appPolygons[p]->Intersections(aLine, crossings, &points, aExclusive))
            for (int i = 0; i < crossings; ++i)
                found[count++] = points[i];
        delete[] points;
    }
    return HandOut(found, count, aCount, oppPoints);
}

bool IntersectsLine_MP(const LLine2& aLine, int aNumPolygons, const LPolygon* const* appPolygons, bool aExclusive,
                       float aEndTolerance)
{
    for (int p = 0; appPolygons && p < aNumPolygons; ++p)
        if (appPolygons[p] && appPolygons[p]->IntersectsLine(aLine, aExclusive, aEndTolerance))
            return true;
    return false;
}

bool FindVisiblePoint_MP(const LVector2& aStart, const LLine2& aTarget, int aNumPolygons,
                         const LPolygon* const* appPolygons, LVector2& aPoint, float aTolerance)
{
    const auto clear = [aNumPolygons, appPolygons](const LLine2& aSegment, float aEndTolerance) {
        return !IntersectsLine_MP(aSegment, aNumPolygons, appPolygons, true, aEndTolerance);
    };
    if (clear(LLine2(aStart, aTarget.fEnd, LLine2::kSegment), aTolerance))
    {
        aPoint = aTarget.fEnd;
        return true;
    }
    int numCrossings = 0;
    LVector2* crossings = nullptr;
    // The answer is ignored because finding no crossings is a normal result; T.start and the
    // vertices remain to be tried.
    Intersections_MP(aTarget, aNumPolygons, appPolygons, numCrossings, &crossings, true);
    const LVector2 corners[3] = {aStart, aTarget.fStart, aTarget.fEnd};
    const LPolygon triangle(corners, 3, false);
    int numVertices = 0;
    LVector2* vertices = nullptr;
    // The triangle is the boundary and the obstacles supply the points, the reverse of the call in
    // FindVisiblePoint.
    triangle.PointsInsideMultiPolys(aNumPolygons, appPolygons, numVertices, &vertices);
    // T.start is tried with aTolerance as well, whereas FindVisiblePoint tests both ends of T with
    // kGeometryTolerance.
    const bool found = SearchVisible(aStart, aTarget, crossings, numCrossings, vertices, numVertices, clear,
                                     aTolerance, aTolerance, aPoint);
    delete[] crossings;
    delete[] vertices;
    return found;
}
