// LBox2: an axis-aligned 2-D bounding box, minimum then maximum corner. The
// empty box (minimum +1e37, maximum -1e37) is the start value for
// accumulating points: the first AddPoint makes it that point's box.
#pragma once

#include "LVector2.h"

class LIStream;
class LPolygon;
class LRectangle;

class LBox2
{
public:
    LVector2 fMin;
    LVector2 fMax;

    LBox2() {}
    LBox2(float aMinX, float aMinY, float aMaxX, float aMaxY) : fMin(aMinX, aMinY), fMax(aMaxX, aMaxY) {}
    LBox2(const LVector2& aMin, const LVector2& aMax) : fMin(aMin), fMax(aMax) {}
    // Spans the rectangle's corners whatever the sign of its width and height.
    explicit LBox2(const LRectangle& aRectangle);
    // The bounding box of the polygon's points; the empty box when it has none.
    explicit LBox2(const LPolygon& aPolygon);

    LBox2& SetEmpty();
    // True when the minimum exceeds the maximum on any axis.
    bool IsEmpty() const;
    LBox2& AddPoint(const LVector2& aPoint);
    LBox2& AddBox(const LBox2& aBox);
    // The point of the box nearest to aPoint.
    LVector2& GetClosestPoint(const LVector2& aPoint, LVector2& aClosest) const;
    // Edges inclusive.
    bool ContainsPoint(const LVector2& aPoint) const;
    // Boxes that touch intersect.
    bool Intersects(const LBox2& aBox) const;
    // Whether the segment aOrigin .. aOrigin + aDelta enters the box; aFraction
    // receives where (0 when it starts inside) and is left alone on false.
    bool IntersectRay(const LVector2& aOrigin, const LVector2& aDelta, float& aFraction) const;
    float GetMaxExtent() const;

    // Record: min.x, min.y, max.x, max.y as 4-byte floats.
    bool Read(LIStream& aStream);
    bool Write(LIStream& aStream) const;
};
