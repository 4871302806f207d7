/*
 * Uses four floats in two roles: as a plane, whose unit normal is x, y, z and whose points p
 * satisfy normal · p + w = 0, and as a quaternion in the stream methods. SetPlane prepares the
 * form that IntersectLine evaluates. IntersectTriangle chains the two, then settles the remaining
 * question in 2-D with a polygon test on the projected hit point.
 */
#include "LVector4.h"

#include "LLine3.h"
#include "LMathConstants.h"
#include "LPolygon.h"
#include "container/LString.h"
#include "stdlib/LLog.h"
#include "stdlib/LIStream.h"

#include <cmath>

float LVector4::operator[](int aIndex) const
{
    switch (aIndex)
    {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    case 3:
        return w;
    default:
        LERROR(u"Index out of bounds.");
        return 0.0f;
    }
}

// All four components count toward the length, so (0, 0, 3, 4) becomes (0, 0, 0.6, 0.8). SetPlane
// does not use this: it scales only the normal, which keeps w a true distance. The substitute (0,
// 0, 0, 1) is the identity rotation when read as a quaternion.
LVector4& LVector4::NormalizeSelf(float aTolerance)
{
    const float lengthSquared = x * x + y * y + z * z + w * w;
    if (std::fabs(lengthSquared) <= aTolerance)
        return Set(0.0f, 0.0f, 0.0f, 1.0f);
    if (std::fabs(lengthSquared - 1.0f) <= aTolerance)
        return *this;
    const float scale = 1.0f / std::sqrt(lengthSquared);
    return Set(x * scale, y * scale, z * scale, w * scale);
}

LVector4& LVector4::SetPlane(const LVector3& aPoint, const LVector3& aNormal)
{
    LVector3 normal(aNormal);
    normal.NormalizeSelf(kNormalizeTolerance);
    // The point (0, 0, 5) with normal (0, 0, 2) gives the plane (0, 0, 1, -5). The offset has to
    // use the normalised vector, not aNormal.
    return Set(normal, -DotProduct(normal, aPoint));
}

LVector4& LVector4::SetPlane(const LVector3& aP0, const LVector3& aP1, const LVector3& aP2)
{
    // The order of the points decides which way the normal faces: (1, 0, 0), (0, 0, 0), (0, 1, 0)
    // gives +z, and swapping the first and last gives -z. Points on one line give a zero product,
    // which NormalizeSelf turns into the y axis.
    LVector3 normal = CrossProduct(aP0 - aP1, aP2 - aP1);
    normal.NormalizeSelf(kNormalizeTolerance);
    return Set(normal, -DotProduct(normal, aP1));
}

bool LVector4::IntersectLine(const LLine3& aLine, LVector3& aHit) const
{
    const LVector3 direction = aLine.fEnd - aLine.fStart;
    // A w of 0 leaves the plane's offset out for a direction, while the 1 used for the start point
    // below brings it in. A zero result means the line runs parallel to the plane, and lines lying
    // within it are refused as well.
    const float denominator = DotProduct(*this, LVector4(direction, 0.0f));
    if (denominator == 0.0f)
        return false;
    const float numerator = DotProduct(*this, LVector4(aLine.fStart, 1.0f));
    const float t = -numerator / denominator;
    // For the plane (0, 0, 1, -5) and a line from (0, 0, 0) to (0, 0, 10), t is 5 / 10 and the hit
    // is (0, 0, 5). aHit is written before the range check, so it can change even when the answer
    // is false.
    aHit = aLine.fStart + (aLine.fEnd - aLine.fStart) * t;
    return aLine.IsInRange(aHit);
}

LString LVector4::ToValueString() const
{
    LString text;
    text += x;
    text += "|";
    text += y;
    text += "|";
    text += z;
    text += "|";
    text += w;
    return text;
}

LString LVector4::ToString() const
{
    LString text("[LVector4 <");
    text += static_cast<const void*>(this);
    text += "> (";
    text += x;
    text += ", ";
    text += y;
    text += ", ";
    text += z;
    text += ", ";
    text += w;
    text += ")]";
    return text;
}

float DotProduct(const LVector4& aA, const LVector4& aB)
{
    return aA.x * aB.x + aA.y * aB.y + aA.z * aB.z + aA.w * aB.w;
}

bool IntersectTriangle(const LLine3& aLine, const LVector3& aP0, const LVector3& aP1, const LVector3& aP2,
                       LVector3& aHit)
{
    LVector4 plane(LVector4::kUninitialized);
    plane.SetPlane(aP0, aP1, aP2);
    if (!plane.IntersectLine(aLine, aHit))
        return false;

    // Project onto the coordinate plane that distorts the triangle least:
    // drop the axis along which the normal is largest (ties keep x, then y).
    int dominant = 0;
    // Magnitudes are compared because the sign of the normal depends only on the winding. Dropping
    // an axis on which the normal is 0 would flatten the triangle into a line segment.
    float largest = std::fabs(plane.x);
    if (std::fabs(plane.y) > largest)
    {
        dominant = 1;
        largest = std::fabs(plane.y);
    }
    if (std::fabs(plane.z) > largest)
        dominant = 2;

    // The corners and the hit point must all go through this same projection, or the 2-D test
    // would compare unrelated coordinates. It captures dominant by value, so the axis has to be
    // settled before this point.
    auto project = [dominant](const LVector3& aPoint) {
        switch (dominant)
        {
        case 0:
            return LVector2(aPoint.y, aPoint.z);
        case 1:
            return LVector2(aPoint.x, aPoint.z);
        default:
            return LVector2(aPoint.x, aPoint.y);
        }
    };
    const LVector2 corners[3] = {project(aP0), project(aP1), project(aP2)};
    const LPolygon triangle(corners, 3, true);
    const LIBoundary& boundary = triangle;
    return boundary.ContainsPoint(project(aHit));
}

bool LVector4::Read(LIStream& aStream)
{
    // Every component is read even after a failure.
    bool ok = aStream.ReadFloat(x);
    ok = aStream.ReadFloat(y) && ok;
    ok = aStream.ReadFloat(z) && ok;
    ok = aStream.ReadFloat(w) && ok;
    return ok;
}

bool LVector4::Write(LIStream& aStream) const
{
    bool ok = aStream.WriteFloat(x);
    ok = aStream.WriteFloat(y) && ok;
    ok = aStream.WriteFloat(z) && ok;
    ok = aStream.WriteFloat(w) && ok;
    return ok;
}

bool LVector4::ReadQuaternion(LIStream& aStream)
{
    // The quaternion form shares the plain layout of x, y, z, w, so a change to Read or Write
    // changes it too.
    return Read(aStream);
}

bool LVector4::WriteQuaternion(LIStream& aStream) const
{
    return Write(aStream);
}
