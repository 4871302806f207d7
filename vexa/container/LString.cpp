/*
 * Implements a zero-terminated string of 16-bit units with a counted length. The units are absent
 * (a null pointer, read as empty text), in a heap buffer the string releases, or right behind the
 * object in its own block, which a negative fCapacity marks. Writers that need more room fill a
 * new buffer first and then hand it to Adopt, which drops the old one, so a failed allocation
 * leaves the old text standing. Plain text is measured to its first zero unit, while SetUnits and
 * AppendUnits copy by count and carry zero units across.
 */
#include "container/LString.h"

#include "container/LVectorString.h"
#include "memory/LArena.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

#include <climits>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

const char16_t kEmpty[1] = {0};

int UnitLength(const char16_t* apChars)
{
    int n = 0;
    while (apChars[n] != 0)
        ++n;
    return n;
}

// The byte is sign-extended: 0x41 becomes 0x0041, but 0xE9 becomes 0xFFE9. ToAnsi keeps only the
// low byte and so gives 0xE9 back.
char16_t Widen(char aByte)
{
    return static_cast<char16_t>(static_cast<signed char>(aByte));
}

char16_t LowerUnit(char16_t aUnit)
{
    return (aUnit >= u'A' && aUnit <= u'Z') ? static_cast<char16_t>(aUnit + 32) : aUnit;
}

bool IsBlank(char16_t aUnit)
{
    return aUnit == 9 || aUnit == 10 || aUnit == 13 || aUnit == 32;
}

// Index of the first occurrence of aFind (aFindLength units) in aText at or
// after aStart, or -1: each candidate is found by its first unit.
int Search(const char16_t* apText, int aTextLength, const char16_t* apFind, int aFindLength, int aStart)
{
    if (aFindLength == 0)
        return aStart <= aTextLength ? aStart : -1;
    const char16_t first = apFind[0];
    const int last = aTextLength - aFindLength;
    if (aFindLength == 1) {
        for (int i = aStart; i <= last; ++i)
            if (apText[i] == first)
                return i;
        return -1;
    }
    // The first and the last unit rule out most places before the units
    // between them are compared (words that begin alike are common).
    const int end = aFindLength - 1;
    const char16_t lastUnit = apFind[end];
    for (int i = aStart; i <= last; ++i) {
        if (apText[i] != first || apText[i + end] != lastUnit)
            continue;
        // Both ends already match here, so only units 1 to end - 1 remain; a two-unit text has
        // none and matches at once.
        int k = 1;
        while (k < end && apText[i + k] == apFind[k])
            ++k;
        if (k >= end)
            return i;
    }
    return -1;
}

// A new[] copy of an 8-bit text widened, with its length.
char16_t* WidenCopy(const char* apChars, int* opLength)
{
    int n = static_cast<int>(std::strlen(apChars));
    char16_t* units = LNEW char16_t[n + 1];
    if (units == nullptr)
        return nullptr;
    for (int i = 0; i < n; ++i)
        units[i] = Widen(apChars[i]);
    units[n] = 0;
    *opLength = n;
    return units;
}

} // namespace

LString::LString() : fpChars(nullptr), fLength(0), fCapacity(0) {}

LString::LString(const char* apChars) : fpChars(nullptr), fLength(0), fCapacity(0)
{
    if (apChars == nullptr) {
        LERROR(u" apChars == NULL.");
        return;
    }
    int n = 0;
    char16_t* units = WidenCopy(apChars, &n);
    if (units != nullptr)
        Adopt(units, n, n);
}

LString::LString(const char16_t* apChars) : fpChars(nullptr), fLength(0), fCapacity(0)
{
    Assign(apChars);
}

LString::LString(const LString& aOther) : LBase(aOther), fpChars(nullptr), fLength(0), fCapacity(0)
{
    // The copy ends at the source's first zero unit and gets a heap buffer of its own, even when
    // the source keeps its units in its block. A source without a buffer gives a copy without one.
    if (aOther.fpChars != nullptr)
        SetUnits(aOther.fpChars, UnitLength(aOther.fpChars));
}

LString::LString(const char16_t* apChars, int aLength) : fpChars(nullptr), fLength(0), fCapacity(0)
{
    SetUnits(apChars, aLength < 0 ? 0 : aLength);
}

LString::~LString()
{
    // With a negative fCapacity the units are part of the object's block and go with it; delete[]
    // would be given an address inside that block.
    if (fCapacity >= 0)
        delete[] fpChars;
    fpChars = nullptr;
    fLength = 0;
}

namespace {

// A string object with room for aLength units and a terminator right
// behind it in the same block; the units are left for the caller to fill.
LString* NewBlockString(int aLength, char16_t** oppUnits, LArena* apArena)
{
    const std::size_t bytes = sizeof(LString) + sizeof(char16_t) * (static_cast<std::size_t>(aLength) + 1);
    void* block = apArena != nullptr ? LArena::Allocate(apArena, bytes) : ::operator new(bytes, __FILE__, __LINE__);
    if (block == nullptr)
        return nullptr;
    *oppUnits = reinterpret_cast<char16_t*>(static_cast<char*>(block) + sizeof(LString));
    return new (block) LString();
}

} // namespace

// Builds object and text in one allocation, from the arena if one is given, otherwise from the
// heap. Null means the allocation failed.
LString* LString::NewCopy(const char16_t* apChars, int aLength, LArena* apArena)
{
    if (aLength < 0)
        aLength = 0;
    char16_t* units = nullptr;
    LString* text = NewBlockString(aLength, &units, apArena);
    if (text == nullptr)
        return nullptr;
    if (aLength > 0)
        std::memcpy(units, apChars, sizeof(char16_t) * aLength);
    units[aLength] = 0;
    text->fpChars = units;
    text->fLength = aLength;
    // The complement keeps the size and marks the units as not separately allocated: 5 is stored
    // as -6 and 0 as -1, where plain negation would leave 0 looking like a heap buffer.
    text->fCapacity = ~aLength;
    return text;
}

LString* LString::NewWidened(const char* apBytes, int aLength, LArena* apArena)
{
    if (aLength < 0)
        aLength = 0;
    char16_t* units = nullptr;
    LString* text = NewBlockString(aLength, &units, apArena);
    if (text == nullptr)
        return nullptr;
    for (int i = 0; i < aLength; ++i)
        units[i] = Widen(apBytes[i]);
    units[aLength] = 0;
    text->fpChars = units;
    text->fLength = aLength;
    text->fCapacity = ~aLength;
    return text;
}

// Takes over apChars, which must come from new[] with room for aCapacity + 1 units. The old buffer
// is deleted here, so callers must already have copied what they need from it. Constructors set
// the members to null and 0 before they get here, which makes that delete harmless.
void LString::Adopt(char16_t* apChars, int aLength, int aCapacity)
{
    if (fCapacity >= 0)
        delete[] fpChars;
    else
        // The text leaves the string's own block for a buffer the string
        // must release: a structure kept in an arena now needs its walk.
        LArena::TouchBlockOf(this);
    fpChars = apChars;
    fLength = aLength;
    fCapacity = aCapacity;
}

void LString::SetUnits(const char16_t* apChars, int aLength)
{
    // The pointer test matters for length 0: a string without a buffer would seem to have room
    // enough, and the terminator would be written through null.
    if (fpChars != nullptr && aLength <= Capacity()) {
        // apChars may point into this same buffer, as when a string is assigned its own tail, so
        // the ranges can overlap.
        std::memmove(fpChars, apChars, sizeof(char16_t) * aLength);
        fpChars[aLength] = 0;
        fLength = aLength;
        return;
    }
    char16_t* units = LNEW char16_t[aLength + 1];
    if (units == nullptr)
        return;
    if (aLength > 0)
        std::memcpy(units, apChars, sizeof(char16_t) * aLength);
    units[aLength] = 0;
    Adopt(units, aLength, aLength);
}

const char16_t* LString::GetChars() const
{
    return fpChars != nullptr ? fpChars : kEmpty;
}

char16_t LString::GetAt(int aIndex) const
{
    if (aIndex < 0 || aIndex >= fLength) {
        LERROR(u"Index out of bounds.");
        return 0;
    }
    return fpChars[aIndex];
}

// Hands out a new array that the caller must release. *oppChars must be null on entry and is left
// as it was on failure.
bool LString::ToAnsi(char** oppChars) const
{
    if (oppChars == nullptr || *oppChars != nullptr) {
        LERROR(u"Invalid argument.");
        return false;
    }
    char* bytes = LNEW char[fLength + 1];
    if (bytes == nullptr)
        return false;
    for (int i = 0; i < fLength; ++i)
        bytes[i] = static_cast<char>(fpChars[i] & 0xFF);
    bytes[fLength] = 0;
    *oppChars = bytes;
    return true;
}

LString LString::ToString() const
{
    return LString(*this);
}

LString& LString::Assign(const char16_t* apChars)
{
    if (apChars == nullptr) {
        LERROR(u"apChars == NULL.");
        return *this;
    }
    if (apChars == fpChars)
        return *this;
    SetUnits(apChars, UnitLength(apChars));
    return *this;
}

LString& LString::Assign(const LString& aOther)
{
    // Without this test a string that has no buffer would be assigned kEmpty and allocate one.
    if (&aOther == this)
        return *this;
    return Assign(aOther.GetChars());
}

LString& LString::operator=(const LString& aOther)
{
    return Assign(aOther);
}

void LString::Clear()
{
    // A string without buffer keeps none; one with a buffer keeps it, empty.
    if (fpChars == nullptr)
        return;
    fpChars[0] = 0;
    fLength = 0;
}

LString& LString::AppendUnits(const char16_t* apChars, int aLength)
{
    if (aLength <= 0) {
        if (fpChars == nullptr)
            SetUnits(apChars, 0);
        return *this;
    }
    const int length = fLength + aLength;
    if (fpChars != nullptr && length <= Capacity()) {
        // apChars may be this buffer's own text; it ends before fLength.
        std::memmove(fpChars + fLength, apChars, sizeof(char16_t) * aLength);
        fpChars[length] = 0;
        fLength = length;
        return *this;
    }
    // Growth doubles, so repeated appends copy each unit a constant number
    // of times on average.
    int capacity = Capacity() * 2 > length ? Capacity() * 2 : length;
    // One unit onto an empty string asks for 1 and gets 8; one onto a full 10 gets 20; 30 onto a
    // full 10 get exactly 40.
    if (capacity < 8)
        capacity = 8;
    char16_t* units = LNEW char16_t[capacity + 1];
    if (units == nullptr)
        return *this;
    if (fLength > 0)
        std::memcpy(units, fpChars, sizeof(char16_t) * fLength);
    std::memcpy(units + fLength, apChars, sizeof(char16_t) * aLength);
    units[length] = 0;
    Adopt(units, length, capacity);
    return *this;
}

LString& LString::Append(const char* apChars)
{
    if (apChars == nullptr) {
        LERROR(u" apChars == NULL.");
        return *this;
    }
    LString widened(apChars);
    return AppendUnits(widened.GetChars(), widened.fLength);
}

LString& LString::Append(const char16_t* apChars)
{
    if (apChars == nullptr) {
        LERROR(u"apChars == NULL.");
        return *this;
    }
    // The text may be this string's own buffer, which AppendUnits releases
    // only after copying.
    return AppendUnits(apChars, UnitLength(apChars));
}

LString& LString::Append(const LString& aOther)
{
    // The count goes along, so zero units inside aOther are appended too. Appending a string to
    // itself works, "ab" becoming "abab", because address and length are taken before anything is
    // written.
    return AppendUnits(aOther.GetChars(), aOther.fLength);
}

LString& LString::Prepend(const char* apChars)
{
    if (apChars == nullptr) {
        LERROR(u"apChars == NULL.");
        return *this;
    }
    LString widened(apChars);
    return Prepend(widened);
}

LString& LString::Prepend(const char16_t* apChars)
{
    if (apChars == nullptr) {
        LERROR(u"apChars == NULL.");
        return *this;
    }
    int n = UnitLength(apChars);
    // Each call allocates the exact new length, even when there is spare capacity. The old buffer
    // is read until Adopt, so apChars may be this string's own text.
    char16_t* units = LNEW char16_t[fLength + n + 1];
    if (units == nullptr)
        return *this;
    std::memcpy(units, apChars, sizeof(char16_t) * n);
    if (fLength > 0)
        std::memcpy(units + n, fpChars, sizeof(char16_t) * fLength);
    units[n + fLength] = 0;
    Adopt(units, n + fLength, n + fLength);
    return *this;
}

LString& LString::Prepend(const LString& aOther)
{
    return Prepend(aOther.GetChars());
}

LString& LString::AppendNumber(const char* apText)
{
    char16_t units[64];
    int n = 0;
    // The longest float text fits in 63 units: near -3.4e38, %f prints a sign, 39 digits, the
    // point and 6 decimals, 47 characters in all.
    for (; apText[n] != 0 && n < 63; ++n)
        units[n] = Widen(apText[n]);
    return AppendUnits(units, n);
}

LString& LString::operator+=(const char* apChars)
{
    return apChars == nullptr ? *this : Append(apChars);
}

LString& LString::operator+=(const char16_t* apChars)
{
    return apChars == nullptr ? *this : Append(apChars);
}

LString& LString::operator+=(const LString& aOther)
{
    return Append(aOther);
}

LString& LString::operator+=(const LBase& aObject)
{
    return Append(aObject.ToString());
}

LString& LString::operator+=(int aValue)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%d", aValue);
    return AppendNumber(text);
}

LString& LString::operator+=(short aValue)
{
    return *this += static_cast<int>(aValue);
}

LString& LString::operator+=(unsigned int aValue)
{
    // The same 32 bits as a signed int: values above 2^31 - 1 read negative.
    return *this += static_cast<int>(aValue);
}

LString& LString::operator+=(unsigned long aValue)
{
    return *this += static_cast<unsigned int>(aValue);
}

LString& LString::operator+=(unsigned char aValue)
{
    return *this += static_cast<int>(aValue);
}

LString& LString::operator+=(bool aValue)
{
    return Append(aValue ? u"true" : u"false");
}

LString& LString::operator+=(float aValue)
{
    char text[64];
    // %f gives six decimals: 0.5 appends "0.500000", and a tiny value such as 1e-7 loses all its
    // digits.
    std::snprintf(text, sizeof(text), "%f", static_cast<double>(aValue));
    return AppendNumber(text);
}

LString& LString::operator+=(const void* apAddress)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%llx",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(apAddress)));
    return AppendNumber(text);
}

LString LString::operator+(const char* apChars) const
{
    LString result(*this);
    result.Append(apChars);
    return result;
}

LString LString::operator+(const char16_t* apChars) const
{
    LString result(*this);
    result.Append(apChars);
    return result;
}

// Copies the string and lets the += overload of the same type convert the value, so both operators
// format a value alike. The copy stops at this string's first zero unit.
#define LSTRING_PLUS(Type)                       \
    LString LString::operator+(Type aValue) const \
    {                                            \
        LString result(*this);                   \
        result += aValue;                        \
        return result;                           \
    }

LSTRING_PLUS(const LString&)
LSTRING_PLUS(const LBase&)
LSTRING_PLUS(int)
LSTRING_PLUS(short)
LSTRING_PLUS(unsigned int)
LSTRING_PLUS(unsigned long)
LSTRING_PLUS(unsigned char)
LSTRING_PLUS(bool)
LSTRING_PLUS(float)
LSTRING_PLUS(const void*)

#undef LSTRING_PLUS

bool LString::Equals(const char16_t* apChars, bool aIgnoreCase) const
{
    if (aIgnoreCase)
        return EqualsIgnoreCase(apChars);
    const char16_t* other = apChars != nullptr ? apChars : kEmpty;
    // Equal when the text has no zero unit among this string's units and
    // ends right after them.
    const char16_t* mine = GetChars();
    for (int i = 0; i < fLength; ++i) {
        // Testing for zero at each step stops the loop at the end of a shorter text, before
        // anything behind its terminator is read.
        if (other[i] != mine[i] || other[i] == 0)
            return false;
    }
    return other[fLength] == 0;
}

bool LString::Equals(const LString& aOther, bool aIgnoreCase) const
{
    return EqualsUnits(aOther.GetChars(), aOther.fLength, aIgnoreCase);
}

bool LString::EqualsUnits(const char16_t* apUnits, int aLength, bool aIgnoreCase) const
{
    // The other units count up to their first zero, as a text does; their
    // length rules most pairs out before any unit is read.
    if (aLength < fLength)
        return false;
    // A larger count still matches when the units end early: "ab" equals the four units a, b, 0,
    // c. Index fLength may be read because aLength is greater.
    if (aLength > fLength && apUnits[fLength] != 0)
        return false;
    const char16_t* mine = GetChars();
    for (int i = 0; i < fLength; ++i) {
        char16_t unit = apUnits[i];
        if (unit == 0)
            return false;
        if (aIgnoreCase ? LowerUnit(mine[i]) != LowerUnit(unit) : mine[i] != unit)
            return false;
    }
    return true;
}

bool LString::EqualsIgnoreCase(const char16_t* apChars) const
{
    const char16_t* other = apChars != nullptr ? apChars : kEmpty;
    const char16_t* mine = GetChars();
    for (int i = 0; i < fLength; ++i) {
        if (other[i] == 0 || LowerUnit(mine[i]) != LowerUnit(other[i]))
            return false;
    }
    return other[fLength] == 0;
}

bool LString::EqualsIgnoreCase(const LString& aOther) const
{
    return Equals(aOther, true);
}

bool LString::operator==(const LString& aOther) const
{
    return Equals(aOther, false);
}

bool LString::operator!=(const LString& aOther) const
{
    return !(*this == aOther);
}

int LString::Find(const char16_t* apChars, int aStart) const
{
    // The start must lie inside the text, so an empty string finds nothing, not even an empty
    // apChars, and fpChars cannot be null in the search.
    if (apChars == nullptr || aStart < 0 || aStart >= fLength)
        return -1;
    return Search(fpChars, fLength, apChars, UnitLength(apChars), aStart);
}

int LString::Find(const LString& aOther, int aStart) const
{
    return Find(aOther.GetChars(), aStart);
}

int LString::FindLast(const char16_t* apChars) const
{
    if (apChars == nullptr)
        return -1;
    int n = UnitLength(apChars);
    // Starts at the last place where n units fit; a longer apChars makes that negative and gives
    // -1. An empty apChars matches at once, at fLength.
    for (int i = fLength - n; i >= 0; --i) {
        if (std::memcmp(GetChars() + i, apChars, sizeof(char16_t) * n) == 0)
            return i;
    }
    return -1;
}

int LString::FindLast(const LString& aOther) const
{
    return FindLast(aOther.GetChars());
}

bool LString::MatchPair(const LString& aOpen, const LString& aClose, int aStart, LString& aResult) const
{
    int p = aStart + 1;
    for (;;) {
        int open = Find(aOpen, p);
        int close = Find(aClose, p);
        if (close < 0) {
            LERROR(u"MatchPair failure. Syntax error.");
            return false;
        }
        if (open < 0 || close < open) {
            // For "(ab)" with aStart 0 the closing mark is at 3, and Substring(1, 2, 0) gives "ab"
            // without the marks.
            aResult = Substring(aStart + 1, close - (aStart + 1), 0);
            return true;
        }
        p = close + 1;
    }
}

LString LString::Substring(int aStart, int aCount, int aOffset) const
{
    // Bounds in 64 bits: a count or offset near the int range must not wrap
    // round into the text.
    const long long b = static_cast<long long>(aStart) + aOffset;
    const long long e = b + aCount;
    LString result;
    // A range that leaves the text gives an empty result, not a shortened one. In "hello", start
    // 1, count 3 and offset 1 give b = 2, e = 5 and "llo"; count 4 gives e = 6 and nothing.
    if (b >= 0 && b < fLength && e >= 0 && e <= fLength && aCount >= 0)
        result.SetUnits(fpChars + b, aCount);
    return result;
}

LString LString::ToUpper() const
{
    LString result(*this);
    for (int i = 0; i < result.fLength; ++i) {
        char16_t c = result.fpChars[i];
        if (c >= u'a' && c <= u'z')
            result.fpChars[i] = static_cast<char16_t>(c - 32);
    }
    return result;
}

LString LString::ToLower() const
{
    LString result(*this);
    for (int i = 0; i < result.fLength; ++i)
        result.fpChars[i] = LowerUnit(result.fpChars[i]);
    return result;
}

LString& LString::TrimLeft()
{
    int n = 0;
    while (n < fLength && IsBlank(fpChars[n]))
        ++n;
    if (n > 0) {
        // The text slides to the front because fpChars must keep the address the buffer was
        // allocated at.
        std::memmove(fpChars, fpChars + n, sizeof(char16_t) * (fLength - n));
        fLength -= n;
        fpChars[fLength] = 0;
    }
    return *this;
}

LString& LString::TrimRight()
{
    int n = 0;
    while (n < fLength && IsBlank(fpChars[fLength - 1 - n]))
        ++n;
    if (n > 0) {
        fLength -= n;
        fpChars[fLength] = 0;
    }
    return *this;
}

LString& LString::Replace(const LString& aFind, const LString& aWith, bool aAll)
{
    // The equality test also keeps the in-place loop below from running for ever: it searches
    // again from the place just written and would find the same text there.
    if (fLength == 0 || aFind.fLength == 0 || aFind == aWith)
        return *this;

    if (aFind.fLength == aWith.fLength) {
        // In place; with aAll the next search starts at the occurrence just
        // written, so a later match may overlap the replacement.
        int at = Search(fpChars, fLength, aFind.fpChars, aFind.fLength, 0);
        while (at >= 0) {
            std::memcpy(fpChars + at, aWith.fpChars, sizeof(char16_t) * aWith.fLength);
            if (!aAll)
                break;
            at = Search(fpChars, fLength, aFind.fpChars, aFind.fLength, at);
        }
        return *this;
    }

    // One pass: the new text grows in one buffer, doubling when a piece
    // does not fit (a shorter replacement never needs more than the old
    // length).
    int at = Search(fpChars, fLength, aFind.fpChars, aFind.fLength, 0);
    if (at < 0)
        return *this;
    const int growth = aWith.fLength - aFind.fLength;
    // Starts with room for the growth of four replacements: "a,b,c" with "," turned into ", "
    // begins at 5 + 4 * 1 = 9 and needs 7.
    long long capacity = growth <= 0 ? fLength : fLength + 4LL * growth;
    char16_t* units = nullptr;
    long long written = 0;
    int position = 0;
    // Appends aCount units to the new text; false means no buffer could be had. The first call
    // allocates even for 0 units, so that the terminator has a place when the whole text is
    // replaced by nothing.
    auto put = [&](const char16_t* apUnits, long long aCount) {
        if (written + aCount > capacity || units == nullptr) {
            long long wanted = written + aCount > capacity ? 2 * (written + aCount) : capacity;
            // Twice the need may exceed what an int length can hold; then the exact need is tried,
            // and if that is over the limit too, the replacement is given up.
            if (wanted > INT_MAX - 1)
                wanted = written + aCount;
            char16_t* grown = wanted > INT_MAX - 1 ? nullptr : LNEW char16_t[wanted + 1];
            if (grown == nullptr)
                return false;
            if (written > 0)
                std::memcpy(grown, units, sizeof(char16_t) * written);
            delete[] units;
            units = grown;
            capacity = wanted;
        }
        if (aCount > 0)
            std::memcpy(units + written, apUnits, sizeof(char16_t) * aCount);
        written += aCount;
        return true;
    };
    while (at >= 0) {
        // On failure only the partial copy is thrown away; fpChars has not been written to, so the
        // string keeps its whole old text.
        if (!put(fpChars + position, at - position) || !put(aWith.fpChars, aWith.fLength)) {
            delete[] units;
            return *this;
        }
        position = at + aFind.fLength;
        // The search goes on in the old text behind the match, so inserted text is not searched
        // again and replacing "a" by "aa" comes to an end.
        at = aAll ? Search(fpChars, fLength, aFind.fpChars, aFind.fLength, position) : -1;
    }
    if (!put(fpChars + position, fLength - position)) {
        delete[] units;
        return *this;
    }
    units[written] = 0;
    // Adopt comes last because aFind or aWith may be this very string, whose units are read until
    // here.
    Adopt(units, static_cast<int>(written), static_cast<int>(capacity));
    return *this;
}

LString& LString::Replace(const char16_t* apFind, const char16_t* apWith, bool aAll)
{
    // Null arguments are logged and become empty strings: a null apFind changes nothing, a null
    // apWith removes what is found.
    return Replace(LString(apFind), LString(apWith), aAll);
}

// Adds the pieces to aVector without emptying it first; the answer is true in every case. For
// "a||b" and "|", the first round adds "a" and moves to 2, the second finds a delimiter right
// there and drops the empty piece, and the third finds none, adds "b" and returns.
bool LString::Split(const LString& aDelimiter, LVectorString& aVector) const
{
    const int delimiterLength = aDelimiter.fLength;
    if (delimiterLength == 0)
        return true;
    // Searched as Find searches: the delimiter's text up to its first zero.
    const char16_t* delimiter = aDelimiter.GetChars();
    const int searchLength = UnitLength(delimiter);
    const char16_t first = delimiter[0];
    int position = 0;
    for (;;) {
        // One pass finds the piece's first zero unit (where a copy of the
        // piece would end) and the next delimiter.
        int zero = -1;
        int found = -1;
        if (position < fLength && searchLength == 0) {
            found = position; // an empty text is found where the search starts
        } else if (position < fLength) {
            for (int i = position; i <= fLength - searchLength; ++i) {
                const char16_t unit = fpChars[i];
                if (unit == first && (searchLength <= 1 || std::memcmp(fpChars + i + 1, delimiter + 1,
                                                                        sizeof(char16_t) * (searchLength - 1)) == 0)) {
                    found = i;
                    break;
                }
                if (unit == 0 && zero < 0)
                    zero = i;
            }
        }
        int end = found < 0 ? fLength : found;
        // The search loop stops where the delimiter no longer fits, so with a delimiter of two or
        // more units the tail has not yet been checked for a zero unit. When a delimiter was
        // found, everything before it has been checked.
        if (found < 0 && zero < 0) {
            for (int i = position; i < end; ++i) {
                if (fpChars[i] == 0) {
                    zero = i;
                    break;
                }
            }
        }
        // A piece is kept up to its first zero unit, as a copy of it would be.
        if (end > position)
            aVector.AddOwned(NewCopy(fpChars + position, (zero >= 0 ? zero : end) - position));
        if (found < 0)
            return true;
        // A delimiter that ends the text moves position to the end or beyond; the next round then
        // adds nothing and returns.
        position = found + delimiterLength;
    }
}
