/*
 * Pins down the byte format of the stream's typed readers and writers, using a memory stream as
 * the concrete target. Tests either write values and compare the raw bytes, or load hand-made
 * bytes and read them back, checking the position as they go. Refused reads must leave the output
 * and, where checked, the position unchanged. The write mode is shared by the streams rather than
 * held by one, so a test that changes it has to put binary mode back.
 */
#include "stdlib/LIStream.h"

#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LMemoryStream.h"

#include "TestLog.h"

#include <gmock/gmock.h>

#include <cstring>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

const char* kSource = "vexa/stdlib/LIStream.cpp";

// Takes the current position as the length, so it must be called after writing and before the
// position is moved back.
std::vector<unsigned char> Bytes(LMemoryStream& aStream)
{
    auto* data = reinterpret_cast<unsigned char*>(aStream.GetData());
    return std::vector<unsigned char>(data, data + aStream.GetPosition());
}

// A stream over the given bytes, positioned at 0.
void Load(LMemoryStream& aStream, const std::vector<unsigned char>& aBytes)
{
    aStream.CreateFromBuffer(static_cast<int>(aBytes.size()), aBytes.data());
}

class StreamEncodingTest : public LogTest {};

TEST_F(StreamEncodingTest, StringsAreCountedUnitsWithAZeroUnit)
{
    LMemoryStream stream(1024, -1);
    ASSERT_TRUE(stream.WriteString(LString(u"abc")));
    // A four-byte count of units comes first, then two bytes per unit and a two-byte zero that the
    // count leaves out: 4 + 6 + 2 = 12 bytes.
    EXPECT_THAT(Bytes(stream), ElementsAre(3, 0, 0, 0, 0x61, 0, 0x62, 0, 0x63, 0, 0, 0));
    ASSERT_TRUE(stream.WriteString(LString()));
    // An empty string still has its count and zero unit, 4 + 2 = 6 bytes, which moves the position
    // from 12 to 18.
    EXPECT_EQ(stream.GetPosition(), 18);

    stream.SetPosition(0);
    LString text(u"old");
    ASSERT_TRUE(stream.ReadString(text));
    EXPECT_TRUE(text == LString(u"abc"));
    EXPECT_EQ(stream.GetPosition(), 12);
    ASSERT_TRUE(stream.ReadString(text));
    EXPECT_EQ(text.GetLength(), 0);
    EXPECT_EQ(stream.GetPosition(), 18);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(StreamEncodingTest, NumbersAndBooleansAreLittleEndian)
{
    LMemoryStream stream(4, -1);
    ASSERT_TRUE(stream.WriteFloat(1.0f));
    ASSERT_TRUE(stream.WriteInt(-2));
    ASSERT_TRUE(stream.WriteBool(true));
    ASSERT_TRUE(stream.WriteBool(false));
    ASSERT_TRUE(stream.WriteUShort(0x1234));
    ASSERT_TRUE(stream.WriteUInt(0xA1B2C3D4u));
    ASSERT_TRUE(stream.WriteByte('\x80'));
    // Low bytes come first: 1.0f has the bits 0x3F800000 and -2 is 0xFFFFFFFE. A boolean takes a
    // single byte.
    EXPECT_THAT(Bytes(stream), ElementsAre(0x00, 0x00, 0x80, 0x3F, 0xFE, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x34, 0x12,
                                           0xD4, 0xC3, 0xB2, 0xA1, 0x80));

    stream.SetPosition(0);
    float f = 0;
    int i = 0;
    // Each starts as the opposite of what is read, so a read that stores nothing is noticed.
    bool b1 = false, b2 = true;
    unsigned short us = 0;
    unsigned int ui = 0;
    char c = 0;
    // The && chain keeps the reads in the order of the writes and stops at the first failure,
    // before later values are read from the wrong place.
    EXPECT_TRUE(ReadFloat(stream, f) && stream.ReadInt(i) && stream.ReadBool(b1) && stream.ReadBool(b2) &&
                stream.ReadUShort(us) && stream.ReadUInt(ui) && stream.ReadByte(c));
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(i, -2);
    EXPECT_TRUE(b1);
    EXPECT_FALSE(b2);
    EXPECT_EQ(us, 0x1234);
    EXPECT_EQ(ui, 0xA1B2C3D4u);
    EXPECT_EQ(c, '\x80');
}

TEST_F(StreamEncodingTest, AnyNonZeroByteReadsTrue)
{
    LMemoryStream stream(4, -1);
    Load(stream, {0x02});
    bool value = false;
    EXPECT_TRUE(stream.ReadBool(value));
    EXPECT_TRUE(value);
}

TEST_F(StreamEncodingTest, FailedReadsLeaveTheOutputAlone)
{
    LMemoryStream stream(4, -1);
    Load(stream, {1, 2});
    int value = 77;
    // An int needs four bytes and only two are there; they are not consumed either.
    EXPECT_FALSE(stream.ReadInt(value));
    EXPECT_EQ(value, 77);
    EXPECT_EQ(stream.GetPosition(), 0);
}

TEST_F(StreamEncodingTest, ReadStringRefusesCountsTheStreamCannotHold)
{
    struct Case
    {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    // The counts are chosen around 32-bit arithmetic. 0x40000000 units need 0x80000000 bytes,
    // which no longer fits a signed int, and adding the zero unit to 0x7FFFFFFF overflows as well.
    // The fourth case has room for its one unit but not for the zero after it.
    const Case cases[] = {
        {"negative count", {0xFF, 0xFF, 0xFF, 0xFF, 0, 0}},
        {"count beyond the data", {0x00, 0x00, 0x00, 0x40, 0x61, 0x00, 0x00, 0x00}},
        {"largest count", {0xFF, 0xFF, 0xFF, 0x7F}},
        {"zero unit missing", {0x01, 0x00, 0x00, 0x00, 0x61, 0x00}},
        {"count cut short", {0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LMemoryStream stream(4, -1);
        Load(stream, c.bytes);
        LString text(u"kept");
        int serial = LMemoryManager::GetAllocationSerial();
        bool read = stream.ReadString(text);
        // Both serials are taken right around the read, so strings built by the checks below
        // cannot count as allocations of the read.
        int after = LMemoryManager::GetAllocationSerial();
        EXPECT_FALSE(read);
        // Nothing was allocated for the refused count.
        EXPECT_EQ(after, serial);
        EXPECT_TRUE(text == LString(u"kept"));
    }
}

TEST_F(StreamEncodingTest, CanReadTellsWhatRemainsAndKeepsThePosition)
{
    LMemoryStream stream(4, -1);
    Load(stream, std::vector<unsigned char>(10, 0xAB));
    stream.SetPosition(3);
    struct Case
    {
        long long bytes;
        // Ten bytes at position 3 leave seven, so 7 is the last count that fits; zero and negative
        // counts fit trivially. 1LL << 40 would become 0 if cut to 32 bits and would then wrongly
        // be answered with true.
        bool answer;
    } cases[] = {{-5, true}, {0, true}, {1, true}, {7, true}, {8, false}, {2147483647LL, false}, {1LL << 40, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(stream.CanRead(c.bytes), c.answer) << c.bytes;
        EXPECT_EQ(stream.GetPosition(), 3);
    }
    stream.SetPosition(-1);
    EXPECT_FALSE(stream.CanRead(1));
    EXPECT_EQ(stream.GetPosition(), -1);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(StreamEncodingTest, CharStringWritersRefuseEmptyTextAndWriteNoTerminator)
{
    LMemoryStream stream(4, -1);
    EXPECT_FALSE(stream.WriteCharString(""));
    EXPECT_FALSE(stream.WriteWideCharString(u""));
    EXPECT_EQ(stream.GetPosition(), 0);
    EXPECT_TRUE(stream.WriteCharString("ab"));
    EXPECT_TRUE(stream.WriteWideCharString(u"c"));
    // Two one-byte characters and one two-byte unit, with neither a count before them nor a zero
    // after them.
    EXPECT_THAT(Bytes(stream), ElementsAre(0x61, 0x62, 0x63, 0x00));
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines)
        EXPECT_THAT(line, MatchesRegex(testlog::LinePattern("ERROR: ", kSource, "Invalid argument.")));
}

TEST_F(StreamEncodingTest, ReadCharsChecksItsArguments)
{
    LMemoryStream stream(4, -1);
    Load(stream, {0x61, 0x62, 0x63, 0x64});
    char* chars = nullptr;
    EXPECT_FALSE(stream.ReadChars(-1, &chars));
    char existing[1] = {0};
    char* filled = existing;
    // The reader allocates the array itself, so it insists on a pointer that is still null; a
    // filled one is refused rather than overwritten.
    EXPECT_FALSE(stream.ReadChars(3, &filled));
    EXPECT_FALSE(stream.ReadChars(3, nullptr));
    EXPECT_EQ(stream.GetPosition(), 0);
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_THAT(lines[0], MatchesRegex(testlog::LinePattern("ERROR: ", kSource, "aNumChars is negative.")));
    EXPECT_THAT(lines[1], MatchesRegex(testlog::LinePattern("ERROR: ", kSource, "Invalid argument.")));
    EXPECT_THAT(lines[2], MatchesRegex(testlog::LinePattern("ERROR: ", kSource, "Invalid argument.")));

    ASSERT_TRUE(stream.ReadChars(3, &chars));
    // The stream holds no zero here, so the reader adds one behind the three characters. The array
    // belongs to the caller, who frees it with delete[].
    EXPECT_STREQ(chars, "abc");
    delete[] chars;

    // Too few bytes: nothing is handed out.
    chars = nullptr;
    EXPECT_FALSE(stream.ReadChars(2, &chars));
    EXPECT_EQ(chars, nullptr);
}

TEST_F(StreamEncodingTest, ReadWideCharsReadsTwoBytesPerUnit)
{
    LMemoryStream stream(4, -1);
    Load(stream, {0x61, 0x00, 0xAC, 0x20});
    char16_t* units = nullptr;
    ASSERT_TRUE(stream.ReadWideChars(2, &units));
    // The second unit is AC 20 in the stream, low byte first, which is U+20AC.
    EXPECT_EQ(std::u16string(units), u"a\u20ac");
    delete[] units;
    EXPECT_EQ(stream.GetPosition(), 4);
}

TEST_F(StreamEncodingTest, ZeroTerminatedReadersStopAfterTheZero)
{
    LMemoryStream stream(4, -1);
    Load(stream, {0x61, 0x62, 0x00, 0x63});
    char* chars = nullptr;
    ASSERT_TRUE(stream.ReadCharString(&chars));
    // Comparing three bytes covers the zero too, which the position of 3 shows was consumed from
    // the stream.
    EXPECT_EQ(std::memcmp(chars, "ab\0", 3), 0);
    delete[] chars;
    EXPECT_EQ(stream.GetPosition(), 3);

    // No zero before the end: false, nothing handed out.
    chars = nullptr;
    EXPECT_FALSE(stream.ReadCharString(&chars));
    EXPECT_EQ(chars, nullptr);

    LMemoryStream wide(4, -1);
    Load(wide, {0x61, 0x00, 0x00, 0x00, 0x62, 0x00});
    char16_t* units = nullptr;
    ASSERT_TRUE(wide.ReadWideCharString(&units));
    EXPECT_EQ(std::u16string(units), u"a");
    delete[] units;
    EXPECT_EQ(wide.GetPosition(), 4);
}

TEST_F(StreamEncodingTest, WriteModeIsBinaryAndRefusesUnknownModes)
{
    // Relies on binary being the mode in force when the test starts.
    EXPECT_EQ(LIStream::GetWriteMode(), LIStream::MODE_BINARY);
    LMemoryStream stream(4, -1);
    // Binary data has no form for a comment, so the call returns false and writes nothing, without
    // a log line.
    EXPECT_FALSE(stream.WriteComment(LString(u"note")));
    EXPECT_EQ(stream.GetPosition(), 0);

    EXPECT_FALSE(LIStream::SetWriteMode(5));
    // The false result does not mean that nothing changed: an unknown mode switches to text.
    EXPECT_EQ(LIStream::GetWriteMode(), LIStream::MODE_TEXT);
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], MatchesRegex(testlog::LinePattern("ERROR: ", kSource, "Invalid mode: 5, using MODE_TEXT.")));

    // The text form: tag, value, line feed, in UTF-16.
    EXPECT_TRUE(stream.WriteInt(-2));
    EXPECT_TRUE(stream.WriteComment(LString(u"x")));
    // The position counts bytes, and a UTF-16 unit takes two of them.
    std::u16string text(reinterpret_cast<const char16_t*>(stream.GetData()), stream.GetPosition() / 2);
    EXPECT_EQ(text, u"<xint>-2\n<comment>x\n");

    // The mode outlives this test's stream; left at text, it would change the bytes that later
    // tests compare.
    EXPECT_TRUE(LIStream::SetWriteMode(LIStream::MODE_BINARY));
}

} // namespace VEXA_FILE_NAMESPACE
