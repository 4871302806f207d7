/*
 * Implements the 2-D vector operations that are too long for the header: normalising, angles,
 * rotation, side tests, text and stream transfer. Methods that answer a reference change the
 * vector in place and can be chained, while the const ones leave it alone. Degenerate input such
 * as a zero length or a vertical slope is caught before the division and given a fixed substitute.
 */
#include "LVector2.h"

#include "LLine2.h"
#include "LMathConstants.h"
#include "LVector3.h"
#include "container/LString.h"
#include "stdlib/LLog.h"
#include "stdlib/LIStream.h"

#include <cmath>

LVector2::LVector2(const LVector3& aVector) : x(aVector.x), y(aVector.y) {}

float LVector2::operator[](int aIndex) const
{
    switch (aIndex)
    {
    case 0:
        return x;
    case 1:
        return y;
    default:
        LERROR(u"Index out of bounds.");
        return 0.0f;
    }
}

float LVector2::Length() const
{
    return std::sqrt(LengthSquared());
}

LVector2 LVector2::Normalize(float aTolerance) const
{
    LVector2 result(*this);
    return result.NormalizeSelf(aTolerance);
}

LVector2& LVector2::NormalizeSelf(float aTolerance)
{
    const float lengthSquared = LengthSquared();
    // The tolerance is compared with the squared length, so 0.0001 treats vectors up to 0.01 long
    // as zero. Otherwise (3, 4), with squared length 25, is scaled by 0.2 to (0.6, 0.8).
    if (std::fabs(lengthSquared) <= aTolerance)
        return Set(0.0f, 1.0f);
    if (std::fabs(lengthSquared - 1.0f) <= aTolerance)
        return *this;
    const float scale = 1.0f / std::sqrt(lengthSquared);
    return *this *= scale;
}

LVector2& LVector2::Abs()
{
    x = std::fabs(x);
    y = std::fabs(y);
    return *this;
}

LVector2 LVector2::GetAbs() const
{
    return LVector2(std::fabs(x), std::fabs(y));
}

namespace {

// The arc cosine, or 0 when the argument lies outside -1..1 (also NaN).
float AcosOrZero(float aValue)
{
    // The range test is negated as a whole so that NaN, which fails both comparisons, takes this
    // branch.
    if (!(aValue >= -1.0f && aValue <= 1.0f))
        return 0.0f;
    return std::acos(aValue);
}

} // namespace

float LVector2::AngleTo(const LVector2& aOther) const
{
    const float length = Length();
    const float otherLength = aOther.Length();
    if (length < kGeometryTolerance || otherLength < kGeometryTolerance)
        return 0.0f;
    const float dot = x * aOther.x + y * aOther.y;
    float ratio = dot / (otherLength * length);
    // Rounding can push parallel directions just past +-1.
    if (ratio > 1.0f)
        ratio = 1.0f;
    else if (ratio < -1.0f)
        ratio = -1.0f;
    // The clamp above matters most for opposite directions: a ratio slightly below -1 would
    // otherwise come back from AcosOrZero as 0 instead of pi.
    return AcosOrZero(ratio);
}

float LVector2::AngleAt(const LVector2& aA, const LVector2& aB) const
{
    const float p = (aB - *this).Length();
    const float q = (aA - aB).Length();
    const float r = (*this - aA).Length();
    const float divisor = 2.0f * p * r;
    if (divisor == 0.0f)
        return 0.0f;
    // Law of cosines, with q the side opposite this corner. For this point (0, 0), a (3, 0) and b
    // (0, 4), p is 4, r is 3 and q is 5, so the cosine is (16 + 9 - 25) / 24 = 0 and the angle is
    // pi / 2.
    return AcosOrZero((p * p + r * r - q * q) / divisor);
}

bool LVector2::IsSameDirection(const LVector2& aOther) const
{
    const float mine[2] = {x, y};
    const float theirs[2] = {aOther.x, aOther.y};
    for (int i = 0; i < 2; ++i)
    {
        // Only strictly opposite signs fail, so a zero on either side passes.
        // LVector3::IsSameDirection is stricter and rejects 0 against a negative value.
        if (mine[i] < 0.0f && theirs[i] > 0.0f)
            return false;
        if (mine[i] > 0.0f && theirs[i] < 0.0f)
            return false;
    }
    return true;
}

LVector2& LVector2::Rotate(float aAngle)
{
    const float c = std::cos(aAngle);
    const float s = std::sin(aAngle);
    // Both results are computed before Set, because each one needs the old x and the old y.
    const float newX = c * x - s * y;
    const float newY = c * y + s * x;
    return Set(newX, newY);
}

LVector2& LVector2::RotateLeft()
{
    return Set(-y, x);
}

LVector2& LVector2::RotateRight()
{
    return Set(y, -x);
}

int LVector2::SideOfLine(const LVector2& aA, const LVector2& aB) const
{
    // Cross product of a - b and this point - b. For a (0, 0), b (1, 0) and the point (0, 1) it is
    // -1, so with y up the left side of a -> b answers -1. If a and b coincide the result is 0 for
    // every finite point.
    const float cross = (aA.x - aB.x) * (y - aB.y) - (x - aB.x) * (aA.y - aB.y);
    if (cross > 0.0f)
        return 1;
    if (cross < 0.0f)
        return -1;
    return 0;
}

int LVector2::SideOfLine(const LLine2& aLine) const
{
    return SideOfLine(aLine.fStart, aLine.fEnd);
}

float LVector2::SlopeTo(const LVector2& aPoint) const
{
    float dx = x - aPoint.x;
    if (dx == 0.0f)
        dx = kGeometryTolerance;
    // The substitute is positive, so a vertical slope takes its sign from the y difference: (2, 5)
    // to (2, 2) gives about 111111.
    return (y - aPoint.y) / dx;
}

LString LVector2::ToString() const
{
    LString text("[LVector2 <");
    text += static_cast<const void*>(this);
    text += "> (";
    text += x;
    text += ", ";
    text += y;
    text += ")]";
    return text;
}

bool LVector2::Read(LIStream& aStream)
{
    // Every component is read even after a failure.
    bool ok = aStream.ReadFloat(x);
    // The call stands to the left of && so that an earlier failure cannot short-circuit it.
    ok = aStream.ReadFloat(y) && ok;
    return ok;
}

bool LVector2::Write(LIStream& aStream) const
{
    bool ok = aStream.WriteFloat(x);
    ok = aStream.WriteFloat(y) && ok;
    return ok;
}
