/*
 * Applies the boxaxes rules to three coordinates, in the same way as LBox2 does for two. Each
 * geometric query works on array copies of the corners, so only AddPoint and AddBox, which store
 * the arrays back, and SetEmpty and Read change the box. The stream methods handle the minimum
 * corner before the maximum, and that order is the record's layout.
 */
#include "LBox3.h"

#include "LBoxAxes.h"
#include "stdlib/LIStream.h"

namespace {

// The templates index coordinates by axis, which named vector members do not offer. Changes made
// here reach the box only through StoreInto.
struct Axes
{
    float min[3];
    float max[3];

    explicit Axes(const LBox3& aBox) : min{aBox.fMin.x, aBox.fMin.y, aBox.fMin.z}, max{aBox.fMax.x, aBox.fMax.y, aBox.fMax.z} {}

    void StoreInto(LBox3& aBox) const
    {
        aBox.fMin.Set(min[0], min[1], min[2]);
        aBox.fMax.Set(max[0], max[1], max[2]);
    }
};

} // namespace

LBox3& LBox3::SetEmpty()
{
    fMin.Set(boxaxes::kEmptyMin, boxaxes::kEmptyMin, boxaxes::kEmptyMin);
    fMax.Set(boxaxes::kEmptyMax, boxaxes::kEmptyMax, boxaxes::kEmptyMax);
    return *this;
}

bool LBox3::IsEmpty() const
{
    const Axes axes(*this);
    return boxaxes::IsEmpty<3>(axes.min, axes.max);
}

LBox3& LBox3::AddPoint(const LVector3& aPoint)
{
    Axes axes(*this);
    const float point[3] = {aPoint.x, aPoint.y, aPoint.z};
    boxaxes::AddPoint<3>(axes.min, axes.max, point);
    axes.StoreInto(*this);
    return *this;
}

LBox3& LBox3::AddBox(const LBox3& aBox)
{
    Axes axes(*this);
    const Axes other(aBox);
    boxaxes::AddBox<3>(axes.min, axes.max, other.min, other.max);
    axes.StoreInto(*this);
    return *this;
}

// Clamps per axis, so a point inside comes back unchanged. The input is copied first, which lets
// aClosest be the same object as aPoint.
LVector3& LBox3::GetClosestPoint(const LVector3& aPoint, LVector3& aClosest) const
{
    const Axes axes(*this);
    const float point[3] = {aPoint.x, aPoint.y, aPoint.z};
    float closest[3];
    boxaxes::GetClosestPoint<3>(axes.min, axes.max, point, closest);
    return aClosest.Set(closest[0], closest[1], closest[2]);
}

bool LBox3::ContainsPoint(const LVector3& aPoint) const
{
    const Axes axes(*this);
    const float point[3] = {aPoint.x, aPoint.y, aPoint.z};
    return boxaxes::ContainsPoint<3>(axes.min, axes.max, point);
}

bool LBox3::Intersects(const LBox3& aBox) const
{
    const Axes axes(*this);
    const Axes other(aBox);
    return boxaxes::Intersects<3>(axes.min, axes.max, other.min, other.max);
}

bool LBox3::IntersectRay(const LVector3& aOrigin, const LVector3& aDelta, float& aFraction) const
{
    const Axes axes(*this);
    const float origin[3] = {aOrigin.x, aOrigin.y, aOrigin.z};
    const float delta[3] = {aDelta.x, aDelta.y, aDelta.z};
    return boxaxes::IntersectRay<3>(axes.min, axes.max, origin, delta, aFraction);
}

float LBox3::GetMaxExtent() const
{
    const Axes axes(*this);
    return boxaxes::GetMaxExtent<3>(axes.min, axes.max);
}

bool LBox3::Read(LIStream& aStream)
{
    // The corners in order; both are read even after a failure.
    bool ok = fMin.Read(aStream);
    ok = fMax.Read(aStream) && ok;
    return ok;
}

bool LBox3::Write(LIStream& aStream) const
{
    bool ok = fMin.Write(aStream);
    ok = fMax.Write(aStream) && ok;
    return ok;
}
