#include "container/LInt.h"

#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LIStream.h"

#include <cmath>

namespace {

int Truncate(double aValue)
{
    // Beyond the 64-bit range (and for NaN) there is no integer to keep.
    if (!(std::fabs(aValue) < 9223372036854775808.0))
        return 0;
    return static_cast<int>(static_cast<unsigned int>(static_cast<long long>(aValue)));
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
    int count = 0;
    while (start + count < length && units[start + count] >= u'0' && units[start + count] <= u'9')
        ++count;
    if (count == 0)
        return;

    char* text = LNEW char[count + 1];
    if (text == nullptr)
        return;
    for (int i = 0; i < count; ++i)
        text[i] = static_cast<char>(units[start + i] & 0xFF);
    text[count] = 0;
    // Modulo 2^32, as the 32-bit conversion wraps.
    unsigned int number = 0;
    for (int i = 0; i < count; ++i)
        number = number * 10u + static_cast<unsigned int>(text[i] - '0');
    delete[] text;
    if (negative)
        number = 0u - number;
    value = static_cast<int>(number);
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
