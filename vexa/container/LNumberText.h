// Shared steps of the integer parsers and conversions of LInt and LUInt.
#pragma once

// The value of aCount decimal digit units, modulo 2^32. The digits are
// narrowed into an 8-bit copy charged to the caller's source position.
unsigned int LDecimalDigitsValue(const char16_t* apUnits, int aCount, const char* apFile, int aLine);

// A float value truncated toward zero through a 64-bit integer, of which the
// low 32 bits are kept; NaN and values beyond the 64-bit range give 0.
unsigned int LTruncateToLow32(double aValue);

// The number of decimal digit units from aStart on.
int LCountDigits(const char16_t* apUnits, int aLength, int aStart);
