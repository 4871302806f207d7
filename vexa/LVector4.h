// LVector4: four single-precision floats without base class or virtual
// table. Serves as a quaternion ((x, y, z) vector part, w scalar part, the
// identity rotation (0, 0, 0, 1)) and as a plane (a, b, c, d) = (x, y, z, w)
// of a·X + b·Y + c·Z + d = 0 with (a, b, c) a unit normal.
#pragma once

#include <type_traits>

#include "LVector2.h"
#include "LVector3.h"

class LString;
class LIStream;
class LLine3;

class LVector4
{
public:
    float x;
    float y;
    float z;
    float w;

    // Tag of the constructor that leaves the components unset, for plane
    // temporaries that are assigned right after.
    enum Uninitialized { kUninitialized };

    LVector4() : x(0.0f), y(0.0f), z(0.0f), w(0.0f) {}
    explicit LVector4(Uninitialized) {}
    LVector4(float aX, float aY, float aZ, float aW) : x(aX), y(aY), z(aZ), w(aW) {}
    LVector4(int aX, int aY, int aZ, int aW)
        : x(static_cast<float>(aX)), y(static_cast<float>(aY)), z(static_cast<float>(aZ)),
          w(static_cast<float>(aW))
    {
    }
    LVector4(double aX, double aY, double aZ, double aW)
        : x(static_cast<float>(aX)), y(static_cast<float>(aY)), z(static_cast<float>(aZ)),
          w(static_cast<float>(aW))
    {
    }
    // Mixed number types, each converted to float as by the forms above.
    template <class X, class Y, class Z, class W,
              class = std::enable_if_t<std::is_arithmetic<X>::value && std::is_arithmetic<Y>::value
                                       && std::is_arithmetic<Z>::value && std::is_arithmetic<W>::value>>
    LVector4(X aX, Y aY, Z aZ, W aW)
        : x(static_cast<float>(aX)), y(static_cast<float>(aY)), z(static_cast<float>(aZ)), w(static_cast<float>(aW))
    {
    }
    // z = w = 0.
    LVector4(const LVector2& aVector) : x(aVector.x), y(aVector.y), z(0.0f), w(0.0f) {}
    LVector4(const LVector3& aVector, float aW) : x(aVector.x), y(aVector.y), z(aVector.z), w(aW) {}

    LVector4& Set(float aX, float aY, float aZ, float aW)
    {
        x = aX;
        y = aY;
        z = aZ;
        w = aW;
        return *this;
    }
    LVector4& Set(const LVector3& aVector, float aW) { return Set(aVector.x, aVector.y, aVector.z, aW); }
    // w = 0, respectively z = w = 0.
    LVector4& operator=(const LVector3& aVector) { return Set(aVector.x, aVector.y, aVector.z, 0.0f); }
    LVector4& operator=(const LVector2& aVector) { return Set(aVector.x, aVector.y, 0.0f, 0.0f); }

    LVector4 operator+(const LVector4& aOther) const
    {
        return LVector4(x + aOther.x, y + aOther.y, z + aOther.z, w + aOther.w);
    }
    LVector4 operator-(const LVector4& aOther) const
    {
        return LVector4(x - aOther.x, y - aOther.y, z - aOther.z, w - aOther.w);
    }
    LVector4& operator+=(const LVector4& aOther) { return *this = *this + aOther; }
    LVector4& operator-=(const LVector4& aOther) { return *this = *this - aOther; }

    // Hamilton product this · q (the rotation q followed by this one when
    // applied to vectors as q' v q).
    LVector4 operator*(const LVector4& aQ) const
    {
        return LVector4(w * aQ.x + x * aQ.w + y * aQ.z - z * aQ.y,
                        w * aQ.y - x * aQ.z + y * aQ.w + z * aQ.x,
                        w * aQ.z + x * aQ.y - y * aQ.x + z * aQ.w,
                        w * aQ.w - x * aQ.x - y * aQ.y - z * aQ.z);
    }
    LVector4& operator*=(const LVector4& aQ) { return *this = *this * aQ; }

    // 0 x, 1 y, 2 z, 3 w; any other index logs "Index out of bounds." and answers 0.
    float operator[](int aIndex) const;

    // Unit length over all four components. A squared length within
    // aTolerance of 0 gives the identity rotation (0, 0, 0, 1); one within
    // aTolerance of 1 is left as it is.
    LVector4& NormalizeSelf(float aTolerance);

    // The plane through aPoint with the normal aNormal (normalized here; a
    // zero normal becomes (0, 1, 0)).
    LVector4& SetPlane(const LVector3& aPoint, const LVector3& aNormal);
    // The plane through three points, normal (p0 - p1) x (p2 - p1); collinear
    // points give the normal (0, 1, 0).
    LVector4& SetPlane(const LVector3& aP0, const LVector3& aP1, const LVector3& aP2);
    // Where aLine meets this plane. False when the line is parallel to it
    // (the hit untouched); otherwise aHit is the plane point and the answer
    // says whether it lies within the line's range.
    bool IntersectLine(const LLine3& aLine, LVector3& aHit) const;

    // "x|y|z|w" with six decimals each.
    LString ToValueString() const;
    // "[LVector4 <address> (x, y, z, w)]".
    LString ToString() const;

    // The four components x, y, z, w as 4-byte floats; true only when all
    // succeed. The two pairs behave alike.
    bool Read(LIStream& aStream);
    bool Write(LIStream& aStream) const;
    bool ReadQuaternion(LIStream& aStream);
    bool WriteQuaternion(LIStream& aStream) const;
};

float DotProduct(const LVector4& aA, const LVector4& aB);

// Where aLine meets the triangle p0, p1, p2. aHit receives the point on the
// triangle's plane whenever the line is not parallel to it, even when the
// answer is false.
bool IntersectTriangle(const LLine3& aLine, const LVector3& aP0, const LVector3& aP1, const LVector3& aP2,
                       LVector3& aHit);
