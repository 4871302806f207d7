// LVector2: a 2-D point, direction or size of two single-precision floats.
// A plain value without base class or virtual table, so arrays of it are
// packed float pairs. Also carries the tolerant 2-D tests that the line,
// polygon and navigation code rely on.
#pragma once

#include <type_traits>

class LString;
class LLine2;
class LVector3;
class LIStream;

class LVector2
{
public:
    float x;
    float y;

    LVector2() : x(0.0f), y(0.0f) {}
    LVector2(float aX, float aY) : x(aX), y(aY) {}
    LVector2(int aX, int aY) : x(static_cast<float>(aX)), y(static_cast<float>(aY)) {}
    LVector2(double aX, double aY) : x(static_cast<float>(aX)), y(static_cast<float>(aY)) {}
    // Mixed number types, each converted to float as by the forms above.
    template <class X, class Y,
              class = std::enable_if_t<std::is_arithmetic<X>::value && std::is_arithmetic<Y>::value>>
    LVector2(X aX, Y aY) : x(static_cast<float>(aX)), y(static_cast<float>(aY))
    {
    }
    // The x and y of a 3-D vector (its z is dropped).
    explicit LVector2(const LVector3& aVector);

    LVector2& Set(float aX, float aY)
    {
        x = aX;
        y = aY;
        return *this;
    }

    LVector2 operator+(const LVector2& aOther) const { return LVector2(x + aOther.x, y + aOther.y); }
    LVector2 operator-(const LVector2& aOther) const { return LVector2(x - aOther.x, y - aOther.y); }
    LVector2 operator+(float aValue) const { return LVector2(x + aValue, y + aValue); }
    LVector2 operator-(float aValue) const { return LVector2(x - aValue, y - aValue); }
    LVector2 operator*(float aScale) const { return LVector2(x * aScale, y * aScale); }
    LVector2& operator+=(const LVector2& aOther)
    {
        x += aOther.x;
        y += aOther.y;
        return *this;
    }
    LVector2& operator-=(const LVector2& aOther)
    {
        x -= aOther.x;
        y -= aOther.y;
        return *this;
    }
    LVector2& operator*=(float aScale)
    {
        x *= aScale;
        y *= aScale;
        return *this;
    }

    // Exact comparisons. The ordering operators hold only when every
    // component satisfies them, so they are not an ordering.
    bool operator==(const LVector2& aOther) const { return x == aOther.x && y == aOther.y; }
    bool operator!=(const LVector2& aOther) const { return !(*this == aOther); }
    bool operator<(const LVector2& aOther) const { return x < aOther.x && y < aOther.y; }
    bool operator<=(const LVector2& aOther) const { return x <= aOther.x && y <= aOther.y; }
    bool operator>(const LVector2& aOther) const { return x > aOther.x && y > aOther.y; }
    bool operator>=(const LVector2& aOther) const { return x >= aOther.x && y >= aOther.y; }

    // 0 x, 1 y; any other index logs "Index out of bounds." and answers 0.
    float operator[](int aIndex) const;

    float LengthSquared() const { return x * x + y * y; }
    float Length() const;
    float DistanceSquared(const LVector2& aPoint) const { return (*this - aPoint).LengthSquared(); }
    float Distance(const LVector2& aPoint) const { return (*this - aPoint).Length(); }

    // Unit vector. A squared length within aTolerance of 0 gives (0, 1); one
    // within aTolerance of 1 is returned as it is.
    LVector2 Normalize(float aTolerance) const;
    LVector2& NormalizeSelf(float aTolerance);

    LVector2& Abs();
    LVector2 GetAbs() const;

    // Unsigned angle in radians between the two directions; 0 when either
    // has (near-)zero length.
    float AngleTo(const LVector2& aOther) const;
    // Angle in radians at this corner of the triangle (this, a, b); 0 when a
    // side meeting at this corner has zero length.
    float AngleAt(const LVector2& aA, const LVector2& aB) const;
    // True when each component of aOther lies on the same side of zero as
    // this one's; a zero component here accepts anything.
    bool IsSameDirection(const LVector2& aOther) const;

    // Rotates in place by aAngle radians (counter-clockwise with y up).
    LVector2& Rotate(float aAngle);
    // Quarter turns in place: (x, y) becomes (-y, x), respectively (y, -x).
    LVector2& RotateLeft();
    LVector2& RotateRight();

    // 1 or -1 by the side of the line a -> b on which this point lies; 0 when
    // exactly on it. Agrees with LLine2::SideOfPoint.
    int SideOfLine(const LVector2& aA, const LVector2& aB) const;
    int SideOfLine(const LLine2& aLine) const;
    // (y - p.y) / (x - p.x); an x difference of exactly 0 divides by 0.000027.
    float SlopeTo(const LVector2& aPoint) const;

    // Both components as 4-byte floats; true only when both transfers succeed.
    bool Read(LIStream& aStream);
    bool Write(LIStream& aStream) const;

    // "[LVector2 <address> (x, y)]".
    LString ToString() const;
};
