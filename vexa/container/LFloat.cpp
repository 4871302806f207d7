/*
 * Boxes a float and parses one from text in two passes: the first measures the leading run of
 * number characters, the second copies that run to a narrow buffer for strtod. The sign is kept
 * apart and applied last.
 */
#include "container/LFloat.h"

#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LIStream.h"
#include "stdlib/LLog.h"

#include <cstdlib>

LFloat::LFloat() : value(0.0f) {}
LFloat::LFloat(bool aValue) : value(aValue ? 1.0f : 0.0f) {}
LFloat::LFloat(int aValue) : value(static_cast<float>(aValue)) {}
LFloat::LFloat(unsigned int aValue) : value(static_cast<float>(aValue)) {}
LFloat::LFloat(float aValue) : value(aValue) {}
LFloat::LFloat(double aValue) : value(static_cast<float>(aValue)) {}
LFloat::LFloat(const LFloat& aOther) : LBase(aOther), LISerializable(aOther), value(aOther.value) {}
LFloat::~LFloat() = default;

LFloat::LFloat(const LString& aText) : value(0.0f)
{
    const char16_t* units = aText.GetChars();
    int length = aText.GetLength();
    bool negative = false;
    int count = 0;
    for (int i = 0; i < length; ++i) {
        char16_t unit = units[i];
        if (unit == u'e' || unit == u'E')
            LASSERT_FAILURE(u"Exponential notation not supported!");
        if (unit == u'-' && i == 0)
            negative = true;
        else if ((unit >= u'0' && unit <= u'9') || unit == u'.')
            ++count;
        else
            break;
    }
    // Text such as "" or "-" has no digits or points and leaves the value at 0.
    if (count == 0)
        return;

    char* text = LNEW char[count + 1];
    if (text == nullptr)
        return;
    int start = negative ? 1 : 0;
    // The counted units are plain digits and points, so cutting them to one byte loses nothing.
    for (int i = 0; i < count; ++i)
        text[i] = static_cast<char>(units[start + i] & 0xFF);
    text[count] = 0;
    // strtod stops at a second point, so "1.2.3" gives 1.2 although all five characters were
    // counted.
    value = static_cast<float>(std::strtod(text, nullptr));
    if (negative)
        value = -value;
    delete[] text;
}

LFloat& LFloat::operator=(const LFloat& aOther)
{
    value = aOther.value;
    return *this;
}

LString LFloat::ToString() const
{
    return LString(u"[LFloat <") + static_cast<const void*>(this) + u"> value:" + value + u"]";
}

bool LFloat::Read(LIStream& aStream)
{
    return ReadFloat(aStream, value);
}

bool LFloat::Write(LIStream& aStream)
{
    return WriteFloat(aStream, value);
}
