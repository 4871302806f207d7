// LRectangle: an axis-aligned rectangle x..x + width, y..y + height, used as
// a boundary and as a plain value for screen, clip and text rectangles. A
// negative width or height is kept as it is: such a rectangle contains no
// point, while the union and the 2-D box built from it accept either sign.
#pragma once

#include "LIBoundary.h"
#include "LVector2.h"
#include "object/LBase.h"

class LPolygon;

class LRectangle : public LBase, public LIBoundary
{
public:
    float x;
    float y;
    float width;
    float height;

    LRectangle() : x(0.0f), y(0.0f), width(0.0f), height(0.0f) {}
    LRectangle(float aWidth, float aHeight) : x(0.0f), y(0.0f), width(aWidth), height(aHeight) {}
    LRectangle(float aX, float aY, float aWidth, float aHeight) : x(aX), y(aY), width(aWidth), height(aHeight) {}
    // Bounding rectangle of the polygon's points; all zero for a polygon
    // without points.
    explicit LRectangle(const LPolygon& aPolygon);
    LRectangle(const LRectangle& aOther) = default;
    LRectangle& operator=(const LRectangle& aOther) = default;

    LRectangle& Set(float aX, float aY, float aWidth, float aHeight);

    // All four edges belong to the rectangle; a NaN coordinate is never
    // contained.
    bool ContainsPoint(const LVector2& aPoint) const override;
    // Not available: logs an error and answers false.
    bool ContainsRect(const LRectangle& aOther) const;
    // Not available: logs a note and answers the all-zero rectangle.
    LRectangle GetIntersection(const LRectangle& aOther) const;
    // aUnion becomes the smallest rectangle enclosing both; answers this one.
    LRectangle& GetUnion(const LRectangle& aOther, LRectangle& aUnion);
    LRectangle& Union(const LRectangle& aOther);

    // Moves the corner (x, y) by the matrix; width and height stay.
    void Transform(const LMatrix& aMatrix) override;
    void Translate(const LVector2& aOffset) override;
    LRectangle& operator+=(const LVector2& aOffset);
    LRectangle operator+(const LVector2& aOffset) const;

    LIBoundary* Clone() const override;
    bool IsPolygon() const override { return false; }

    // "[LRectangle <address>]".
    LString ToString() const override;
};
