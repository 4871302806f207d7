// LColor: the engine's colour value, four float channels a, r, g, b that are
// nominally in 0..1. Passed by value; converts from bytes and 32-bit ARGB
// words and back to an ARGB word for the graphics device.
//
// The float constructors and the binary operators clamp each channel to
// 0..1 (a NaN stays NaN); Set and the in-place operators store values as
// given, so a colour may hold channels outside 0..1.
#pragma once

class LIStream;
class LString;

class LColor
{
public:
    LColor();
    LColor(float aR, float aG, float aB);
    LColor(float aA, float aR, float aG, float aB);
    LColor(unsigned char aR, unsigned char aG, unsigned char aB);
    LColor(unsigned char aA, unsigned char aR, unsigned char aG, unsigned char aB);
    // a from bits 24..31, r 16..23, g 8..15, b 0..7, each byte / 255.
    LColor(unsigned int aARGB);
    LColor(const LColor& aOther);
    ~LColor();

    LColor& operator=(const LColor& aOther);
    void Set(float aA, float aR, float aG, float aB);

    // Each channel times 255, limited to 0..255 and truncated, packed as
    // a << 24 | r << 16 | g << 8 | b. A colour built from byte k gives k back.
    unsigned int ToARGB() const;
    // Raises every channel, alpha included, to aExponent; no clamping.
    LColor& Pow(float aExponent);

    // Record of 16 bytes: r, g, b, a as floats. Both perform all four
    // transfers and answer true only when all succeeded.
    bool Read(LIStream& aStream);
    bool Write(LIStream& aStream) const;

    // "[LColor <address> A:a R:r G:g B:b]", channels with six decimals.
    LString ToString() const;

    // Exact comparison; a NaN channel makes colours unequal.
    bool operator==(const LColor& aOther) const;
    bool operator!=(const LColor& aOther) const;

    LColor operator*(const LColor& aOther) const;
    LColor operator*(float aFactor) const;
    LColor& operator*=(const LColor& aOther);
    LColor& operator*=(float aFactor);
    LColor operator+(const LColor& aOther) const;
    LColor operator+(float aValue) const;
    LColor& operator+=(const LColor& aOther);
    LColor& operator+=(float aValue);

    float a;
    float r;
    float g;
    float b;
};
