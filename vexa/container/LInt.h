// LInt: a boxed signed 32-bit integer, and the engine's integer parser: an
// optional '-' first, then digits; the first other unit ends the number,
// which is taken modulo 2^32 without an overflow check.
#pragma once

#include "object/LBase.h"
#include "stdlib/LISerializable.h"

class LString;

class LInt : public LBase, public LISerializable
{
public:
    LInt();
    LInt(bool aValue);
    LInt(int aValue);
    // Truncated toward zero through a 64-bit integer whose low 32 bits are
    // kept; NaN and values beyond the 64-bit range give 0.
    LInt(float aValue);
    LInt(double aValue);
    LInt(const LString& aText);
    LInt(const LInt& aOther);
    ~LInt() override;

    LInt& operator=(const LInt& aOther);

    // "[LInt <address> value:<signed decimal>]"
    LString ToString() const override;

    // The value as 4 bytes of the binary stream encoding.
    bool Read(LIStream& aStream) override;
    bool Write(LIStream& aStream) override;

    int value;
};
