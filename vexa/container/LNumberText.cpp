/*
 * Turns digit runs and floating values into 32-bit unsigned numbers that wrap rather than
 * saturate; the digit conversion expects units already known to be digits, such as a run measured
 * by LCountDigits.
 */
#include "container/LNumberText.h"

#include "memory/LMemoryManager.h"

#include <cmath>

unsigned int LDecimalDigitsValue(const char16_t* apUnits, int aCount, const char* apFile, int aLine)
{
    if (aCount <= 0)
        return 0;
    char* text = new (apFile, aLine) char[aCount + 1];
    if (text == nullptr)
        return 0;
    for (int i = 0; i < aCount; ++i)
        text[i] = static_cast<char>(apUnits[i] & 0xFF);
    text[aCount] = 0;
    // Modulo 2^32, as the 32-bit conversion wraps.
    unsigned int number = 0;
    // For example, "4294967297" gives 1.
    for (int i = 0; i < aCount; ++i)
        number = number * 10u + static_cast<unsigned int>(text[i] - '0');
    delete[] text;
    return number;
}

unsigned int LTruncateToLow32(double aValue)
{
    // Negated so that NaN, which fails the less-than test, also returns 0; from 2^63 up the cast
    // would be undefined.
    if (!(std::fabs(aValue) < 9223372036854775808.0))
        return 0;
    // -1.5 becomes -1, then 4294967295.
    return static_cast<unsigned int>(static_cast<long long>(aValue));
}

int LCountDigits(const char16_t* apUnits, int aLength, int aStart)
{
    int count = 0;
    while (aStart + count < aLength && apUnits[aStart + count] >= u'0' && apUnits[aStart + count] <= u'9')
        ++count;
    return count;
}
