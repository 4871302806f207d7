// LLine2: a 2-D line through a start and an end point, with a type saying how
// much of it counts: the unbounded line, the ray from start through end, or
// the segment between them. Carries the slope-based intersection, foot,
// offset and side tests that the polygon and walkable-area code build on.
#pragma once

#include "LVector2.h"
#include "object/LBase.h"
#include "stdlib/LISerializable.h"

class LIStream;
class LString;

class LLine2 : public LBase, public LISerializable
{
public:
    // Line types; any other value is treated as a segment by the range tests.
    static constexpr int kLine = 0;
    static constexpr int kRay = 1;
    static constexpr int kSegment = 2;

    int fType;
    LVector2 fStart;
    LVector2 fEnd;

    LLine2() : fType(kLine) {}
    LLine2(const LVector2& aStart, const LVector2& aEnd, int aType) : fType(aType), fStart(aStart), fEnd(aEnd) {}
    LLine2(const LLine2& aOther) = default;
    LLine2& operator=(const LLine2& aOther) = default;

    bool Set(const LVector2& aStart, const LVector2& aEnd, int aType);
    // End = start + direction. A direction with both components below the
    // tolerance makes a zero line of the old type and answers false. Without
    // a type the line is unbounded, which is all a side test needs.
    bool SetFromDirection(const LVector2& aStart, const LVector2& aDirection, int aType = kLine);
    // Through aPoint with the slope: a near-zero slope gives a horizontal
    // line, one above the vertical threshold a vertical line.
    bool SetFromSlope(const LVector2& aPoint, float aSlope, int aType);

    // dy / dx, with dx replaced by the tolerance 0.000027 when it is smaller
    // in magnitude (keeping only the sign of dy).
    float GetSlope() const;
    // Unit direction from start toward end, derived from the slope.
    LVector2& GetDirection(LVector2& aDirection) const;
    float Length() const;
    float LengthSquared() const;
    LVector2& GetMidpoint(LVector2& aMidpoint) const;
    bool IsParallel(const LLine2& aOther) const;

    // The crossing of the two lines within both ranges. Parallel lines
    // (slopes closer than 0.000054) answer false with aPoint untouched;
    // otherwise aPoint receives the crossing of the unbounded lines. With
    // aExclusive false each bounded end is widened by aEndTolerance; with it
    // true a crossing within aEndTolerance of any end point does not count.
    bool Intersect(const LLine2& aOther, LVector2& aPoint, bool aExclusive, float aEndTolerance) const;
    // aFoot becomes the line from the perpendicular foot to aPoint; true when
    // the foot lies within this line's range.
    bool GetPerpendicularFoot(const LVector2& aPoint, LLine2& aFoot) const;
    // Distance from aPoint to the unbounded line.
    float DistanceToPoint(const LVector2& aPoint) const;
    // Whether a point on the line lies within its range (ends inclusive).
    bool IsInRange(const LVector2& aPoint) const;
    // 1 or -1 by the side on which aPoint lies, 0 on the line; agrees with
    // LVector2::SideOfLine.
    int SideOfPoint(const LVector2& aPoint) const;

    // The line moved sideways by aDistance: aSide 1 to the right of the
    // direction of travel (y up), -1 to the left. aOffset gets type 0. Any
    // other side logs "Offset failure. Invalid direction." and answers false.
    bool Offset(float aDistance, int aSide, LLine2& aOffset) const;
    // Moves aPoint by the same sideways offset.
    bool Offset(LVector2& aPoint, float aDistance, int aSide) const;

    // Quarter turn of end about start.
    LLine2& RotateLeft();
    LLine2& RotateRight();
    LLine2& Reverse();

    // Record: type (unsigned 32-bit), start.x, start.y, end.x, end.y.
    bool Read(LIStream& aStream) override;
    bool Write(LIStream& aStream) override;

private:
    // The sideways offset vector of Offset; false for an invalid side.
    bool GetOffsetVector(float aDistance, int aSide, LVector2& aVector) const;
};
