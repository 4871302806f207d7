// LIStream: the engine's abstract byte stream. Its typed readers and writers
// define the one binary encoding of the system: values follow one another
// with no tag, padding or alignment, multi-byte numbers least significant byte
// first, an LString as a 32-bit unit count n followed by n + 1 UTF-16 units
// (the text and a zero unit).
//
// The typed operations are plain (non-virtual) members built on GetPosition,
// Read, SetPosition and Write; each also exists as a free function taking the
// stream first, which the members call.
#pragma once

class LString;

class LIStream
{
public:
    // Process-wide write mode. Binary is the only mode the system uses; the
    // text mode writes a readable line per value and has no readers.
    static constexpr int MODE_TEXT = 0;
    static constexpr int MODE_BINARY = 1;

    virtual ~LIStream() = default;

    virtual bool Close() = 0;
    virtual bool Flush() = 0;
    virtual int GetPosition() = 0;
    virtual void Skip(int aCount) = 0;
    virtual bool Open() = 0;
    // Reads aSize bytes into apBuffer; true only when all of them were read.
    virtual bool Read(int aSize, void* apBuffer) = 0;
    // Does nothing in every stream; kept for the layout of the interface.
    virtual void Reserved() = 0;
    virtual void SetPosition(int aPosition) = 0;
    // Writes aSize bytes from apData; true only when all of them were written.
    virtual bool Write(int aSize, const void* apData) = 0;

    // Typed readers: each answers the result of the underlying Read. A reader
    // that fails leaves its output as it was.
    bool ReadBool(bool& aValue);
    bool ReadByte(char& aValue);
    bool ReadUShort(unsigned short& aValue);
    bool ReadInt(int& aValue);
    bool ReadUInt(unsigned int& aValue);
    bool ReadFloat(float& aValue);
    // True when the count and every unit were read; on failure the string
    // keeps its former text.
    bool ReadString(LString& aValue);
    // *oppChars must be null on entry. Receives a new[] array of aNumChars + 1
    // bytes (zero last byte) that the caller releases with delete[].
    bool ReadChars(int aNumChars, char** oppChars);
    bool ReadWideChars(int aNumChars, char16_t** oppChars);
    // Reads up to and including the next zero unit; *oppChars must be null on
    // entry and receives a new[] array holding the text and its zero.
    bool ReadCharString(char** oppChars);
    bool ReadWideCharString(char16_t** oppChars);
    // True when aBytes more bytes can be read from the current position
    // (always for 0 or less); the position is kept. Readers of outside data
    // ask it before allocating what a stored count or size promises.
    bool CanRead(long long aBytes);

    // Typed writers: each answers the result of the underlying Write.
    bool WriteBool(bool aValue);
    bool WriteByte(char aValue);
    bool WriteUShort(unsigned short aValue);
    bool WriteInt(int aValue);
    bool WriteUInt(unsigned int aValue);
    bool WriteFloat(float aValue);
    bool WriteString(const LString& aValue);
    // The text's bytes (units) without a terminator; empty text is refused.
    bool WriteCharString(const char* apChars);
    bool WriteWideCharString(const char16_t* apChars);
    // Writes only in MODE_TEXT; answers false in MODE_BINARY.
    bool WriteComment(const LString& aText);

    static int GetWriteMode();
    // Accepts MODE_TEXT and MODE_BINARY; any other value selects MODE_TEXT
    // and answers false.
    static bool SetWriteMode(int aMode);
};

// True when aBytes more bytes can be read from the current position; the
// position is kept. Readers of outside data ask it before allocating for a
// stored count, so a damaged count cannot claim more memory than the input holds.
bool CanRead(LIStream& aStream, long long aBytes);

// Free forms of the typed operations, taking the stream first.
bool ReadBool(LIStream& aStream, bool& aValue);
bool ReadByte(LIStream& aStream, char& aValue);
bool ReadUShort(LIStream& aStream, unsigned short& aValue);
bool ReadInt(LIStream& aStream, int& aValue);
bool ReadUInt(LIStream& aStream, unsigned int& aValue);
bool ReadFloat(LIStream& aStream, float& aValue);
bool ReadString(LIStream& aStream, LString& aValue);
bool ReadChars(LIStream& aStream, int aNumChars, char** oppChars);
bool ReadWideChars(LIStream& aStream, int aNumChars, char16_t** oppChars);
bool ReadCharString(LIStream& aStream, char** oppChars);
bool ReadWideCharString(LIStream& aStream, char16_t** oppChars);

bool WriteBool(LIStream& aStream, bool aValue);
bool WriteByte(LIStream& aStream, char aValue);
bool WriteUShort(LIStream& aStream, unsigned short aValue);
bool WriteInt(LIStream& aStream, int aValue);
bool WriteUInt(LIStream& aStream, unsigned int aValue);
bool WriteFloat(LIStream& aStream, float aValue);
bool WriteString(LIStream& aStream, const LString& aValue);
bool WriteCharString(LIStream& aStream, const char* apChars);
bool WriteWideCharString(LIStream& aStream, const char16_t* apChars);
bool WriteComment(LIStream& aStream, const LString& aText);
