/*
 * Converts colours between bytes, packed words and float channels, and does channel arithmetic on
 * them. Construction goes through Clamp or FromByte, and ToARGB goes back through ToByte. The
 * binary operators build their result with the clamping constructor, while the in-place ones write
 * the channels directly, so the two forms can differ once a result leaves 0..1.
 */
#include "container/LColor.h"

#include "container/LString.h"
#include "stdlib/LIStream.h"

#include <cmath>

namespace {

// NaN compares false both ways and so passes through unchanged.
float Clamp(float aValue)
{
    if (aValue < 0.0f)
        return 0.0f;
    if (aValue > 1.0f)
        return 1.0f;
    return aValue;
}

float FromByte(unsigned int aByte)
{
    // The mask lets callers pass a shifted word without cutting out the byte themselves.
    return static_cast<float>(aByte & 0xFFu) / 255.0f;
}

// A channel's byte: out-of-range channels are limited rather than allowed to
// spill into the neighbouring channel's bits.
unsigned int ToByte(float aChannel)
{
    float product = aChannel * 255.0f;
    // Written as a negated test so that NaN also gives 0; converting NaN to an integer would be
    // undefined.
    if (!(product > 0.0f))
        return 0;
    if (product >= 255.0f)
        return 255;
    // Truncates: 0.5 gives 127.5 and so 127.
    return static_cast<unsigned int>(product);
}

} // namespace

// Alpha starts at 0 here, unlike the three-channel constructors, which make an opaque colour.
LColor::LColor() : a(0.0f), r(0.0f), g(0.0f), b(0.0f) {}

LColor::LColor(float aR, float aG, float aB) : a(1.0f), r(Clamp(aR)), g(Clamp(aG)), b(Clamp(aB)) {}

LColor::LColor(float aA, float aR, float aG, float aB)
    : a(Clamp(aA)), r(Clamp(aR)), g(Clamp(aG)), b(Clamp(aB))
{
}

LColor::LColor(unsigned char aR, unsigned char aG, unsigned char aB)
    : a(1.0f), r(FromByte(aR)), g(FromByte(aG)), b(FromByte(aB))
{
}

LColor::LColor(unsigned char aA, unsigned char aR, unsigned char aG, unsigned char aB)
    : a(FromByte(aA)), r(FromByte(aR)), g(FromByte(aG)), b(FromByte(aB))
{
}

// For example 0x80FF0040 gives a = 128/255, r = 1, g = 0 and b = 64/255.
LColor::LColor(unsigned int aARGB)
    : a(FromByte(aARGB >> 24)), r(FromByte(aARGB >> 16)), g(FromByte(aARGB >> 8)), b(FromByte(aARGB))
{
}

LColor::LColor(const LColor& aOther) = default;
LColor::~LColor() = default;
LColor& LColor::operator=(const LColor& aOther) = default;

void LColor::Set(float aA, float aR, float aG, float aB)
{
    a = aA;
    r = aR;
    g = aG;
    b = aB;
}

unsigned int LColor::ToARGB() const
{
    return ToByte(a) << 24 | ToByte(r) << 16 | ToByte(g) << 8 | ToByte(b);
}

LColor& LColor::Pow(float aExponent)
{
    // A negative channel with a fractional exponent becomes NaN, and a zero channel with a
    // negative exponent becomes infinite.
    a = std::pow(a, aExponent);
    r = std::pow(r, aExponent);
    g = std::pow(g, aExponent);
    b = std::pow(b, aExponent);
    return *this;
}

bool LColor::Read(LIStream& aStream)
{
    bool ok = ReadFloat(aStream, r);
    // The read stands before "&& ok" so that it still runs after an earlier failure. The order r,
    // g, b, a is the stored one and differs from the member order; Write must match it.
    ok = ReadFloat(aStream, g) && ok;
    ok = ReadFloat(aStream, b) && ok;
    ok = ReadFloat(aStream, a) && ok;
    return ok;
}

bool LColor::Write(LIStream& aStream) const
{
    bool ok = WriteFloat(aStream, r);
    ok = WriteFloat(aStream, g) && ok;
    ok = WriteFloat(aStream, b) && ok;
    ok = WriteFloat(aStream, a) && ok;
    return ok;
}

LString LColor::ToString() const
{
    return LString(u"[LColor <") + static_cast<const void*>(this) + u"> A:" + a + u" R:" + r + u" G:" + g +
           u" B:" + b + u"]";
}

bool LColor::operator==(const LColor& aOther) const
{
    return a == aOther.a && r == aOther.r && g == aOther.g && b == aOther.b;
}

bool LColor::operator!=(const LColor& aOther) const
{
    return !(*this == aOther);
}

LColor LColor::operator*(const LColor& aOther) const
{
    return LColor(a * aOther.a, r * aOther.r, g * aOther.g, b * aOther.b);
}

LColor LColor::operator*(float aFactor) const
{
    return LColor(a * aFactor, r * aFactor, g * aFactor, b * aFactor);
}

LColor& LColor::operator*=(const LColor& aOther)
{
    a *= aOther.a;
    r *= aOther.r;
    g *= aOther.g;
    b *= aOther.b;
    return *this;
}

LColor& LColor::operator*=(float aFactor)
{
    a *= aFactor;
    r *= aFactor;
    g *= aFactor;
    b *= aFactor;
    return *this;
}

LColor LColor::operator+(const LColor& aOther) const
{
    // With channels 0.8 and 0.5 this gives 1.0, while += stores about 1.3.
    return LColor(a + aOther.a, r + aOther.r, g + aOther.g, b + aOther.b);
}

LColor LColor::operator+(float aValue) const
{
    return LColor(a + aValue, r + aValue, g + aValue, b + aValue);
}

LColor& LColor::operator+=(const LColor& aOther)
{
    a += aOther.a;
    r += aOther.r;
    g += aOther.g;
    b += aOther.b;
    return *this;
}

LColor& LColor::operator+=(float aValue)
{
    a += aValue;
    r += aValue;
    g += aValue;
    b += aValue;
    return *this;
}
