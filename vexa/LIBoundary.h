// LIBoundary: the engine's abstract 2-D area (hit areas, drop areas,
// walkable and obstacle areas). Carried as a second base beside LBase by its
// two shapes, LRectangle and LPolygon; IsPolygon tells them apart.
#pragma once

class LMatrix;
class LVector2;

class LIBoundary
{
public:
    LIBoundary() = default;
    LIBoundary(const LIBoundary&) = default;
    LIBoundary& operator=(const LIBoundary&) = default;
    // Virtual so that a clone can be deleted through this interface.
    virtual ~LIBoundary() = default;

    // A new copy of the concrete shape; the caller owns it.
    virtual LIBoundary* Clone() const = 0;
    virtual bool ContainsPoint(const LVector2& aPoint) const = 0;
    virtual bool IsPolygon() const = 0;
    // Moves the shape by a 4 x 4 matrix (points taken as (x, y, 0)).
    virtual void Transform(const LMatrix& aMatrix) = 0;
    virtual void Translate(const LVector2& aOffset) = 0;
};
