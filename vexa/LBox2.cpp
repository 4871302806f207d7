/*
 * Adapts the shared per-axis rules in boxaxes to a box stored as two vectors. Queries copy the
 * corners into an Axes value and hand its arrays to the two-coordinate template; AddPoint and
 * AddBox also store the changed arrays back. The shape constructors either order the corners
 * themselves or start from the empty box and grow it point by point. Reading and writing bypass
 * the arrays and pass the corners straight to the stream.
 */
#include "LBox2.h"

#include "LBoxAxes.h"
#include "LPolygon.h"
#include "LRectangle.h"
#include "stdlib/LIStream.h"

namespace {

struct Axes
{
    float min[2];
    float max[2];

    explicit Axes(const LBox2& aBox) : min{aBox.fMin.x, aBox.fMin.y}, max{aBox.fMax.x, aBox.fMax.y} {}

    void StoreInto(LBox2& aBox) const
    {
        aBox.fMin.Set(min[0], min[1]);
        aBox.fMax.Set(max[0], max[1]);
    }
};

} // namespace

// With x = 10 and width = -4, right is 6, so the box runs from 6 to 10. Without the sign tests it
// would be inverted and count as empty.
LBox2::LBox2(const LRectangle& aRectangle)
{
    const float right = aRectangle.x + aRectangle.width;
    const float bottom = aRectangle.y + aRectangle.height;
    fMin.Set(aRectangle.width >= 0.0f ? aRectangle.x : right, aRectangle.height >= 0.0f ? aRectangle.y : bottom);
    fMax.Set(aRectangle.width >= 0.0f ? right : aRectangle.x, aRectangle.height >= 0.0f ? bottom : aRectangle.y);
}

LBox2::LBox2(const LPolygon& aPolygon)
{
    // The empty corners must be set first, because AddPoint only widens the bounds it finds.
    SetEmpty();
    const LVector2* points = aPolygon.GetPointArray();
    for (int i = 0; i < aPolygon.GetNumPoints(); ++i)
        AddPoint(points[i]);
}

LBox2& LBox2::SetEmpty()
{
    fMin.Set(boxaxes::kEmptyMin, boxaxes::kEmptyMin);
    fMax.Set(boxaxes::kEmptyMax, boxaxes::kEmptyMax);
    return *this;
}

bool LBox2::IsEmpty() const
{
    const Axes axes(*this);
    return boxaxes::IsEmpty<2>(axes.min, axes.max);
}

LBox2& LBox2::AddPoint(const LVector2& aPoint)
{
    Axes axes(*this);
    const float point[2] = {aPoint.x, aPoint.y};
    boxaxes::AddPoint<2>(axes.min, axes.max, point);
    axes.StoreInto(*this);
    return *this;
}

// Adding an empty box changes nothing: its minimum of 1e37 lowers no ordinary minimum and its
// maximum raises no ordinary maximum.
LBox2& LBox2::AddBox(const LBox2& aBox)
{
    Axes axes(*this);
    const Axes other(aBox);
    boxaxes::AddBox<2>(axes.min, axes.max, other.min, other.max);
    axes.StoreInto(*this);
    return *this;
}

LVector2& LBox2::GetClosestPoint(const LVector2& aPoint, LVector2& aClosest) const
{
    const Axes axes(*this);
    const float point[2] = {aPoint.x, aPoint.y};
    float closest[2];
    boxaxes::GetClosestPoint<2>(axes.min, axes.max, point, closest);
    return aClosest.Set(closest[0], closest[1]);
}

bool LBox2::ContainsPoint(const LVector2& aPoint) const
{
    const Axes axes(*this);
    const float point[2] = {aPoint.x, aPoint.y};
    return boxaxes::ContainsPoint<2>(axes.min, axes.max, point);
}

// Spans 0..2 and 2..5 give a centre term of 5 and a size term of 5, so they pass on that axis.
bool LBox2::Intersects(const LBox2& aBox) const
{
    const Axes axes(*this);
    const Axes other(aBox);
    return boxaxes::Intersects<2>(axes.min, axes.max, other.min, other.max);
}

bool LBox2::IntersectRay(const LVector2& aOrigin, const LVector2& aDelta, float& aFraction) const
{
    const Axes axes(*this);
    const float origin[2] = {aOrigin.x, aOrigin.y};
    const float delta[2] = {aDelta.x, aDelta.y};
    return boxaxes::IntersectRay<2>(axes.min, axes.max, origin, delta, aFraction);
}

float LBox2::GetMaxExtent() const
{
    const Axes axes(*this);
    return boxaxes::GetMaxExtent<2>(axes.min, axes.max);
}

bool LBox2::Read(LIStream& aStream)
{
    // The corners in order; both are read even after a failure.
    bool ok = fMin.Read(aStream);
    // The read stands left of && so that short-circuiting cannot skip it.
    ok = fMax.Read(aStream) && ok;
    return ok;
}

bool LBox2::Write(LIStream& aStream) const
{
    bool ok = fMin.Write(aStream);
    ok = fMax.Write(aStream) && ok;
    return ok;
}
