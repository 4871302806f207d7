// The typed operations of LIStream and the process-wide write mode.
#include "stdlib/LIStream.h"

#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

#include <climits>
#include <cstring>

namespace {

// All streams of the process share this value. The typed writers test it on each call, while the
// readers ignore it and expect the binary form.
int sWriteMode = LIStream::MODE_BINARY;

bool IsTextMode()
{
    return sWriteMode == LIStream::MODE_TEXT;
}

// MODE_TEXT form of a value: the tag, the value as text and a line feed, in
// UTF-16 without terminator.
bool WriteTextLine(LIStream& aStream, const LString& aTag, const LString& aValue)
{
    LString line(aTag);
    line += aValue;
    line += u"\n";
    // GetLength counts units of two bytes, so the size is doubled: the int 5 gives "<xint>5" and a
    // line feed, 8 units or 16 bytes.
    return aStream.Write(line.GetLength() * 2, line.GetChars());
}

// Reads into a local first, so a read that fails halfway leaves aValue untouched. The bytes are
// taken as they lie in memory, so the least-significant-first order of the format holds on a
// little-endian host.
template <typename T>
bool ReadValue(LIStream& aStream, T& aValue)
{
    T value;
    if (!aStream.Read(static_cast<int>(sizeof(T)), &value))
        return false;
    aValue = value;
    return true;
}

template <typename T>
bool WriteValue(LIStream& aStream, T aValue)
{
    return aStream.Write(static_cast<int>(sizeof(T)), &aValue);
}

// ReadChars and ReadWideChars: a new array of aNumChars + 1 units, the last
// one zero, filled from the stream.
template <typename Unit>
bool ReadUnits(LIStream& aStream, int aNumChars, Unit** oppChars)
{
    if (aNumChars < 0) {
        LERROR(u"aNumChars is negative.");
        return false;
    }
    // *oppChars must be null because it is overwritten without being released; a live array there
    // would leak.
    if (oppChars == nullptr || *oppChars != nullptr) {
        LERROR(u"Invalid argument.");
        return false;
    }
    // The product needs 64 bits: 1.5 billion wide units are 3 billion bytes, more than an int
    // holds, and CanRead then refuses the size before anything is allocated.
    long long bytes = static_cast<long long>(aNumChars) * static_cast<long long>(sizeof(Unit));
    if (!CanRead(aStream, bytes))
        return false;
    Unit* units = LNEW Unit[static_cast<std::size_t>(aNumChars) + 1];
    if (units == nullptr)
        return false;
    // The read below fills only the first aNumChars units, so this zero stays last. A count of 0
    // still allocates one unit.
    units[aNumChars] = 0;
    if (!aStream.Read(static_cast<int>(bytes), units)) {
        // A failed read hands nothing out, so a caller that only releases
        // on success leaks nothing.
        delete[] units;
        return false;
    }
    *oppChars = units;
    return true;
}

// ReadCharString and ReadWideCharString: the units up to and including the
// next zero unit.
template <typename Unit>
bool ReadZeroTerminated(LIStream& aStream, Unit** oppChars)
{
    if (oppChars == nullptr || *oppChars != nullptr) {
        LERROR(u"Invalid argument.");
        return false;
    }
    // First pass: the units are read one by one just to count them, the zero included. Input that
    // ends before a zero unit fails here, with nothing allocated and the position not put back.
    int count = 0;
    for (;;) {
        Unit unit = 0;
        if (!aStream.Read(static_cast<int>(sizeof(Unit)), &unit))
            return false;
        ++count;
        if (unit == 0)
            break;
    }
    int bytes = count * static_cast<int>(sizeof(Unit));
    // Second pass: goes back over the counted units to read them in one piece. For the wide text
    // "ab" count is 3, so the position moves back 6 bytes and the array receives a, b and the
    // zero.
    aStream.SetPosition(aStream.GetPosition() - bytes);
    Unit* units = LNEW Unit[count];
    if (units == nullptr)
        return false;
    if (!aStream.Read(bytes, units)) {
        delete[] units;
        return false;
    }
    *oppChars = units;
    return true;
}

// Null counts as 0 units, so the two writers that call this refuse null and empty text alike.
template <typename Unit>
int UnitCount(const Unit* apChars)
{
    int n = 0;
    if (apChars != nullptr)
        while (apChars[n] != 0)
            ++n;
    return n;
}

} // namespace

// True when aBytes more bytes can be read from the current position. Counts
// stored in a stream come from outside: probing the last byte first keeps a
// damaged count from allocating a huge array. The position is restored.
bool CanRead(LIStream& aStream, long long aBytes)
{
    if (aBytes <= 0)
        return true;
    int start = aStream.GetPosition();
    // With start 10 and aBytes 4 the last byte is at 13. The sum is made in 64 bits so that a huge
    // aBytes shows up as too large for an int position instead of overflowing.
    long long last = static_cast<long long>(start) + aBytes - 1;
    if (start < 0 || last > INT_MAX)
        return false;
    aStream.SetPosition(static_cast<int>(last));
    char probe = 0;
    bool ok = aStream.Read(1, &probe);
    // The probe may have moved the position, so it is put back whether or not the read succeeded.
    aStream.SetPosition(start);
    return ok;
}

// ---------------------------------------------------------------------------
// Free forms

bool ReadBool(LIStream& aStream, bool& aValue)
{
    // Read as a byte, not as a bool: any nonzero byte means true, whereas placing a byte other
    // than 0 or 1 directly in a bool would be undefined behaviour.
    unsigned char byte = 0;
    if (!aStream.Read(1, &byte))
        return false;
    aValue = byte != 0;
    return true;
}

bool ReadByte(LIStream& aStream, char& aValue) { return ReadValue(aStream, aValue); }
bool ReadUShort(LIStream& aStream, unsigned short& aValue) { return ReadValue(aStream, aValue); }
bool ReadInt(LIStream& aStream, int& aValue) { return ReadValue(aStream, aValue); }
bool ReadUInt(LIStream& aStream, unsigned int& aValue) { return ReadValue(aStream, aValue); }
bool ReadFloat(LIStream& aStream, float& aValue) { return ReadValue(aStream, aValue); }

bool ReadString(LIStream& aStream, LString& aValue)
{
    int count = 0;
    if (!ReadInt(aStream, count) || count < 0)
        return false;
    // The text "abc" has count 3, so 4 units or 8 bytes follow the count. The count is widened
    // first because count + 1 would overflow an int at the largest value.
    long long bytes = 2 * (static_cast<long long>(count) + 1);
    if (!CanRead(aStream, bytes))
        return false;
    // Short texts (ids, names) are read through a buffer on the stack.
    char16_t local[128];
    // Up to 127 units fit the stack buffer together with their zero; 128 or more take a new array.
    char16_t* units = count < 128 ? local : LNEW char16_t[static_cast<std::size_t>(count) + 1];
    if (units == nullptr)
        return false;
    const bool read = aStream.Read(static_cast<int>(bytes), units);
    if (read) {
        // The stored zero unit ends the text; a damaged record without one
        // must still end inside the array.
        units[count] = 0;
        aValue.Assign(units);
    }
    // Only an array from LNEW may be deleted; comparing the pointers tells it from the stack
    // buffer. This runs after a failed read too.
    if (units != local)
        delete[] units;
    return read;
}

bool ReadChars(LIStream& aStream, int aNumChars, char** oppChars)
{
    return ReadUnits(aStream, aNumChars, oppChars);
}

bool ReadWideChars(LIStream& aStream, int aNumChars, char16_t** oppChars)
{
    return ReadUnits(aStream, aNumChars, oppChars);
}

// Needs a zero unit in the stream. WriteCharString stores none, so its output is read back with
// ReadChars and a length the caller knows.
bool ReadCharString(LIStream& aStream, char** oppChars)
{
    return ReadZeroTerminated(aStream, oppChars);
}

bool ReadWideCharString(LIStream& aStream, char16_t** oppChars)
{
    return ReadZeroTerminated(aStream, oppChars);
}

bool WriteBool(LIStream& aStream, bool aValue)
{
    if (IsTextMode())
        return WriteTextLine(aStream, u"<xbool>", LString() + aValue);
    unsigned char byte = aValue ? 1 : 0;
    return aStream.Write(1, &byte);
}

bool WriteByte(LIStream& aStream, char aValue)
{
    // The cast through unsigned char shows the byte 0xFF as 255; a signed char would give -1.
    if (IsTextMode())
        return WriteTextLine(aStream, u"<xbyte>", LString() + static_cast<int>(static_cast<unsigned char>(aValue)));
    return WriteValue(aStream, aValue);
}

bool WriteUShort(LIStream& aStream, unsigned short aValue)
{
    if (IsTextMode())
        return WriteTextLine(aStream, u"<xushort>", LString() + static_cast<int>(aValue));
    return WriteValue(aStream, aValue);
}

bool WriteInt(LIStream& aStream, int aValue)
{
    if (IsTextMode())
        return WriteTextLine(aStream, u"<xint>", LString() + aValue);
    return WriteValue(aStream, aValue);
}

bool WriteUInt(LIStream& aStream, unsigned int aValue)
{
    if (IsTextMode())
        return WriteTextLine(aStream, u"<xuint>", LString() + aValue);
    return WriteValue(aStream, aValue);
}

bool WriteFloat(LIStream& aStream, float aValue)
{
    if (IsTextMode())
        return WriteTextLine(aStream, u"<xfloat>", LString() + aValue);
    return WriteValue(aStream, aValue);
}

bool WriteString(LIStream& aStream, const LString& aValue)
{
    // This test must come before WriteInt, which in text mode would turn the count into a line of
    // its own.
    if (IsTextMode())
        return WriteTextLine(aStream, u"<LString>", aValue);
    int count = aValue.GetLength();
    // The text is written even when the count failed, and the answer is true only if both writes
    // succeeded.
    bool countWritten = WriteInt(aStream, count);
    // The string's buffer holds its units and the terminating zero unit.
    bool textWritten = aStream.Write(2 * (count + 1), aValue.GetChars());
    return countWritten && textWritten;
}

bool WriteCharString(LIStream& aStream, const char* apChars)
{
    int count = UnitCount(apChars);
    if (count == 0) {
        LERROR(u"Invalid argument.");
        return false;
    }
    // The count goes into the tag: "abc" gives "<xchar[3]>abc" and a line feed.
    if (IsTextMode())
        return WriteTextLine(aStream, LString(u"<xchar[") + count + u"]>", LString(apChars));
    return aStream.Write(count, apChars);
}

bool WriteWideCharString(LIStream& aStream, const char16_t* apChars)
{
    int count = UnitCount(apChars);
    if (count == 0) {
        LERROR(u"Invalid argument.");
        return false;
    }
    if (IsTextMode())
        return WriteTextLine(aStream, LString(u"<xwchar[") + count + u"]>", LString(apChars));
    return aStream.Write(2 * count, apChars);
}

bool WriteComment(LIStream& aStream, const LString& aText)
{
    if (!IsTextMode())
        return false;
    return WriteTextLine(aStream, u"<comment>", aText);
}

// ---------------------------------------------------------------------------
// Member forms

bool LIStream::ReadBool(bool& aValue) { return ::ReadBool(*this, aValue); }
// The leading :: is required in these forwards: inside the class the plain name finds the member,
// which hides the free function and takes no stream.
bool LIStream::ReadByte(char& aValue) { return ::ReadByte(*this, aValue); }
bool LIStream::ReadUShort(unsigned short& aValue) { return ::ReadUShort(*this, aValue); }
bool LIStream::ReadInt(int& aValue) { return ::ReadInt(*this, aValue); }
bool LIStream::ReadUInt(unsigned int& aValue) { return ::ReadUInt(*this, aValue); }
bool LIStream::ReadFloat(float& aValue) { return ::ReadFloat(*this, aValue); }
bool LIStream::ReadString(LString& aValue) { return ::ReadString(*this, aValue); }
bool LIStream::ReadChars(int aNumChars, char** oppChars) { return ::ReadChars(*this, aNumChars, oppChars); }
bool LIStream::ReadWideChars(int aNumChars, char16_t** oppChars) { return ::ReadWideChars(*this, aNumChars, oppChars); }
bool LIStream::ReadCharString(char** oppChars) { return ::ReadCharString(*this, oppChars); }
bool LIStream::ReadWideCharString(char16_t** oppChars) { return ::ReadWideCharString(*this, oppChars); }
bool LIStream::CanRead(long long aBytes) { return ::CanRead(*this, aBytes); }

bool LIStream::WriteBool(bool aValue) { return ::WriteBool(*this, aValue); }
bool LIStream::WriteByte(char aValue) { return ::WriteByte(*this, aValue); }
bool LIStream::WriteUShort(unsigned short aValue) { return ::WriteUShort(*this, aValue); }
bool LIStream::WriteInt(int aValue) { return ::WriteInt(*this, aValue); }
bool LIStream::WriteUInt(unsigned int aValue) { return ::WriteUInt(*this, aValue); }
bool LIStream::WriteFloat(float aValue) { return ::WriteFloat(*this, aValue); }
bool LIStream::WriteString(const LString& aValue) { return ::WriteString(*this, aValue); }
bool LIStream::WriteCharString(const char* apChars) { return ::WriteCharString(*this, apChars); }
bool LIStream::WriteWideCharString(const char16_t* apChars) { return ::WriteWideCharString(*this, apChars); }
bool LIStream::WriteComment(const LString& aText) { return ::WriteComment(*this, aText); }

int LIStream::GetWriteMode()
{
    return sWriteMode;
}

bool LIStream::SetWriteMode(int aMode)
{
    if (aMode == MODE_TEXT || aMode == MODE_BINARY) {
        sWriteMode = aMode;
        return true;
    }
    LERROR(LString(u"Invalid mode: ") + aMode + u", using MODE_TEXT.");
    // The mode changes even though the answer is false: after SetWriteMode(7) the typed writers
    // produce text lines, which the readers cannot decode.
    sWriteMode = MODE_TEXT;
    return false;
}
