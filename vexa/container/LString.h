// LString: the engine's one string type. Holds UTF-16 code units with an
// explicit length; 8-bit text widens byte by byte (bytes 0x80..0xFF become
// units 0xFF80..0xFFFF, sign-extended) and narrows back by the low byte.
// The buffer always holds the text and a terminating 0 unit; appending
// grows it geometrically, so building a text piece by piece costs linear
// time.
#pragma once

#include "object/LBase.h"

class LArena;
class LVectorString;

class LString : public LBase
{
public:
    LString();
    LString(const char* apChars);
    LString(const char16_t* apChars);
    LString(const LString& aOther);
    // A copy of aLength units (which may hold zero units) and a terminator.
    LString(const char16_t* apChars, int aLength);
    ~LString() override;

    // A new string holding a copy of aLength units, made in one block with
    // its text (released with delete like any string), in apArena when one
    // is given and open; null when memory runs out. For strings that
    // containers keep.
    static LString* NewCopy(const char16_t* apChars, int aLength, LArena* apArena = nullptr);
    // The same for aLength bytes of 8-bit text, widened.
    static LString* NewWidened(const char* apBytes, int aLength, LArena* apArena = nullptr);

    // The text; never null (a static empty text while no buffer exists).
    const char16_t* GetChars() const;
    int GetLength() const { return fLength; }
    // The unit at aIndex; out of range logs "Index out of bounds." and answers 0.
    char16_t GetAt(int aIndex) const;

    // *oppChars must be null on entry; receives a new[] block of length + 1
    // narrowed bytes that the caller releases with delete[].
    bool ToAnsi(char** oppChars) const;

    LString ToString() const override;

    LString& Assign(const char16_t* apChars);
    LString& Assign(const LString& aOther);
    LString& operator=(const LString& aOther);
    void Clear();

    LString& Append(const char* apChars);
    LString& Append(const char16_t* apChars);
    LString& Append(const LString& aOther);
    LString& Prepend(const char* apChars);
    LString& Prepend(const char16_t* apChars);
    LString& Prepend(const LString& aOther);

    // Appending operators: += appends in place (ignoring a null text
    // silently), + answers a new string.
    LString& operator+=(const char* apChars);
    LString& operator+=(const char16_t* apChars);
    LString& operator+=(const LString& aOther);
    LString& operator+=(const LBase& aObject);
    LString& operator+=(int aValue);
    LString& operator+=(short aValue);
    LString& operator+=(unsigned int aValue);
    LString& operator+=(unsigned long aValue);
    LString& operator+=(unsigned char aValue);
    LString& operator+=(bool aValue);
    LString& operator+=(float aValue);
    LString& operator+=(const void* apAddress);

    LString operator+(const char* apChars) const;
    LString operator+(const char16_t* apChars) const;
    LString operator+(const LString& aOther) const;
    LString operator+(const LBase& aObject) const;
    LString operator+(int aValue) const;
    LString operator+(short aValue) const;
    LString operator+(unsigned int aValue) const;
    LString operator+(unsigned long aValue) const;
    LString operator+(unsigned char aValue) const;
    LString operator+(bool aValue) const;
    LString operator+(float aValue) const;
    LString operator+(const void* apAddress) const;

    bool Equals(const char16_t* apChars, bool aIgnoreCase) const;
    bool Equals(const LString& aOther, bool aIgnoreCase) const;
    // Equals against aLength units taken as a text: up to their first zero.
    bool EqualsUnits(const char16_t* apUnits, int aLength, bool aIgnoreCase) const;
    bool EqualsIgnoreCase(const char16_t* apChars) const;
    bool EqualsIgnoreCase(const LString& aOther) const;
    bool operator==(const LString& aOther) const;
    bool operator!=(const LString& aOther) const;

    // First occurrence at or after aStart; -1 when none, when the text is
    // null or when aStart is outside 0..length-1. An empty text answers aStart.
    int Find(const char16_t* apChars, int aStart) const;
    int Find(const LString& aOther, int aStart) const;
    // Last occurrence; an empty text answers the length.
    int FindLast(const char16_t* apChars) const;
    int FindLast(const LString& aOther) const;
    // aStart is the index of an opening mark; aResult receives the text up to
    // its matching closing mark (one nesting level is skipped per pass).
    bool MatchPair(const LString& aOpen, const LString& aClose, int aStart, LString& aResult) const;
    // aCount units from aStart + aOffset; empty when the range does not fit.
    LString Substring(int aStart, int aCount, int aOffset) const;
    LString ToUpper() const;
    LString ToLower() const;
    LString& TrimLeft();
    LString& TrimRight();
    // Replaces the first occurrence, or every one with aAll. An empty string,
    // an empty search text or a replacement equal to the search text leaves
    // the string unchanged.
    LString& Replace(const LString& aFind, const LString& aWith, bool aAll);
    LString& Replace(const char16_t* apFind, const char16_t* apWith, bool aAll);
    // Appends to aVector (which is not cleared) the pieces between
    // occurrences of aDelimiter. Empty pieces are dropped, so leading,
    // trailing and doubled delimiters give nothing; an empty delimiter or an
    // empty string appends nothing. Always true.
    bool Split(const LString& aDelimiter, LVectorString& aVector) const;

private:
    // Takes ownership of a new[] buffer of aCapacity + 1 units holding
    // aLength units and a terminator, releasing the old one.
    void Adopt(char16_t* apChars, int aLength, int aCapacity);
    // Replaces the text by aLength units (which may lie in this buffer).
    void SetUnits(const char16_t* apChars, int aLength);
    LString& AppendUnits(const char16_t* apChars, int aLength);
    LString& AppendNumber(const char* apText);

    // Units the buffer holds before its terminator.
    int Capacity() const { return fCapacity < 0 ? ~fCapacity : fCapacity; }

    char16_t* fpChars;
    int fLength;
    // The buffer's capacity; stored complemented (below 0) when the text
    // lives in the string's own block (NewCopy) and is not released apart.
    int fCapacity;
};
