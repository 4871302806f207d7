/*
 * Checks how the memory stream grows, guards its bounds and replaces its content from a buffer or
 * a file. Reads are limited by the capacity and not by what was written, which lets a helper
 * measure the capacity through reads alone. Calls that are refused must keep the position and the
 * old content, so tests write something first and look for it afterwards. The file tests create
 * their files in the working directory and load them by plain or mounted path.
 */
#include "stdlib/LMemoryStream.h"

#include "container/LString.h"
#include "stdlib/LIFileSystem.h"

#include "ServiceTest.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

using ::testing::MatchesRegex;

// The capacity as the stream shows it: the last byte that a read reaches.
int Capacity(LMemoryStream& aStream)
{
    int saved = aStream.GetPosition();
    int capacity = 0;
    char byte;
    // Doubles the probe until a byte cannot be read, then continues one byte at a time. With a
    // capacity of 10, probes 1, 2, 4 and 8 succeed and 16 fails; the walk from position 8 then
    // reads two more bytes and ends at 10.
    for (int probe = 1; probe < 1 << 20; probe *= 2) {
        aStream.SetPosition(probe - 1);
        if (!aStream.Read(1, &byte))
            break;
        capacity = probe;
    }
    // Walk up from the largest readable power of two.
    for (aStream.SetPosition(capacity); aStream.Read(1, &byte);)
        ++capacity;
    // The probing moved the position, which callers may still check or use.
    aStream.SetPosition(saved);
    return capacity;
}

class MemoryStreamTest : public LogTest {};
class MemoryStreamFileTest : public ServiceTest {};

TEST_F(MemoryStreamTest, GrowthFollowsTheRule)
{
    struct Case
    {
        int capacity, growth, expected;
    };
    // Writing five bytes into four forces one growth, and the results build on the needed size of
    // 5. Growth 0 adds nothing, -1 doubles to 10, -2 adds a half (5 + 2), -4 adds a quarter (5 +
    // 1), and a positive value is added as it is (5 + 10). -3 gives the bare 5.
    const Case cases[] = {{4, 0, 5}, {4, -1, 10}, {4, -2, 7}, {4, -4, 6}, {4, 10, 15}, {4, -3, 5}};
    const char data[5] = {1, 2, 3, 4, 5};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.growth);
        LMemoryStream stream(c.capacity, c.growth);
        ASSERT_TRUE(stream.Write(5, data));
        EXPECT_EQ(stream.GetPosition(), 5);
        EXPECT_EQ(Capacity(stream), c.expected);
    }
}

TEST_F(MemoryStreamTest, SmallCapacitiesBecomeFourAndLargeWritesDouble)
{
    LMemoryStream tiny(2, -1);
    EXPECT_EQ(Capacity(tiny), 4);

    LMemoryStream stream(1024, -1);
    std::vector<char> block(1000, 'x');
    ASSERT_TRUE(stream.Write(1000, block.data()));
    ASSERT_TRUE(stream.Write(100, block.data()));
    EXPECT_EQ(stream.GetPosition(), 1100);
    // The doubling applies to the 1100 bytes needed, not to the old capacity of 1024.
    EXPECT_EQ(Capacity(stream), 2200);
}

TEST_F(MemoryStreamTest, WrittenBytesArePreservedAcrossGrowthAndNewBytesAreZero)
{
    LMemoryStream stream(4, -1);
    const char first[10] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
    ASSERT_TRUE(stream.Write(10, first));
    EXPECT_EQ(stream.GetPosition(), 10);
    EXPECT_EQ(std::string(stream.GetData(), 10), "0123456789");
    // Skipping leaves a gap that a later write grows over: it reads as zeros.
    stream.Skip(5);
    ASSERT_TRUE(stream.Write(1, "z"));
    // The length is given because the text contains zeros: ten digits, five skipped bytes and the
    // z make 16.
    EXPECT_EQ(std::string(stream.GetData(), 16), std::string("0123456789\0\0\0\0\0z", 16));
}

TEST_F(MemoryStreamTest, ReadsOutsideTheBufferFailAndCopyNothing)
{
    LMemoryStream stream(4, -1);
    stream.CreateFromBuffer(4, "abcd");
    struct Case
    {
        const char* name;
        int position, size;
    };
    // At position -1 a size of 2 ends inside the buffer, so checking the end alone would let it
    // through. In the last case position plus size exceeds the largest int, and a wrapped sum
    // would look small.
    const Case cases[] = {
        {"past the end", 2, 3}, {"at the end", 4, 1}, {"negative size", 0, -1}, {"negative position", -1, 2},
        {"far beyond", 0x7FFFFFF0, 0x20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char out[4] = {'-', '-', '-', '-'};
        stream.SetPosition(c.position);
        EXPECT_FALSE(stream.Read(c.size, out));
        // The dashes show that not even the bytes within range were copied.
        EXPECT_EQ(std::string(out, 4), "----");
        EXPECT_EQ(stream.GetPosition(), c.position);
    }
    char out[4];
    stream.SetPosition(0);
    EXPECT_TRUE(stream.Read(4, out));
    EXPECT_EQ(std::string(out, 4), "abcd");
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(MemoryStreamTest, WritesAtANegativePositionOrSizeAreRefused)
{
    LMemoryStream stream(4, -1);
    stream.SetPosition(-2);
    EXPECT_FALSE(stream.Write(1, "x"));
    stream.SetPosition(0);
    EXPECT_FALSE(stream.Write(-1, "x"));
    EXPECT_EQ(stream.GetPosition(), 0);
}

TEST_F(MemoryStreamTest, CreateFromBufferReplacesTheContentOrKeepsIt)
{
    LMemoryStream stream(4, -1);
    ASSERT_TRUE(stream.Write(3, "old"));
    // Both arguments are checked before the old buffer is given up.
    EXPECT_FALSE(stream.CreateFromBuffer(2, nullptr));
    EXPECT_FALSE(stream.CreateFromBuffer(-1, "xy"));
    EXPECT_EQ(stream.GetPosition(), 3);
    EXPECT_EQ(std::string(stream.GetData(), 3), "old");
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines)
        EXPECT_THAT(line, MatchesRegex(testlog::LinePattern("ERROR: ", "vexa/stdlib/LMemoryStream.cpp",
                                                            "CreateFromBuffer failure. Invalid arg.")));

    ASSERT_TRUE(stream.CreateFromBuffer(2, "xy"));
    EXPECT_EQ(stream.GetPosition(), 0);
    // The buffer takes exactly the given size; the minimum of four seen with the constructor does
    // not apply here.
    EXPECT_EQ(Capacity(stream), 2);
}

TEST_F(MemoryStreamFileTest, LoadFromFileReadsTheWholeFile)
{
    {
        std::ofstream out("asset.bin", std::ios::binary);
        // The literal is split because a hex escape would swallow the following a as another
        // digit. The explicit length keeps the embedded zeros.
        out.write("\x03\x00\x00\x00" "a\0b\0c\0\0\0", 12);
    }
    LMemoryStream stream(1024, -1);
    ASSERT_TRUE(stream.LoadFromFile(LString(u"asset.bin"), false));
    EXPECT_EQ(stream.GetPosition(), 0);
    LString text;
    ASSERT_TRUE(stream.ReadString(text));
    EXPECT_TRUE(text == LString(u"abc"));
    // The buffer is exactly the file.
    char byte;
    // The string used up the 12 bytes of the file, and nothing of the earlier 1024-byte capacity
    // is left to read.
    EXPECT_FALSE(stream.Read(1, &byte));
}

TEST_F(MemoryStreamFileTest, LoadFromFileOfAMissingFileKeepsTheContent)
{
    LMemoryStream stream(4, -1);
    ASSERT_TRUE(stream.Write(3, "old"));
    EXPECT_FALSE(stream.LoadFromFile(LString(u"missing.bin"), false));
    EXPECT_EQ(stream.GetPosition(), 3);
    EXPECT_EQ(std::string(stream.GetData(), 3), "old");
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", "vexa/stdlib/LMemoryStream.cpp",
                                                            "Failure opening file stream.")));
}

TEST_F(MemoryStreamFileTest, LoadFromFileKeepsTheContentWhenTheSizeIsUnknown)
{
    // A file of 4 GiB opens, but its size does not fit the answer.
    { std::ofstream create("big.bin"); }
    // 4 GiB is 2 to the power of 32, one more than an unsigned 32-bit size can hold. The ull
    // suffix makes the shift itself 64 bits wide.
    std::filesystem::resize_file("big.bin", 4ull << 30);
    LMemoryStream stream(4, -1);
    ASSERT_TRUE(stream.Write(3, "old"));
    EXPECT_FALSE(stream.LoadFromFile(LString(u"big.bin"), false));
    EXPECT_EQ(stream.GetPosition(), 3);
    EXPECT_EQ(std::string(stream.GetData(), 3), "old");
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], MatchesRegex(testlog::LinePattern("ERROR: ", "vexa/stdlib/LFileSystemWin.cpp",
                                                            "File size out of range.")));
    std::filesystem::remove("big.bin");
}

TEST_F(MemoryStreamFileTest, LoadFromFileThroughASymbolicPath)
{
    std::filesystem::create_directories("data/meshes");
    {
        // The inner block closes the file, so its bytes are written out before the stream loads
        // it.
        std::ofstream out("data/meshes/m.bin", std::ios::binary);
        out.write("\x01\x02", 2);
    }
    LIFileSystem::Get()->Mount(LString(u"//meshes"), LString(u"data/meshes"));
    LMemoryStream stream(1024, -1);
    // With true the path is resolved through the mount above, so //meshes/m.bin leads to
    // data/meshes/m.bin.
    ASSERT_TRUE(stream.LoadFromFile(LString(u"//meshes/m.bin"), true));
    EXPECT_EQ(std::string(stream.GetData(), 2), "\x01\x02");
    EXPECT_TRUE(LogLines().empty());
}

} // namespace VEXA_FILE_NAMESPACE
