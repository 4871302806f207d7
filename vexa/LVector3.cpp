/*
 * Implements the 3-D counterpart of LVector2, along with the free cross and dot products from
 * which LVector4 builds its planes. The normalising methods replace a vector too short to have a
 * direction by the y axis, so callers get a unit vector even from degenerate input. Read and Write
 * transfer x, y and z in the same order.
 */
#include "LVector3.h"

#include "container/LString.h"
#include "stdlib/LLog.h"
#include "stdlib/LIStream.h"

#include <cmath>

float LVector3::operator[](int aIndex) const
{
    switch (aIndex)
    {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    default:
        LERROR(u"Index out of bounds.");
        return 0.0f;
    }
}

float LVector3::Length() const
{
    return std::sqrt(LengthSquared());
}

LVector3 LVector3::Normalize(float aTolerance) const
{
    LVector3 result;
    // The reference that comes back refers to the local result, which is copied into the return
    // value before it goes away.
    return Normalize(result, aTolerance);
}

LVector3& LVector3::Normalize(LVector3& aResult, float aTolerance) const
{
    const float lengthSquared = LengthSquared();
    if (std::fabs(lengthSquared) <= aTolerance)
    {
        LASSERT_FAILURE(u"Normalize failure.");
        return aResult.Set(0.0f, 1.0f, 0.0f);
    }
    if (std::fabs(lengthSquared - 1.0f) <= aTolerance)
        return aResult = *this;
    const float scale = 1.0f / std::sqrt(lengthSquared);
    // aResult may be this vector itself, since the three products are computed before Set stores
    // any of them.
    return aResult.Set(x * scale, y * scale, z * scale);
}

LVector3& LVector3::NormalizeSelf(float aTolerance)
{
    const float lengthSquared = LengthSquared();
    // The separate zero test covers a tolerance of 0, where 0 < 0 would let a zero vector through
    // to the division. A squared length exactly equal to a positive tolerance is still scaled
    // here, whereas Normalize replaces it.
    if (lengthSquared == 0.0f || lengthSquared < aTolerance)
        return Set(0.0f, 1.0f, 0.0f);
    if (std::fabs(lengthSquared - 1.0f) <= aTolerance)
        return *this;
    const float scale = 1.0f / std::sqrt(lengthSquared);
    return *this *= scale;
}

bool LVector3::IsEqual(const LVector3& aOther, float aTolerance) const
{
    return std::fabs(x - aOther.x) <= aTolerance && std::fabs(y - aOther.y) <= aTolerance
           && std::fabs(z - aOther.z) <= aTolerance;
}

namespace {

bool SameSign(float aMine, float aTheirs)
{
    // Negative zero counts as non-negative, and a NaN on either side fails both halves.
    return (aMine >= 0.0f && aTheirs >= 0.0f) || (aMine < 0.0f && aTheirs < 0.0f);
}

} // namespace

bool LVector3::IsSameDirection(const LVector3& aOther) const
{
    return SameSign(x, aOther.x) && SameSign(y, aOther.y) && SameSign(z, aOther.z);
}

LString LVector3::ToValueString() const
{
    LString text;
    text += x;
    text += "|";
    text += y;
    text += "|";
    text += z;
    return text;
}

LVector3 CrossProduct(const LVector3& aA, const LVector3& aB)
{
    // The x axis crossed with the y axis gives the z axis. Swapping the arguments negates the
    // result, and parallel vectors give zero.
    return LVector3(aA.y * aB.z - aA.z * aB.y, aA.z * aB.x - aA.x * aB.z, aA.x * aB.y - aA.y * aB.x);
}

float DotProduct(const LVector3& aA, const LVector3& aB)
{
    return aA.x * aB.x + aA.y * aB.y + aA.z * aB.z;
}

bool LVector3::Read(LIStream& aStream)
{
    // Every component is read even after a failure.
    bool ok = aStream.ReadFloat(x);
    ok = aStream.ReadFloat(y) && ok;
    ok = aStream.ReadFloat(z) && ok;
    return ok;
}

bool LVector3::Write(LIStream& aStream) const
{
    bool ok = aStream.WriteFloat(x);
    ok = aStream.WriteFloat(y) && ok;
    ok = aStream.WriteFloat(z) && ok;
    return ok;
}
