/*
 * Builds 2-D lines and answers questions about them through their slopes. GetSlope feeds the
 * direction, the parallel test and the crossing; Intersect in turn gives the perpendicular foot
 * and the distance to a point, while GetDirection gives the sideways offsets. The type matters
 * only to the range tests, so slope, direction and length come from the two points alone.
 * Near-zero and very steep slopes take their own branches.
 */
#include "LLine2.h"

#include "LMathConstants.h"
#include "container/LString.h"
#include "stdlib/LLog.h"
#include "stdlib/LIStream.h"

#include <cmath>

bool LLine2::Set(const LVector2& aStart, const LVector2& aEnd, int aType)
{
    fStart = aStart;
    fEnd = aEnd;
    fType = aType;
    return true;
}

bool LLine2::SetFromDirection(const LVector2& aStart, const LVector2& aDirection, int aType)
{
    if (std::fabs(aDirection.x) < kGeometryTolerance && std::fabs(aDirection.y) < kGeometryTolerance)
    {
        fStart.Set(0.0f, 0.0f);
        fEnd.Set(0.0f, 0.0f);
        return false;
    }
    fType = aType;
    fStart = aStart;
    fEnd = aStart + aDirection;
    return true;
}

bool LLine2::SetFromSlope(const LVector2& aPoint, float aSlope, int aType)
{
    fType = aType;
    fStart = aPoint;
    // The end lies one unit along x, so GetSlope gives about aSlope back; a steep line ends one
    // unit above the start, whatever the sign of the slope. A ray made here thus runs right or up.
    if (std::fabs(aSlope) < kGeometryTolerance)
        fEnd = fStart + LVector2(1.0f, 0.0f);
    else if (std::fabs(aSlope) > kVerticalSlope)
        fEnd = fStart + LVector2(0.0f, 1.0f);
    else
        fEnd = fStart + LVector2(1.0f, aSlope);
    return true;
}

float LLine2::GetSlope() const
{
    float dx = fEnd.x - fStart.x;
    // A line from (2, 0) to (2, 1) gets 1 / 0.000027, about 37037, instead of a division by zero.
    if (std::fabs(dx) < kGeometryTolerance)
        dx = kGeometryTolerance;
    return (fEnd.y - fStart.y) / dx;
}

LVector2& LLine2::GetDirection(LVector2& aDirection) const
{
    const float slope = GetSlope();
    // Slope 0.75 gives 1 / 1.25 = 0.8 and so (0.8, 0.6), pointing right. The branches below flip
    // it to (-0.8, -0.6) for an end left of the start, and clear x for a vertical line, whose y
    // already has the sign of dy.
    const float unitX = 1.0f / std::sqrt(1.0f + slope * slope);
    aDirection.Set(unitX, slope * unitX);
    if (std::fabs(fStart.x - fEnd.x) < kGeometryTolerance)
        aDirection.x = 0.0f;
    else if (fEnd.x < fStart.x)
        aDirection.Set(-aDirection.x, -aDirection.y);
    return aDirection;
}

float LLine2::Length() const
{
    return fStart.Distance(fEnd);
}

float LLine2::LengthSquared() const
{
    return fStart.DistanceSquared(fEnd);
}

LVector2& LLine2::GetMidpoint(LVector2& aMidpoint) const
{
    aMidpoint = fStart + (fEnd - fStart) * 0.5f;
    return aMidpoint;
}

bool LLine2::IsParallel(const LLine2& aOther) const
{
    return std::fabs(GetSlope() - aOther.GetSlope()) < kGeometryTolerance;
}

namespace {

// Range test of one line along one coordinate: aValue is the crossing's
// coordinate, aStart and aEnd the line's. All comparisons are strict; with
// aExclusive false each bounded end is widened by aTolerance.
bool PassesRange(int aType, float aValue, float aStart, float aEnd, bool aExclusive, float aTolerance)
{
    if (aType == LLine2::kLine)
        return true;
    const bool nearStart = !aExclusive && std::fabs(aValue - aStart) < aTolerance;
    const bool nearEnd = !aExclusive && std::fabs(aValue - aEnd) < aTolerance;
    if (aEnd >= aStart)
    {
        if (!(aValue > aStart || nearStart))
            return false;
        if (aType == LLine2::kRay)
            return true;
        return aValue < aEnd || nearEnd;
    }
    // The line runs toward smaller values: with start 5 and end 2, a value of 2 passes the start
    // test as 2 < 5 and the end test only through nearEnd, so an exclusive test refuses it.
    if (!(aValue < aStart || nearStart))
        return false;
    if (aType == LLine2::kRay)
        return true;
    return aValue > aEnd || nearEnd;
}

bool IsNearPoint(const LVector2& aEnd, const LVector2& aPoint, float aTolerance)
{
    return std::fabs(aEnd.x - aPoint.x) < aTolerance && std::fabs(aEnd.y - aPoint.y) < aTolerance;
}

} // namespace

bool LLine2::Intersect(const LLine2& aOther, LVector2& aPoint, bool aExclusive, float aEndTolerance) const
{
    const float slope = GetSlope();
    const float otherSlope = aOther.GetSlope();
    // This threshold is twice kGeometryTolerance, so two near-horizontal lines stop here. Further
    // down at most one slope is near zero, and the divisions by a slope have a nonzero divisor.
    if (std::fabs(slope - otherSlope) < kParallelTolerance)
        return false;

    const LLine2* vertical = nullptr;
    const LLine2* other = nullptr;
    float otherLineSlope = 0.0f;
    if (std::fabs(slope) > kVerticalSlope)
    {
        vertical = this;
        other = &aOther;
        otherLineSlope = otherSlope;
    }
    else if (std::fabs(otherSlope) > kVerticalSlope)
    {
        vertical = &aOther;
        other = this;
        otherLineSlope = slope;
    }

    if (vertical)
    {
        // A vertical line has no usable intercept, so its x is taken as the crossing's and put
        // into the other line's equation. Its own range is then tested along y, as it hardly moves
        // in x.
        aPoint.x = vertical->fStart.x;
        if (std::fabs(otherLineSlope) < kGeometryTolerance)
            aPoint.y = other->fStart.y;
        else
        {
            const float intercept = other->fStart.y - otherLineSlope * other->fStart.x;
            aPoint.y = otherLineSlope * aPoint.x + intercept;
        }
        if (!PassesRange(vertical->fType, aPoint.y, vertical->fStart.y, vertical->fEnd.y, aExclusive, aEndTolerance))
            return false;
        if (!PassesRange(other->fType, aPoint.x, other->fStart.x, other->fEnd.x, aExclusive, aEndTolerance))
            return false;
    }
    else
    {
        const float intercept = fStart.y - slope * fStart.x;
        const float otherIntercept = aOther.fStart.y - otherSlope * aOther.fStart.x;
        if (std::fabs(slope) < kGeometryTolerance)
        {
            aPoint.y = fStart.y;
            aPoint.x = (aPoint.y - otherIntercept) / otherSlope;
        }
        else if (std::fabs(otherSlope) < kGeometryTolerance)
        {
            aPoint.y = aOther.fStart.y;
            aPoint.x = (aPoint.y - intercept) / slope;
        }
        else
        {
            // For y = x and y = -x + 4 this gives (4 - 0) / (1 + 1) = 2, then y = -2 + 4 = 2.
            aPoint.x = (otherIntercept - intercept) / (slope - otherSlope);
            aPoint.y = otherSlope * aPoint.x + otherIntercept;
        }
        if (!PassesRange(fType, aPoint.x, fStart.x, fEnd.x, aExclusive, aEndTolerance))
            return false;
        if (!PassesRange(aOther.fType, aPoint.x, aOther.fStart.x, aOther.fEnd.x, aExclusive, aEndTolerance))
            return false;
    }

    if (!aExclusive)
        return true;
    // The types play no part here: a crossing near an end point of an unbounded line, or near the
    // second point of a ray, is refused too.
    return !(IsNearPoint(fStart, aPoint, aEndTolerance) || IsNearPoint(fEnd, aPoint, aEndTolerance)
             || IsNearPoint(aOther.fStart, aPoint, aEndTolerance) || IsNearPoint(aOther.fEnd, aPoint, aEndTolerance));
}

bool LLine2::GetPerpendicularFoot(const LVector2& aPoint, LLine2& aFoot) const
{
    const float slope = GetSlope();
    // A perpendicular to a horizontal line is built as a very steep line.
    const float perpendicular = std::fabs(slope) < kGeometryTolerance ? kVerticalSlope : -1.0f / slope;
    // aFoot serves as scratch, so it must not be this line: its points are overwritten before
    // Intersect reads them.
    aFoot.SetFromSlope(aPoint, perpendicular, kLine);
    LVector2 foot;
    const bool inRange = Intersect(aFoot, foot, false, kGeometryTolerance);
    // Intersect stores the crossing before it tests the ranges, so the foot is usable even when
    // inRange is false. DistanceToPoint relies on this and ignores the answer.
    aFoot.Set(foot, aPoint, kLine);
    return inRange;
}

float LLine2::DistanceToPoint(const LVector2& aPoint) const
{
    LLine2 foot;
    GetPerpendicularFoot(aPoint, foot);
    return foot.Length();
}

bool LLine2::IsInRange(const LVector2& aPoint) const
{
    if (fType == kLine)
        return true;
    // Only the coordinate with the larger extent is compared, so the point must already lie on the
    // line. For the segment (0, 0) to (1, 4), the point (0.5, 2) is judged by y: 0 <= 2 <= 4.
    const bool alongY = std::fabs(fEnd.y - fStart.y) >= std::fabs(fEnd.x - fStart.x);
    const float value = alongY ? aPoint.y : aPoint.x;
    const float start = alongY ? fStart.y : fStart.x;
    const float end = alongY ? fEnd.y : fEnd.x;
    if (end > start)
    {
        if (!(value >= start))
            return false;
        return fType == kRay || value <= end;
    }
    if (!(value <= start))
        return false;
    return fType == kRay || value >= end;
}

int LLine2::SideOfPoint(const LVector2& aPoint) const
{
    return aPoint.SideOfLine(fStart, fEnd);
}

bool LLine2::GetOffsetVector(float aDistance, int aSide, LVector2& aVector) const
{
    if (aSide != 1 && aSide != -1)
    {
        LERROR(u"Offset failure. Invalid direction.");
        return false;
    }
    // The direction has length 1, so scaling it gives the distance: (1, 0) turned right is (0,
    // -1), and a distance of 2 makes (0, -2).
    GetDirection(aVector);
    if (aSide == 1)
        aVector.RotateRight();
    else
        aVector.RotateLeft();
    aVector *= aDistance;
    return true;
}

bool LLine2::Offset(float aDistance, int aSide, LLine2& aOffset) const
{
    LVector2 shift;
    if (!GetOffsetVector(aDistance, aSide, shift))
        return false;
    return aOffset.Set(fStart + shift, fEnd + shift, kLine);
}

bool LLine2::Offset(LVector2& aPoint, float aDistance, int aSide) const
{
    LVector2 shift;
    if (!GetOffsetVector(aDistance, aSide, shift))
        return false;
    aPoint += shift;
    return true;
}

LLine2& LLine2::RotateLeft()
{
    // Only the end moves: from (1, 1) to (3, 1), delta (2, 0) becomes (0, 2) and the end (1, 3).
    LVector2 delta = fEnd - fStart;
    fEnd = fStart + delta.RotateLeft();
    return *this;
}

LLine2& LLine2::RotateRight()
{
    LVector2 delta = fEnd - fStart;
    fEnd = fStart + delta.RotateRight();
    return *this;
}

LLine2& LLine2::Reverse()
{
    const LVector2 start = fStart;
    fStart = fEnd;
    fEnd = start;
    return *this;
}

bool LLine2::Read(LIStream& aStream)
{
    // Every field is read even after a failure.
    unsigned int type = static_cast<unsigned int>(fType);
    bool ok = aStream.ReadUInt(type);
    fType = static_cast<int>(type);
    // The read stands left of &&, so it runs even when ok is already false. A failure does not
    // restore the old fields.
    ok = fStart.Read(aStream) && ok;
    ok = fEnd.Read(aStream) && ok;
    return ok;
}

bool LLine2::Write(LIStream& aStream)
{
    bool ok = aStream.WriteUInt(static_cast<unsigned int>(fType));
    ok = fStart.Write(aStream) && ok;
    ok = fEnd.Write(aStream) && ok;
    return ok;
}
