// LBoolean: a boxed bool, and the engine's truth parser: true only for the
// text "true" in any letter case.
#pragma once

#include "object/LBase.h"
#include "stdlib/LISerializable.h"

class LString;

class LBoolean : public LBase, public LISerializable
{
public:
    LBoolean(const LString& aText);
    LBoolean(const LBoolean& aOther) = default;
    ~LBoolean() override;

    LBoolean& operator=(const LBoolean& aOther);

    // "[LBoolean <address>]"
    LString ToString() const override;

    // The value as 1 byte of the binary stream encoding.
    bool Read(LIStream& aStream) override;
    bool Write(LIStream& aStream) override;

    bool value;
};
