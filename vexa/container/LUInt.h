// LUInt: a boxed unsigned 32-bit integer, and the parser of unsigned numbers:
// digits only (no sign); the first other unit ends the number, which is taken
// modulo 2^32. Kept by the registry and the object managers as an LBase.
#pragma once

#include "object/LBase.h"

class LString;

class LUInt : public LBase
{
public:
    LUInt();
    LUInt(bool aValue);
    // The same 32 bits.
    LUInt(int aValue);
    LUInt(unsigned int aValue);
    // Truncated toward zero through a 64-bit integer whose low 32 bits are
    // kept; NaN and values beyond the 64-bit range give 0.
    LUInt(float aValue);
    LUInt(double aValue);
    LUInt(const LString& aText);
    LUInt(const LUInt& aOther);
    ~LUInt() override;

    LUInt& operator=(const LUInt& aOther);

    // "[LUInt <address> value:<value>]", the value printed as a signed int.
    LString ToString() const override;

    unsigned int value;
};
