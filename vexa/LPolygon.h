// LPolygon: a 2-D polygon, a list of points with a closed flag, and the
// second LIBoundary shape. Holds the plane-geometry queries of hit areas and
// walkable areas: the even-odd point test with an edge band, orientation,
// side of a line, crossings with a line, points inside another boundary, an
// offset copy and a corner bisector.
//
// The point array never has spare room: adding points allocates an array of
// the new size. The edge queries walk (p[k], p[k+1]) and then one edge from
// the last point: back to p[0] when closed, of zero length when open. The
// point test and the orientation always treat the polygon as closed.
#pragma once

#include "LIBoundary.h"
#include "LVector2.h"
#include "object/LBase.h"

class LLine2;
class LRectangle;
class LVectorFloat;

class LPolygon : public LBase, public LIBoundary
{
public:
    LPolygon();
    // Copies aNumPoints points. A negative count, or a null array with a
    // positive count, is logged and gives an empty open polygon.
    LPolygon(const LVector2* apPoints, int aNumPoints, bool aClosed);
    // Points from a flat list x0, y0, x1, y1, ...; an odd last value is
    // ignored.
    LPolygon(const LVectorFloat& aCoordinates, bool aClosed);
    // The four corners (x, y), (x + width, y), (x + width, y + height),
    // (x, y + height), closed.
    explicit LPolygon(const LRectangle& aRectangle);
    LPolygon(const LPolygon& aOther);
    LPolygon& operator=(const LPolygon& aOther);
    ~LPolygon() override;

    LIBoundary* Clone() const override;
    bool IsPolygon() const override { return true; }

    // Appends one point; the array grows by exactly one.
    bool AddPoint(const LVector2& aPoint);
    bool AddPoint(float aX, float aY);
    bool AddPoints(const LVector2* apPoints, int aNumPoints);
    // Replaces the points and the closed flag; a null array is refused and
    // leaves the polygon as it was.
    bool SetPoints(const LVector2* apPoints, int aNumPoints, bool aClosed);
    // Replaces the points from a flat list x0, y0, x1, y1, ... and sets the
    // closed flag. A list without a point leaves the polygon without points
    // and its flag as it was, and answers false.
    bool SetPoints(const LVectorFloat& aCoordinates, bool aClosed);
    LPolygon& SetClosed(bool aClosed);
    bool IsClosed() const { return fClosed; }
    // No points, open.
    LPolygon& Clear();

    // *oppPoints must be null; receives a new[] copy of the points (an array
    // of no elements for an empty polygon) that the caller releases.
    bool GetPoints(LVector2** oppPoints) const;
    int GetNumPoints() const { return fNumPoints; }
    // A copy; an index outside 0..count - 1 logs and answers (0, 0).
    LVector2 GetPoint(int aIndex) const;
    // The polygon's own points (null when it has none), for reading.
    const LVector2* GetPointArray() const { return fpPoints; }

    void Translate(const LVector2& aOffset) override;
    LPolygon& operator+=(const LVector2& aOffset);
    LPolygon operator+(const LVector2& aOffset) const;
    // Every point (x, y, 0) transformed as a point, keeping x and y.
    void Transform(const LMatrix& aMatrix) override;

    // The boundary test: ContainsPoint (point, false, 0).
    bool ContainsPoint(const LVector2& aPoint) const override;
    // Even-odd test. A point within the band of an edge (aTolerance·(1 + m)
    // along y, m the edge's slope) toggles the answer when aOnEdgeStays is
    // false and leaves it when true. Fewer than three points contain nothing.
    bool ContainsPoint(const LVector2& aPoint, bool aOnEdgeStays, float aTolerance) const;
    // 1 when the signed area is not negative (counter-clockwise with y up),
    // else 0.
    int GetOrientation() const;
    // 1 or -1 when every point lies strictly on that side of the line, else 0.
    int SideOfLine(const LLine2& aLine) const;
    int SideOfLine(const LVector2& aA, const LVector2& aB) const;
    // The crossings of aLine with the edges, in edge order. *oppPoints must
    // be null; when any crossing exists it receives a new[] array of exactly
    // those points (the caller owns it) and the answer is true.
    bool Intersections(const LLine2& aLine, int& aCount, LVector2** oppPoints, bool aExclusive) const;
    bool IntersectsLine(const LLine2& aLine, bool aExclusive, float aEndTolerance) const;
    // The points of this polygon that aBoundary contains, as for
    // Intersections.
    bool PointsInside(const LIBoundary& aBoundary, int& aCount, LVector2** oppPoints) const;
    // aOffset becomes this polygon grown by aDistance (shrunk when negative),
    // whatever the orientation; empty for fewer than three points or 0.
    LPolygon& Offset(float aDistance, LPolygon& aOffset) const;
    // aBisector runs from the vertex along the bisector of its corner, as
    // long as the corner's shorter side; false for an invalid index.
    bool GetBisector(int aIndex, LLine2& aBisector) const;

    // The points of the set's polygons (in order) that this polygon contains
    // by its boundary test. *oppPoints must be null; when any point is taken
    // it receives a new[] array of them (the caller's) and the answer is
    // true. aFound is 0 on every other answer.
    bool PointsInsideMultiPolys(int aNumPolygons, const LPolygon* const* appPolygons, int& aFound,
                                LVector2** oppPoints) const;
    // FindVisiblePoint_MP with this polygon as the only obstacle; the end
    // tests of T use the tolerance 0.000027, and crossings at the ends of T
    // and of the edges count.
    bool FindVisiblePoint(const LVector2& aStart, const LLine2& aTarget, LVector2& aPoint, float aTolerance) const;

    // "[LPolygon <address> numpoints:n, closed:b, points:,(x,y),...]".
    LString ToString() const override;

private:
    // Points from a flat coordinate list; false when it holds none.
    bool SetFromCoordinates(const LVectorFloat& aCoordinates);
    // Takes over a new[] array of exactly aNumPoints points.
    void Adopt(LVector2* apPoints, int aNumPoints);
    // The edge that starts at point aIndex, as a segment.
    void GetEdge(int aIndex, LLine2& aEdge) const;

    LVector2* fpPoints;
    int fNumPoints;
    bool fClosed;
};

// Polygon sets: obstacle areas passed as a count and an array of polygon
// pointers, read and never altered. Null entries are passed over.

// Whether some polygon of the set contains the point (LPolygon::ContainsPoint
// with the flag, non-zero meaning set, and the tolerance). Polygons with
// fewer than three points contain nothing and are passed over.
bool ContainsPoint_MP(const LVector2& aPoint, int aNumPolygons, const LPolygon* const* appPolygons,
                      int aOnEdgeStays, float aTolerance);
// The crossings of aLine with every edge of every polygon, polygon by polygon
// and edge by edge. *oppPoints must be null; when any crossing exists it
// receives a new[] array of exactly those points (the caller's) and the
// answer is true; otherwise aCount is 0. A polygon without points is
// reported and fails the call.
bool Intersections_MP(const LLine2& aLine, int aNumPolygons, const LPolygon* const* appPolygons, int& aCount,
                      LVector2** oppPoints, bool aExclusive);
// Whether any edge of any polygon crosses aLine.
bool IntersectsLine_MP(const LLine2& aLine, int aNumPolygons, const LPolygon* const* appPolygons, bool aExclusive,
                       float aEndTolerance);
// A point of the target segment reachable from aStart in a straight line
// that properly crosses no polygon of the set: T.end when that is reachable,
// otherwise the last candidate accepted among T.start, the crossings of T
// with the set and the projections onto T of the set's vertices inside the
// triangle aStart, T.start, T.end. Once a candidate is accepted, later ones
// must lie on T.end's side of the line aStart -> T.start. False, aPoint left
// alone, when nothing is reachable.
bool FindVisiblePoint_MP(const LVector2& aStart, const LLine2& aTarget, int aNumPolygons,
                         const LPolygon* const* appPolygons, LVector2& aPoint, float aTolerance);
