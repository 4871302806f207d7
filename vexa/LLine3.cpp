/*
 * Sets a 3-D line from two points or from a start and a direction, and tells whether a point falls
 * within the part of it that the type covers. A direction near zero in x, y and z zeroes both
 * points and keeps the old type.
 */
#include "LLine3.h"

#include "LMathConstants.h"
#include "container/LString.h"
#include "stdlib/LLog.h"

#include <cmath>

bool LLine3::Set(const LVector3& aStart, const LVector3& aEnd, int aType)
{
    fStart = aStart;
    fEnd = aEnd;
    fType = aType;
    return true;
}

bool LLine3::SetFromDirection(const LVector3& aStart, const LVector3& aDirection, int aType)
{
    if (std::fabs(aDirection.x) < kGeometryTolerance && std::fabs(aDirection.y) < kGeometryTolerance
        && std::fabs(aDirection.z) < kGeometryTolerance)
    {
        fStart.Set(0.0f, 0.0f, 0.0f);
        fEnd.Set(0.0f, 0.0f, 0.0f);
        return false;
    }
    fType = aType;
    fStart = aStart;
    fEnd = aStart + aDirection;
    return true;
}

bool LLine3::IsInRange(const LVector3& aPoint) const
{
    if (fType == kLine)
        return true;
    const LVector3 offset = aPoint - fStart;
    const LVector3 direction = fEnd - fStart;
    if (!offset.IsSameDirection(direction))
        return false;
    if (fType == kRay)
        return true;
    // Direction (4, 2, 0) holds offset (2, 1, 0) but not (6, 3, 0); the end itself counts.
    return std::fabs(direction.x) >= std::fabs(offset.x) && std::fabs(direction.y) >= std::fabs(offset.y)
           && std::fabs(direction.z) >= std::fabs(offset.z);
}

bool LLine3::Read(LIStream&)
{
    LASSERT_FAILURE(u"NYI.");
    return false;
}

bool LLine3::Write(LIStream&)
{
    LASSERT_FAILURE(u"NYI.");
    return false;
}
