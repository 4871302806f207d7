// LFloat: a boxed float, and the engine's decimal number parser. The parser
// is narrow: an optional '-' first, then digits and '.', nothing else (no
// blanks, no '+', no exponent); the first other unit ends the number.
#pragma once

#include "object/LBase.h"
#include "stdlib/LISerializable.h"

class LString;

class LFloat : public LBase, public LISerializable
{
public:
    LFloat();
    LFloat(bool aValue);
    LFloat(int aValue);
    LFloat(unsigned int aValue);
    LFloat(float aValue);
    LFloat(double aValue);
    // An 'e' or 'E' met before the number ends logs the assertion
    // "Exponential notation not supported!"; the part before it still counts.
    LFloat(const LString& aText);
    LFloat(const LFloat& aOther);
    ~LFloat() override;

    LFloat& operator=(const LFloat& aOther);

    // "[LFloat <address> value:<value with six decimals>]"
    LString ToString() const override;

    // The value as 4 bytes of the binary stream encoding.
    bool Read(LIStream& aStream) override;
    bool Write(LIStream& aStream) override;

    float value;
};
