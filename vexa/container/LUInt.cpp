/*
 * Each constructor reduces its argument to the 32 bits kept in value, which assignment copies and
 * ToString prints beside the object's address.
 */
#include "container/LUInt.h"

#include "container/LString.h"
#include "container/LNumberText.h"

LUInt::LUInt() : value(0) {}
LUInt::LUInt(bool aValue) : value(aValue ? 1u : 0u) {}
// Negative input wraps modulo 2^32, so -1 is kept as 4294967295.
LUInt::LUInt(int aValue) : value(static_cast<unsigned int>(aValue)) {}
LUInt::LUInt(unsigned int aValue) : value(aValue) {}
LUInt::LUInt(float aValue) : value(LTruncateToLow32(aValue)) {}
LUInt::LUInt(double aValue) : value(LTruncateToLow32(aValue)) {}
LUInt::LUInt(const LUInt& aOther) : LBase(aOther), value(aOther.value) {}
LUInt::~LUInt() = default;

LUInt::LUInt(const LString& aText) : value(0)
{
    const char16_t* units = aText.GetChars();
    // Counting the leading digits first bounds the parse: "42x7" has two, giving 42.
    value = LDecimalDigitsValue(units, LCountDigits(units, aText.GetLength(), 0), __FILE__, __LINE__);
}

LUInt& LUInt::operator=(const LUInt& aOther)
{
    value = aOther.value;
    return *this;
}

LString LUInt::ToString() const
{
    return LString(u"[LUInt <") + static_cast<const void*>(this) + u"> value:" + value + u"]";
}
