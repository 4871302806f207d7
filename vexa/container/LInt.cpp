/*
 * Converts flags, floating-point numbers and decimal text to one signed 32-bit value, and passes
 * that value to the stream helpers for reading and writing.
 */
#include "container/LInt.h"

#include "container/LString.h"
#include "container/LNumberText.h"
#include "stdlib/LIStream.h"

namespace {

// Only the low 32 bits survive, so 4294967298.5 (2^32 + 2.5) gives 2.
int Truncate(double aValue)
{
    return static_cast<int>(LTruncateToLow32(aValue));
}

} // namespace

LInt::LInt() : value(0) {}
LInt::LInt(bool aValue) : value(aValue ? 1 : 0) {}
LInt::LInt(int aValue) : value(aValue) {}
LInt::LInt(float aValue) : value(Truncate(aValue)) {}
LInt::LInt(double aValue) : value(Truncate(aValue)) {}
LInt::LInt(const LInt& aOther) : LBase(aOther), LISerializable(aOther), value(aOther.value) {}
LInt::~LInt() = default;

LInt::LInt(const LString& aText) : value(0)
{
    const char16_t* units = aText.GetChars();
    int length = aText.GetLength();
    bool negative = length > 0 && units[0] == u'-';
    int start = negative ? 1 : 0;
    unsigned int number = LDecimalDigitsValue(units + start, LCountDigits(units, length, start), __FILE__, __LINE__);
    // Negating while unsigned avoids signed overflow: "-2147483648" yields the smallest int, and
    // "-12ab" yields -12 from the two digits behind the sign.
    value = static_cast<int>(negative ? 0u - number : number);
}

LInt& LInt::operator=(const LInt& aOther)
{
    value = aOther.value;
    return *this;
}

LString LInt::ToString() const
{
    return LString(u"[LInt <") + static_cast<const void*>(this) + u"> value:" + value + u"]";
}

bool LInt::Read(LIStream& aStream)
{
    return ReadInt(aStream, value);
}

bool LInt::Write(LIStream& aStream)
{
    return WriteInt(aStream, value);
}
