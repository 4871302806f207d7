/*
 * Loads property lists from files on disk and compares the outcome with the same text parsed from
 * memory, with fixed dumps or with the sample data. Tests write small files byte by byte, call
 * LoadFromFile with a plain or a symbolic path, and inspect the resulting tree and the log. A
 * successful load replaces the list's contents, while a failed one must leave them alone, so
 * several lists are filled before loading. The last test swaps in a file system that misreports
 * sizes, which makes a read come up short on purpose.
 */
#include "container/LPropertyList.h"

#include "memory/LMemoryManager.h"
#include "object/LIObjectCreator.h"
#include "object/LRegistry.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LFileSystemWin.h"

#include "ContainerLog.h"
#include "PropertyListDump.h"
#include "SampleData.h"
#include "ServiceTest.h"
#include "TestText.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

void WriteBytes(const std::string& aPath, const std::string& aBytes)
{
    // Binary mode keeps CR and LF as given; text mode on Windows would turn each LF into CR LF and
    // spoil the line end tests. The stream closes at the end of the function, so the bytes are in
    // the file before a test loads it.
    std::ofstream out(aPath, std::ios::binary);
    out << aBytes;
}

using PropertyListFileTest = ServiceTest;

TEST_F(PropertyListFileTest, WorkedExampleLoadsAlikeWithCrLfAndLf)
{
    WriteBytes("lf.txt", ExampleText("\n"));
    WriteBytes("crlf.txt", ExampleText("\r\n"));
    for (const char16_t* path : {u"lf.txt", u"crlf.txt"}) {
        LPropertyList list;
        EXPECT_TRUE(list.LoadFromFile(LString(path), false));
        EXPECT_EQ(Dump(list), ExampleTree()) << Narrow(path);
    }
}

TEST_F(PropertyListFileTest, EmptyFileGivesAnEmptyList)
{
    WriteBytes("empty.txt", "");
    WriteBytes("comments.txt", "// nothing\r\n\r\n\t// here\r\n");
    for (const char16_t* path : {u"empty.txt", u"comments.txt"}) {
        LPropertyList list;
        // The old entry shows that loading a file without any entries still replaces the contents;
        // a count of 0 in a fresh list would prove nothing.
        list.Parse(LString(u"old=1"));
        EXPECT_TRUE(list.LoadFromFile(LString(path), false));
        EXPECT_EQ(list.GetCount(), 0) << Narrow(path);
    }
    EXPECT_EQ(FailureLines(), Lines{});
}

TEST_F(PropertyListFileTest, TextEndsAtTheFirstZeroByte)
{
    // The length 8 covers a=1, CR, LF and b=2. The zero byte is appended as a string of its own
    // because a literal converted without a length would end there, and c=3 would never reach the
    // file.
    WriteBytes("zero.txt", std::string("a=1\r\nb=2", 8) + std::string(1, '\0') + "c=3\r\n");
    LPropertyList list;
    EXPECT_TRUE(list.LoadFromFile(LString(u"zero.txt"), false));
    EXPECT_EQ(Dump(list), "a=1;b=2;");
}

TEST_F(PropertyListFileTest, FileBytesReadAsTheirWidenedText)
{
    // Texts whose reading depends on every unit: bytes above 0x7F, joined
    // lines, skipped lines, nesting, repeats and lines without their group.
    const std::string texts[] = {
        "caf\xe9=\xff\x80\r\n\xe9t\xe9\r\n\tn=\x80\\\r\n\t\t\x81\r\n",
        "a=one \\\r\n\t\t  two \\\r\n// c\r\n three\r\nb=1\\",
        "g\r\n\th\r\n\t\tx=1\r\n\th\r\n\t\ty=2\r\n\t\t\tdeep=3\r\n\\\r\n  \r\n\rskip=1\r\n",
    };
    int n = 0;
    for (const std::string& text : texts) {
        const std::string path = "read" + std::to_string(n++) + ".txt";
        WriteBytes(path, text);
        // The log is cleared before each of the two readings, so that the warnings of parsing from
        // memory can be compared with those of loading alone. Both trees and both logs have to
        // agree.
        testlog::Clear();
        LPropertyList parsed;
        parsed.Parse(LString(text.c_str()));
        const Lines parsedLog = FailureLines();
        testlog::Clear();
        LPropertyList loaded;
        EXPECT_TRUE(loaded.LoadFromFile(LString(path.c_str()), false));
        EXPECT_EQ(Dump(loaded), Dump(parsed)) << path;
        EXPECT_EQ(FailureLines(), parsedLog) << path;
    }
    // Bytes above 0x7F become units 0xFF80 to 0xFFFF in keys and values.
    LPropertyList list;
    ASSERT_TRUE(list.LoadFromFile(LString(u"read0.txt"), false));
    // The byte 0xE9 is widened with its sign, giving 0xFFE9 and not 0x00E9. The key is still four
    // units long, one for each byte.
    const LString key = list.GetKey(0);
    ASSERT_EQ(key.GetLength(), 4);
    EXPECT_EQ(key.GetChars()[3], char16_t(0xFFE9));
    bool found = false;
    const LString value = list.GetString(key, &found);
    ASSERT_EQ(value.GetLength(), 2);
    EXPECT_EQ(value.GetChars()[0], char16_t(0xFFFF));
    EXPECT_EQ(value.GetChars()[1], char16_t(0xFF80));
}

TEST_F(PropertyListFileTest, MissingFileLeavesTheListAsItWas)
{
    LPropertyList list;
    list.Parse(LString(u"keep=1"));
    // Clearing after the parse leaves only what the load itself logs, which the count of exactly
    // one line depends on.
    testlog::Clear();
    EXPECT_FALSE(list.LoadFromFile(LString(u"missing.txt"), false));
    EXPECT_EQ(Dump(list), "keep=1;");
    // Only the file system's own report: the reader adds none.
    const std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    // The number after the file name is left open in the pattern, so that edits to the file system
    // source do not break the test.
    EXPECT_THAT(lines[0], MatchesRegex("^ERROR: vexa/stdlib/LFileSystemWin.cpp, [0-9]+: GetFileSize failure.*"));
}

TEST_F(PropertyListFileTest, MissingSymbolicFileFails)
{
    // The roots are mounted first so that the failure comes from the absent file and not from an
    // unknown root.
    ASSERT_TRUE(sampledata::MountRoots());
    LPropertyList list;
    EXPECT_FALSE(list.LoadFromFile(LString(u"//scenes/none/scene.txt"), true));
    EXPECT_EQ(list.GetCount(), 0);
}

// The sample data written by tools/make_data.py, read through the symbolic
// roots: the values here are the ones the generator writes.
TEST_F(PropertyListFileTest, SampleTitleCardsLoadThroughTheScenesRoot)
{
    ASSERT_TRUE(sampledata::MountRoots());
    LPropertyList scenes;
    ASSERT_TRUE(scenes.LoadFromFile(LString(u"//scenes/scenes.txt"), true));
    // The count is asserted because the calls below read fixed positions up to 5.
    ASSERT_EQ(scenes.GetCount(), 6);
    EXPECT_EQ(Narrow(scenes.GetKey(0)), "case01/harbour");
    EXPECT_EQ(Narrow(scenes.GetKey(1)), "case01/warehouse");
    EXPECT_EQ(Narrow(scenes.GetKey(2)), "case01/riverbank");
    EXPECT_EQ(Narrow(scenes.GetKey(5)), "case04/victimshotel");

    bool found = false;
    // The slash is an ordinary character of the key. Paths are split at dots only, so this looks
    // up one group in the root.
    const LPropertyList* harbour = scenes.GetList(u"case01/harbour");
    ASSERT_NE(harbour, nullptr);
    EXPECT_THAT(Pieces(harbour->GetVectorString(u"location", &found)),
                ElementsAre("Harbour Master's Office", "Pier 4"));
    EXPECT_TRUE(found);
    EXPECT_THAT(Pieces(harbour->GetVectorString(u"address", &found)), ElementsAre("17 Quay Street"));
    const LPropertyList* warehouse = scenes.GetListAt(1);
    ASSERT_NE(warehouse, nullptr);
    EXPECT_THAT(Pieces(warehouse->GetVectorString(u"location", &found)), ElementsAre("Coldwater Warehouse"));
    EXPECT_THAT(Pieces(warehouse->GetVectorString(u"address", &found)), ElementsAre("Unit 9", "Dockside Estate"));
    EXPECT_EQ(FailureLines(), Lines{});
}

// Uses no fixture and mounts nothing: it looks at the folders on disk directly, and the failure
// message names the one that is absent.
TEST(SampleDataTest, DataFolderHoldsTheSymbolicRootFolders)
{
    for (const char* root :
         {"textures", "meshes", "animations", "interviews", "sounds", "scenes", "characters", "gestures"})
        EXPECT_TRUE(std::filesystem::is_directory(sampledata::Folder() + "/" + root)) << root;
}

// A file system that claims every file is longer than it is, as when a file
// shrinks between being sized and being read.
class ShrinkingFileSystem : public LFileSystemWin
{
public:
    int GetFileSize(const LString& aPath, bool aIsVirtualPath) override
    {
        const int size = LFileSystemWin::GetFileSize(aPath, aIsVirtualPath);
        // A negative size is an error code and passes through unchanged, as adding 16 could turn
        // it into a valid-looking size. A file of 10 bytes is reported as 26.
        return size < 0 ? size : size + 16;
    }
};

// Carries the name filesystem, under which the registry is to find this creator when a file system
// is wanted.
class ShrinkingFileSystemCreator : public LIObjectCreator
{
public:
    ShrinkingFileSystemCreator() : LIObjectCreator(LString(u"filesystem")) {}
    LIObject* Create() override { return LNEW ShrinkingFileSystem(); }
};

class PropertyListShortReadTest : public LogTest
{
protected:
    void SetUp() override
    {
        LogTest::SetUp();
        // Registered before the test body runs, so that the first load already gets the file
        // system with the wrong sizes.
        LRegistry::Get()->AddCreator(LNEW ShrinkingFileSystemCreator());
    }
    void TearDown() override { delete LCleaner::Get(); }
};

TEST_F(PropertyListShortReadTest, ShortReadLeavesTheListAsItWas)
{
    // The file holds 10 bytes but 26 are announced, so the read delivers less than was asked for.
    // The load must notice this before it touches the list, and keep=1 survives.
    WriteBytes("short.txt", "a=1\r\nb=2\r\n");
    LPropertyList list;
    list.Parse(LString(u"keep=1"));
    EXPECT_FALSE(list.LoadFromFile(LString(u"short.txt"), false));
    EXPECT_EQ(Dump(list), "keep=1;");
    EXPECT_EQ(FailureLines(),
              Lines{"ERROR: vexa/container/LPropertyList.cpp | LoadFromFile failure. Short read: short.txt"});
}

} // namespace VEXA_FILE_NAMESPACE
