// QZWholeNumber: the one way the game turns a number that a save or a data
// file gave (or one worked out from such numbers) into an int: a case, a
// count, an index, an id, a skill level, a position compared or used as an
// index. A value no int can hold (NaN, infinities, 1e10, -3e9) is refused
// instead of converted; callers treat a refused value as absent.
#pragma once

// The integer part (truncated toward zero). False, leaving aOut alone, when
// the value is NaN or its integer part lies outside the int range. Floats
// widen to double exactly, so one form serves both.
inline bool QZWholeNumber(double aValue, int& aOut)
{
    if (!(aValue > -2147483649.0 && aValue < 2147483648.0))
        return false;
    aOut = static_cast<int>(aValue);
    return true;
}
