// QZWholeNumber: the integer part of a number that a save or a data file
// gave, for use as an index or a count. A value no int can hold (NaN,
// infinities, 1e10) is refused instead of converted.
#pragma once

// False, leaving aOut alone, when the value is NaN or outside the int range.
inline bool QZWholeNumber(float aValue, int& aOut)
{
    if (!(aValue > -2147483648.0f && aValue < 2147483648.0f))
        return false;
    aOut = static_cast<int>(aValue);
    return true;
}
