// LBox3: an axis-aligned 3-D bounding box, minimum then maximum corner. The
// empty box (minimum +1e37, maximum -1e37) is the start value for
// accumulating points: the first AddPoint makes it that point's box.
#pragma once

#include "LVector3.h"

class LIStream;

class LBox3
{
public:
    LVector3 fMin;
    LVector3 fMax;

    LBox3() {}
    LBox3(float aMinX, float aMinY, float aMinZ, float aMaxX, float aMaxY, float aMaxZ)
        : fMin(aMinX, aMinY, aMinZ), fMax(aMaxX, aMaxY, aMaxZ)
    {
    }
    LBox3(const LVector3& aMin, const LVector3& aMax) : fMin(aMin), fMax(aMax) {}

    LBox3& SetEmpty();
    // True when the minimum exceeds the maximum on any axis.
    bool IsEmpty() const;
    LBox3& AddPoint(const LVector3& aPoint);
    LBox3& AddBox(const LBox3& aBox);
    // The point of the box nearest to aPoint.
    LVector3& GetClosestPoint(const LVector3& aPoint, LVector3& aClosest) const;
    // Edges inclusive.
    bool ContainsPoint(const LVector3& aPoint) const;
    // Boxes that touch intersect.
    bool Intersects(const LBox3& aBox) const;
    // Whether the segment aOrigin .. aOrigin + aDelta enters the box; aFraction
    // receives where (0 when it starts inside) and is left alone on false.
    bool IntersectRay(const LVector3& aOrigin, const LVector3& aDelta, float& aFraction) const;
    float GetMaxExtent() const;

    // Record: min.x, min.y, min.z, max.x, max.y, max.z as 4-byte floats.
    bool Read(LIStream& aStream);
    bool Write(LIStream& aStream) const;
};
