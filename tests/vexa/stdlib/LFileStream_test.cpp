/*
 * Exercises a file stream against real files: the byte layout of written values, path translation,
 * open modes, position tracking and the messages logged on misuse. The tests prepare or inspect
 * files with standard library streams, so the stream under test is compared with an independent
 * view of the disk. A stream gets its path when constructed, takes its mode before Open, and
 * refuses a mode change while open. Without a SetMode call it opens for reading. Log lines are
 * compared in order and by count, so an extra message fails a test as surely as a missing one.
 */
#include "stdlib/LFileStream.h"

#include "container/LString.h"
#include "stdlib/LIFileSystem.h"
#include "stdlib/LISerializable.h"
#include "stdlib/LMemoryStream.h"

#include "ServiceTest.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace VEXA_FILE_NAMESPACE {

using ::testing::MatchesRegex;

const char* kSource = "vexa/stdlib/LFileStream.cpp";

// Reads in binary so that no byte is translated. A file that cannot be opened gives an empty
// string.
std::string FileBytes(const std::string& aPath)
{
    std::ifstream in(aPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces any existing content. The local stream closes on return, so the bytes are in the file
// before a test opens it.
void WriteBytes(const std::string& aPath, const std::string& aBytes)
{
    std::ofstream out(aPath, std::ios::binary);
    out << aBytes;
}

class FileStreamTest : public ServiceTest {};

TEST_F(FileStreamTest, WritesAndReadsThroughANativePath)
{
    LFileStream out(LString(u"values.bin"), false);
    ASSERT_TRUE(out.SetMode(1));
    ASSERT_TRUE(out.Open());
    EXPECT_TRUE(out.WriteString(LString(u"abc")));
    EXPECT_TRUE(out.WriteInt(-2));
    EXPECT_TRUE(out.Close());
    // The string is stored as a four-byte length of 3, three two-byte characters and a two-byte
    // terminator, then -2 follows as four bytes, low byte first: 4 + 6 + 2 + 4 = 16. The explicit
    // size is needed because the literal contains zero bytes.
    EXPECT_EQ(FileBytes("values.bin"), std::string("\x03\0\0\0a\0b\0c\0\0\0\xFE\xFF\xFF\xFF", 16));

    LFileStream in(LString(u"values.bin"), false);
    ASSERT_TRUE(in.Open());
    LString text;
    int value = 0;
    EXPECT_TRUE(in.ReadString(text));
    EXPECT_TRUE(in.ReadInt(value));
    EXPECT_TRUE(text == LString(u"abc"));
    EXPECT_EQ(value, -2);
    EXPECT_EQ(in.GetPosition(), 16);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(FileStreamTest, ReadsAndWritesThroughASymbolicPath)
{
    std::filesystem::create_directories("game/data");
    // The second constructor argument of the streams below marks the path as symbolic, so
    // //dataroot/options.bin becomes game/data/options.bin through this mount.
    LIFileSystem::Get()->Mount(LString(u"//dataroot"), LString(u"game/data"));
    LFileStream out(LString(u"//dataroot/options.bin"), true);
    out.SetMode(1);
    ASSERT_TRUE(out.Open());
    EXPECT_TRUE(out.WriteFloat(1.0f));
    out.Close();
    // 1.0f is 0x3F800000, stored low byte first.
    EXPECT_EQ(FileBytes("game/data/options.bin"), std::string("\0\0\x80\x3F", 4));

    LFileStream in(LString(u"//dataroot/options.bin"), true);
    ASSERT_TRUE(in.Open());
    float value = 0;
    EXPECT_TRUE(in.ReadFloat(value));
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(FileStreamTest, ADataPathInAnotherLetterCaseIsFound)
{
    std::filesystem::create_directories("Data/Scenes");
    WriteBytes("Data/Scenes/Scene.TXT", "x");
    // Both the mounted folder and the file name differ in case from the disk, so each part of the
    // path has to be matched without regard to case.
    LIFileSystem::Get()->Mount(LString(u"//scenes"), LString(u"data/scenes"));
    LFileStream in(LString(u"//scenes/scene.txt"), true);
    ASSERT_TRUE(in.Open());
    char byte = 0;
    EXPECT_TRUE(in.ReadByte(byte));
    EXPECT_EQ(byte, 'x');
}

TEST_F(FileStreamTest, EightBitPathsNameTheFilesTheFileSystemFinds)
{
    // A native path holding 8-bit characters names the same file for the
    // stream as for the file-system service's size query.
    WriteBytes("caf\xC3\xA9.bin", "xyz");
    LIFileSystem* fileSystem = LIFileSystem::Get();
    // The character U+00E9 becomes the two UTF-8 bytes C3 A9 in the name on disk, so the size of 3
    // proves that the converted name was found.
    EXPECT_EQ(fileSystem->GetFileSize(LString(u"caf\u00E9.bin"), false), 3);
    LFileStream in(LString(u"caf\u00E9.bin"), false);
    ASSERT_TRUE(in.Open());
    char byte = 0;
    EXPECT_TRUE(in.ReadByte(byte));
    EXPECT_EQ(byte, 'x');
    in.Close();

    LFileStream out(LString(u"na\u00EFve.bin"), false);
    out.SetMode(1);
    ASSERT_TRUE(out.Open());
    EXPECT_TRUE(out.WriteByte('n'));
    out.Close();
    EXPECT_EQ(FileBytes("na\xC3\xAFve.bin"), "n");
    EXPECT_TRUE(fileSystem->FileExists(LString(u"na\u00EFve.bin"), false));
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(FileStreamTest, UntranslatablePathIsReportedAndNeverOpens)
{
    LFileStream stream(LString(u"//nowhere/file.txt"), true);
    EXPECT_FALSE(stream.Open());
    auto lines = LogLines();
    // One bad path gives two lines: the file system reports the unknown mount, then the stream
    // reports that it has no native path.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], MatchesRegex(testlog::LinePattern("ERROR: ", "vexa/stdlib/LIFileSystem.cpp",
                                                            "Mount undefined: //nowhere")));
    EXPECT_THAT(lines[1], MatchesRegex(testlog::LinePattern("ERROR: ", kSource,
                                                            "LFileStream creation failure. Could not get native path.")));
}

TEST_F(FileStreamTest, OpeningFollowsTheMode)
{
    WriteBytes("existing.bin", "content");
    // Mode 1 cuts an existing file.
    {
        // The inner block ends the stream's life before the file is read back.
        LFileStream stream(LString(u"existing.bin"), false);
        stream.SetMode(1);
        ASSERT_TRUE(stream.Open());
    }
    EXPECT_EQ(FileBytes("existing.bin"), "");
    // Modes 0 and 2 need the file; an unknown mode opens nothing. No line.
    for (int mode : {0, 2}) {
        LFileStream stream(LString(u"absent.bin"), false);
        stream.SetMode(mode);
        EXPECT_FALSE(stream.Open());
    }
    // The file exists here, so the failure can come only from the mode.
    LFileStream odd(LString(u"existing.bin"), false);
    odd.SetMode(7);
    EXPECT_FALSE(odd.Open());
    EXPECT_FALSE(std::filesystem::exists("absent.bin"));
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(FileStreamTest, ReadAndWriteModeKeepsTheContent)
{
    WriteBytes("both.bin", "abcdef");
    LFileStream stream(LString(u"both.bin"), false);
    stream.SetMode(2);
    ASSERT_TRUE(stream.Open());
    // Two bytes are replaced in place: "cd" at offset 2 becomes "XY" and the rest stays, which a
    // mode that cuts the file on opening could not give.
    stream.SetPosition(2);
    EXPECT_TRUE(stream.Write(2, "XY"));
    stream.SetPosition(0);
    char bytes[6];
    EXPECT_TRUE(stream.Read(6, bytes));
    EXPECT_EQ(std::string(bytes, 6), "abXYef");
}

// Reads and writes share one position, and switching between them must neither lose nor repeat
// bytes. From "abcdefghij", the reads end at 4, "XY" and "Z" fill 4 to 6, the skip keeps "h" at 7,
// and "W" replaces "i" at 8, giving "abcdXYZhWj" before the appends.
TEST_F(FileStreamTest, RunsOfReadsAndWritesEachHappenAtTheStreamsPosition)
{
    WriteBytes("mixed.bin", "abcdefghij");
    LFileStream stream(LString(u"mixed.bin"), false);
    stream.SetMode(2);
    ASSERT_TRUE(stream.Open());
    char bytes[10];
    EXPECT_TRUE(stream.Read(2, bytes));
    EXPECT_TRUE(stream.Read(2, bytes + 2));     // straight on
    EXPECT_EQ(std::string(bytes, 4), "abcd");
    EXPECT_TRUE(stream.Write(2, "XY"));         // at 4, right after the reads
    EXPECT_TRUE(stream.Write(1, "Z"));          // straight on, at 6
    stream.Skip(1);
    EXPECT_TRUE(stream.Write(1, "W"));          // at 8, past the skipped byte
    stream.SetPosition(3);
    EXPECT_TRUE(stream.Read(4, bytes));         // reads what was just written
    EXPECT_EQ(std::string(bytes, 4), "dXYZ");
    stream.SetPosition(9);
    EXPECT_FALSE(stream.Read(4, bytes));        // short: only "j"
    EXPECT_EQ(stream.GetPosition(), 10);
    EXPECT_TRUE(stream.Write(1, "!"));          // appends after the short read
    EXPECT_TRUE(stream.Flush());                // written writes reach the file
    EXPECT_EQ(FileBytes("mixed.bin"), "abcdXYZhWj!");
    EXPECT_TRUE(stream.Write(1, "?"));
    EXPECT_TRUE(stream.Close());
    EXPECT_EQ(FileBytes("mixed.bin"), "abcdXYZhWj!?");
}

TEST_F(FileStreamTest, ShortReadAdvancesByWhatWasRead)
{
    WriteBytes("ten.bin", "0123456789");
    LFileStream stream(LString(u"ten.bin"), false);
    ASSERT_TRUE(stream.Open());
    char buffer[16];
    EXPECT_FALSE(stream.Read(16, buffer));
    // A read that cannot be filled returns false but still moves the position by the ten bytes it
    // got, not the sixteen requested.
    EXPECT_EQ(stream.GetPosition(), 10);
    // The stream recovers after the end of the file.
    stream.SetPosition(8);
    EXPECT_TRUE(stream.Read(2, buffer));
    EXPECT_EQ(std::string(buffer, 2), "89");
}

TEST_F(FileStreamTest, StateMisuseIsReported)
{
    WriteBytes("file.bin", "x");
    LFileStream stream(LString(u"file.bin"), false);
    char byte;
    // The stream has not been opened yet, so these four calls fail and log one line apiece.
    EXPECT_FALSE(stream.Read(1, &byte));
    EXPECT_FALSE(stream.Write(1, "x"));
    EXPECT_FALSE(stream.Flush());
    EXPECT_FALSE(stream.Close());
    ASSERT_TRUE(stream.Open());
    // Opening twice counts as success and logs just a warning, so the stream stays usable.
    EXPECT_TRUE(stream.Open());
    EXPECT_FALSE(stream.SetMode(1));
    EXPECT_TRUE(stream.Flush());
    // Still in read mode: the mode stayed as it was.
    EXPECT_FALSE(stream.Write(1, "y"));
    EXPECT_EQ(FileBytes("file.bin"), "x");

    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_THAT(lines[0], MatchesRegex(testlog::LinePattern("ERROR: ", kSource, "Attempt to read from unopened stream.")));
    EXPECT_THAT(lines[1], MatchesRegex(testlog::LinePattern("ERROR: ", kSource, "Attempt to write to unopened stream.")));
    EXPECT_THAT(lines[2], MatchesRegex(testlog::LinePattern("ERROR: ", kSource, "Attempt to flush an unopened stream.")));
    EXPECT_THAT(lines[3], MatchesRegex(testlog::LinePattern("WARNING: ", kSource, "Attempt to close an unopened stream.")));
    EXPECT_THAT(lines[4], MatchesRegex(testlog::LinePattern("WARNING: ", kSource, "Attempt to open an already opened stream.")));
    EXPECT_THAT(lines[5], MatchesRegex(testlog::LinePattern("ERROR: ", kSource, "Attempt SetMode on an open stream.")));
}

TEST_F(FileStreamTest, ReopeningStartsAtTheBeginning)
{
    WriteBytes("again.bin", "ab");
    LFileStream stream(LString(u"again.bin"), false);
    ASSERT_TRUE(stream.Open());
    char byte;
    stream.Read(1, &byte);
    stream.Close();
    ASSERT_TRUE(stream.Open());
    // The position must be reset by the reopening itself; the earlier read had moved it to 1.
    EXPECT_EQ(stream.GetPosition(), 0);
    EXPECT_TRUE(stream.Read(1, &byte));
    EXPECT_EQ(byte, 'a');
}

// Writes five bytes, a four-byte 7 and a one-byte true. With fail set, it returns false before
// anything is written.
class Record : public LISerializable
{
public:
    bool fail = false;
    bool Read(LIStream&) override { return true; }
    bool Write(LIStream& aStream) override { return !fail && aStream.WriteInt(7) && aStream.WriteBool(true); }
};

TEST_F(FileStreamTest, WriteToFileReplacesTheFileWithTheRecord)
{
    // The old content is longer than the five-byte record, so leftovers would show if the file
    // were not cut first.
    WriteBytes("record.bin", "previous content");
    Record record;
    EXPECT_TRUE(LFileStream::WriteToFile(&record, LString(u"record.bin"), false));
    EXPECT_EQ(FileBytes("record.bin"), std::string("\x07\0\0\0\x01", 5));
    EXPECT_TRUE(LogLines().empty());

    // A null record is refused with a logged assertion and a false result; the run continues.
    EXPECT_FALSE(LFileStream::WriteToFile(nullptr, LString(u"record.bin"), false));
    record.fail = true;
    EXPECT_FALSE(LFileStream::WriteToFile(&record, LString(u"record.bin"), false));
    EXPECT_FALSE(LFileStream::WriteToFile(&record, LString(u"missing/record.bin"), false));
    auto lines = LogLines();
    // The null record and the failing record log one line apiece, and the missing folder logs
    // three: the delete, the create, and then WriteToFile itself.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_THAT(lines[0], MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", kSource, "NULL arg.")));
    EXPECT_THAT(lines[1], MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", kSource, "Write failure.")));
    // A missing folder: deleting reports, creating fails.
    EXPECT_THAT(lines[2], MatchesRegex(testlog::LinePattern("ERROR: ", "vexa/stdlib/LFileSystemWin.cpp",
                                                            "File delete failure. Error code: 3")));
    EXPECT_THAT(lines[3], MatchesRegex(testlog::LinePattern("ERROR: ", "vexa/stdlib/LFileSystemWin.cpp",
                                                            "Could not create file:missing/record.bin, error code:3")));
    EXPECT_THAT(lines[4], MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", kSource, "Could not create file.")));
}

} // namespace VEXA_FILE_NAMESPACE
