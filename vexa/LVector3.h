// LVector3: a 3-D point or direction of three single-precision floats. A
// plain value without base class or virtual table, so arrays of it are packed
// float triples (vertex data, file records).
#pragma once

#include <type_traits>

#include "LVector2.h"

class LString;
class LIStream;

class LVector3
{
public:
    float x;
    float y;
    float z;

    LVector3() : x(0.0f), y(0.0f), z(0.0f) {}
    LVector3(float aX, float aY, float aZ) : x(aX), y(aY), z(aZ) {}
    LVector3(int aX, int aY, int aZ)
        : x(static_cast<float>(aX)), y(static_cast<float>(aY)), z(static_cast<float>(aZ))
    {
    }
    LVector3(double aX, double aY, double aZ)
        : x(static_cast<float>(aX)), y(static_cast<float>(aY)), z(static_cast<float>(aZ))
    {
    }
    // Mixed number types, each converted to float as by the forms above.
    template <class X, class Y, class Z,
              class = std::enable_if_t<std::is_arithmetic<X>::value && std::is_arithmetic<Y>::value
                                       && std::is_arithmetic<Z>::value>>
    LVector3(X aX, Y aY, Z aZ) : x(static_cast<float>(aX)), y(static_cast<float>(aY)), z(static_cast<float>(aZ))
    {
    }
    // z = 0.
    LVector3(const LVector2& aVector) : x(aVector.x), y(aVector.y), z(0.0f) {}

    LVector3& Set(float aX, float aY, float aZ)
    {
        x = aX;
        y = aY;
        z = aZ;
        return *this;
    }
    LVector3& operator=(const LVector2& aVector) { return Set(aVector.x, aVector.y, 0.0f); }

    LVector3 operator+(const LVector3& aOther) const { return LVector3(x + aOther.x, y + aOther.y, z + aOther.z); }
    LVector3 operator-(const LVector3& aOther) const { return LVector3(x - aOther.x, y - aOther.y, z - aOther.z); }
    LVector3 operator+(float aValue) const { return LVector3(x + aValue, y + aValue, z + aValue); }
    LVector3 operator-(float aValue) const { return LVector3(x - aValue, y - aValue, z - aValue); }
    LVector3 operator*(float aScale) const { return LVector3(x * aScale, y * aScale, z * aScale); }
    LVector3& operator+=(const LVector3& aOther) { return Set(x + aOther.x, y + aOther.y, z + aOther.z); }
    LVector3& operator-=(const LVector3& aOther) { return Set(x - aOther.x, y - aOther.y, z - aOther.z); }
    LVector3& operator+=(float aValue) { return Set(x + aValue, y + aValue, z + aValue); }
    LVector3& operator-=(float aValue) { return Set(x - aValue, y - aValue, z - aValue); }
    LVector3& operator*=(float aScale) { return Set(x * aScale, y * aScale, z * aScale); }

    // Exact comparisons. The ordering operators hold only when every
    // component satisfies them, so they are not an ordering.
    bool operator==(const LVector3& aOther) const { return x == aOther.x && y == aOther.y && z == aOther.z; }
    bool operator!=(const LVector3& aOther) const { return !(*this == aOther); }
    bool operator<(const LVector3& aOther) const { return x < aOther.x && y < aOther.y && z < aOther.z; }
    bool operator<=(const LVector3& aOther) const { return x <= aOther.x && y <= aOther.y && z <= aOther.z; }
    bool operator>(const LVector3& aOther) const { return x > aOther.x && y > aOther.y && z > aOther.z; }
    bool operator>=(const LVector3& aOther) const { return x >= aOther.x && y >= aOther.y && z >= aOther.z; }

    // 0 x, 1 y, 2 z; any other index logs "Index out of bounds." and answers 0.
    float operator[](int aIndex) const;

    float LengthSquared() const { return x * x + y * y + z * z; }
    float Length() const;

    // Unit vector. A squared length within aTolerance of 0 logs the assertion
    // "Normalize failure." and gives (0, 1, 0); one within aTolerance of 1 is
    // returned as it is. The second form also writes the result to aResult.
    LVector3 Normalize(float aTolerance) const;
    LVector3& Normalize(LVector3& aResult, float aTolerance) const;
    // As Normalize, in place and without a log line.
    LVector3& NormalizeSelf(float aTolerance);

    // Every component within aTolerance of aOther's (inclusive).
    bool IsEqual(const LVector3& aOther, float aTolerance) const;
    // Each component pair both >= 0 or both < 0 (zero counts as non-negative
    // on both sides). The 3-D line range test depends on exactly this rule.
    bool IsSameDirection(const LVector3& aOther) const;

    // "x|y|z" with six decimals each, the vector form of property lists.
    LString ToValueString() const;

    // The three components as 4-byte floats; true only when all succeed.
    bool Read(LIStream& aStream);
    bool Write(LIStream& aStream) const;
};

LVector3 CrossProduct(const LVector3& aA, const LVector3& aB);
float DotProduct(const LVector3& aA, const LVector3& aB);
