/*
 * Implements a rectangle stored as a corner and a size, with its far edges worked out as x + width
 * and y + height whenever they are needed. Moving it, by Translate, the operators or Transform,
 * therefore changes the corner alone. The polygon constructor and GetUnion go the other way: they
 * gather extreme coordinates first and turn them back into a corner and a size through Set.
 */
#include "LRectangle.h"

#include "LMatrix.h"
#include "LPolygon.h"
#include "LVector3.h"
#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

LRectangle::LRectangle(const LPolygon& aPolygon) : x(0.0f), y(0.0f), width(0.0f), height(0.0f)
{
    const int count = aPolygon.GetNumPoints();
    if (count == 0)
        return;
    const LVector2* points = aPolygon.GetPointArray();
    LVector2 minimum = points[0];
    LVector2 maximum = points[0];
    for (int i = 0; i < count; ++i)
    {
        // Both bounds start at the first point, so minimum never exceeds maximum and one
        // coordinate can move at most one of them.
        if (points[i].x < minimum.x)
            minimum.x = points[i].x;
        else if (points[i].x > maximum.x)
            maximum.x = points[i].x;
        if (points[i].y < minimum.y)
            minimum.y = points[i].y;
        else if (points[i].y > maximum.y)
            maximum.y = points[i].y;
    }
    Set(minimum.x, minimum.y, maximum.x - minimum.x, maximum.y - minimum.y);
}

LRectangle& LRectangle::Set(float aX, float aY, float aWidth, float aHeight)
{
    x = aX;
    y = aY;
    width = aWidth;
    height = aHeight;
    return *this;
}

bool LRectangle::ContainsPoint(const LVector2& aPoint) const
{
    // Written as "not inside" tests so that an unordered (NaN) comparison
    // fails containment.
    if (!(aPoint.x >= x))
        return false;
    // With a negative width, x + width lies below x, so no coordinate can pass both this test and
    // the one before it.
    if (!(x + width >= aPoint.x))
        return false;
    if (!(aPoint.y >= y))
        return false;
    if (!(y + height >= aPoint.y))
        return false;
    return true;
}

bool LRectangle::ContainsRect(const LRectangle&) const
{
    LERROR(u"ContainsRect not yet implemented.");
    return false;
}

LRectangle LRectangle::GetIntersection(const LRectangle&) const
{
    Log(u"GetIntersection not yet implemented.");
    return LRectangle();
}

LRectangle& LRectangle::GetUnion(const LRectangle& aOther, LRectangle& aUnion)
{
    // Both edges of each rectangle are candidates, which is why the sign of a size does not
    // matter: x 0, width 10 joined with x 20, width -5 gives edges 0, 10, 20 and 15, hence x 0,
    // width 20. Copying them up front also lets aUnion be one of the two inputs.
    const float xs[4] = {x, x + width, aOther.x, aOther.x + aOther.width};
    const float ys[4] = {y, y + height, aOther.y, aOther.y + aOther.height};
    float minX = x;
    float maxX = x;
    float minY = y;
    float maxY = y;
    for (int i = 0; i < 4; ++i)
    {
        if (xs[i] < minX)
            minX = xs[i];
        else if (xs[i] > maxX)
            maxX = xs[i];
        if (ys[i] < minY)
            minY = ys[i];
        else if (ys[i] > maxY)
            maxY = ys[i];
    }
    aUnion.Set(minX, minY, maxX - minX, maxY - minY);
    return *this;
}

LRectangle& LRectangle::Union(const LRectangle& aOther)
{
    // GetUnion answers the object it is called on, not aUnion; here they are the same object, so
    // the caller gets the enlarged rectangle.
    return GetUnion(aOther, *this);
}

void LRectangle::Transform(const LMatrix& aMatrix)
{
    const LVector3 corner(x, y, 0.0f);
    LVector3 moved;
    // On failure the rectangle stays where it was, as the moved corner is only stored after this
    // check.
    if (!MatrixTransformCoord(&moved, &aMatrix, &corner))
        return;
    x = moved.x;
    y = moved.y;
}

void LRectangle::Translate(const LVector2& aOffset)
{
    x += aOffset.x;
    y += aOffset.y;
}

LRectangle& LRectangle::operator+=(const LVector2& aOffset)
{
    Translate(aOffset);
    return *this;
}

LRectangle LRectangle::operator+(const LVector2& aOffset) const
{
    return LRectangle(x + aOffset.x, y + aOffset.y, width, height);
}

LIBoundary* LRectangle::Clone() const
{
    return LNEW LRectangle(*this);
}

LString LRectangle::ToString() const
{
    return FormatDump("LRectangle", this);
}
