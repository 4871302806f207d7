#include "container/LUInt.h"

#include "container/LString.h"
#include "memory/LMemoryManager.h"

#include <cmath>

namespace {

unsigned int Truncate(double aValue)
{
    // Beyond the 64-bit range (and for NaN) there is no integer to keep.
    if (!(std::fabs(aValue) < 9223372036854775808.0))
        return 0;
    return static_cast<unsigned int>(static_cast<long long>(aValue));
}

} // namespace

LUInt::LUInt() : value(0) {}
LUInt::LUInt(bool aValue) : value(aValue ? 1u : 0u) {}
LUInt::LUInt(int aValue) : value(static_cast<unsigned int>(aValue)) {}
LUInt::LUInt(unsigned int aValue) : value(aValue) {}
LUInt::LUInt(float aValue) : value(Truncate(aValue)) {}
LUInt::LUInt(double aValue) : value(Truncate(aValue)) {}
LUInt::LUInt(const LUInt& aOther) : LBase(aOther), value(aOther.value) {}
LUInt::~LUInt() = default;

LUInt::LUInt(const LString& aText) : value(0)
{
    const char16_t* units = aText.GetChars();
    int length = aText.GetLength();
    int count = 0;
    while (count < length && units[count] >= u'0' && units[count] <= u'9')
        ++count;
    if (count == 0)
        return;

    char* text = LNEW char[count + 1];
    if (text == nullptr)
        return;
    for (int i = 0; i < count; ++i)
        text[i] = static_cast<char>(units[i] & 0xFF);
    text[count] = 0;
    // Modulo 2^32, as the 32-bit conversion wraps.
    unsigned int number = 0;
    for (int i = 0; i < count; ++i)
        number = number * 10u + static_cast<unsigned int>(text[i] - '0');
    delete[] text;
    value = number;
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
