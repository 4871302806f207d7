/*
 * Tests the options record directly, without any screen: defaults, saving, loading, damaged files
 * and a save that cannot open its file. The tests build or compare the 32 bytes in a folder
 * mounted as the data root. The options object is a singleton that reads the file when it is first
 * asked for, so a file must be written before that call, and deleting the cleaner makes the next
 * call read again.
 */
#include "ServiceTest.h"
#include "stdlib/LIFileSystem.h"
#include "util/QZCleaner.h"
#include "util/QZOptions.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

// "//dataroot" is the test's own folder; the options live in its game/.
class QZOptionsTest : public ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        // The folder must exist for a save to succeed; the last test removes it to make the save
        // fail.
        std::filesystem::create_directories("data/game");
        LString cwd;
        LIFileSystem::Get()->GetWorkingDirectory(cwd);
        LIFileSystem::Get()->Mount(LString(u"//dataroot"), cwd + u"/data");
    }
    void TearDown() override
    {
        // Ends the options singleton before the services it was used with are torn down, so that
        // the next test loads its own file.
        delete QZCleaner::Get();
        ServiceTest::TearDown();
    }

    static std::vector<uint8_t> FileBytes()
    {
        std::ifstream in("data/game/.options", std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    static void WriteFile(const std::vector<uint8_t>& aBytes)
    {
        std::ofstream out("data/game/.options", std::ios::binary);
        out.write(reinterpret_cast<const char*>(aBytes.data()), aBytes.size());
    }
    // Builds a record as skill, flags and volume in four-byte words. The number of flags is not
    // checked, so callers pass six to reach 4 + 24 + 4 = 32 bytes.
    static std::vector<uint8_t> Record(int aSkill, std::vector<int> aFlags, float aVolume)
    {
        std::vector<uint8_t> bytes;
        auto put = [&](uint32_t aWord) {
            // Writes the low byte first: the word 0x3F000000 becomes 0, 0, 0, 0x3F. A skill of -1
            // becomes four bytes of 0xFF.
            for (int i = 0; i < 4; ++i)
                bytes.push_back(uint8_t(aWord >> (8 * i)));
        };
        put(uint32_t(aSkill));
        for (int flag : aFlags)
            put(uint32_t(flag));
        uint32_t word;
        // Copies the bits of the float without converting them, so even a value that is not a
        // number reaches the file unchanged.
        std::memcpy(&word, &aVolume, 4);
        put(word);
        return bytes;
    }
};

TEST_F(QZOptionsTest, FirstRunKeepsDefaultsAndLogsOnce)
{
    QZOptions* options = QZOptions::Get();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->GetSkill(), 1);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(options->GetOption(i), 0) << i;
    EXPECT_EQ(options->volume, 1.0f);
    // A second call returns the same object and must not load again, which is why exactly one log
    // line is expected below.
    EXPECT_EQ(QZOptions::Get(), options);
    EXPECT_THAT(LogLines(), ::testing::ElementsAre(::testing::MatchesRegex(testlog::LinePattern(
                                "ERROR: ", "game/util/QZOptions.cpp", "Error opening .options file during load"))));
}

TEST_F(QZOptionsTest, SavesThe32BytesAndReadsThemBack)
{
    QZOptions* options = QZOptions::Get();
    options->SetSkill(2);
    const int flags[] = {1, 0, 1, 0, 0, 1};
    for (int i = 0; i < 6; ++i)
        options->SetOption(i, flags[i]);
    options->volume = 0.5f;
    ASSERT_TRUE(options->Save());
    // Spelled out byte by byte instead of using Record, so the file format is checked
    // independently of that helper.
    const std::vector<uint8_t> expected = {2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                           0, 0, 1, 0, 0, 0, 0, 0, 0, 0x3F};
    EXPECT_EQ(FileBytes(), expected);

    // Moves the values away from the saved ones, so the checks after Load cannot pass on what was
    // already in memory.
    options->SetSkill(0);
    options->SetOption(0, 0);
    options->volume = 0.1f;
    ASSERT_TRUE(options->Load());
    EXPECT_EQ(options->GetSkill(), 2);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(options->GetOption(i), flags[i]) << i;
    EXPECT_EQ(options->volume, 0.5f);
}

TEST_F(QZOptionsTest, DamagedFilesReadSafely)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int skill;
        int flag5;
        float volume;
    };
    std::vector<uint8_t> shortFile = Record(2, {1, 1, 1, 1, 1, 1}, 0.25f);
    // 22 bytes are 4 for the skill, 16 for four flags and 2 of the next flag. The volume is cut
    // off as well, so 1.0 is expected and not 0.25.
    shortFile.resize(22); // skill, flags 0..3 and half of flag 4
    // The expected rules: a skill outside 0 to 2 becomes 1, a volume is limited to 0 to 1, so 7
    // gives 1 and -2 gives 0, and one that is not a number becomes 1. One bad value leaves the
    // others as stored.
    const Case cases[] = {
        {"short file keeps the unread defaults", shortFile, 2, 0, 1.0f},
        {"empty file", {}, 1, 0, 1.0f},
        {"skill 3 reads as medium", Record(3, {0, 0, 0, 0, 0, 1}, 0.5f), 1, 1, 0.5f},
        {"skill -1 reads as medium", Record(-1, {0, 0, 0, 0, 0, 0}, 0.5f), 1, 0, 0.5f},
        {"volume above 1", Record(0, {0, 0, 0, 0, 0, 0}, 7.0f), 0, 0, 1.0f},
        {"volume below 0", Record(0, {0, 0, 0, 0, 0, 0}, -2.0f), 0, 0, 0.0f},
        {"volume not a number", Record(2, {0, 0, 0, 0, 0, 0}, nan), 2, 0, 1.0f},
    };
    for (const Case& c : cases) {
        WriteFile(c.bytes);
        QZOptions* options = QZOptions::Get();
        EXPECT_EQ(options->GetSkill(), c.skill) << c.name;
        EXPECT_EQ(options->GetOption(5), c.flag5) << c.name;
        EXPECT_EQ(options->volume, c.volume) << c.name;
        if (c.bytes.size() == 22) {
            // Flags 0 to 3 were read whole; flag 4 was cut in half and keeps 0.
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(options->GetOption(i), 1) << i;
            EXPECT_EQ(options->GetOption(4), 0);
        }
        // Drops the options object, so that the next pass's Get reads the file just written and
        // not the values of this case.
        delete QZCleaner::Get();
    }
}

TEST_F(QZOptionsTest, SaveWithoutTheFolderFailsAndKeepsTheValues)
{
    std::filesystem::remove_all("data/game");
    QZOptions* options = QZOptions::Get();
    options->SetSkill(0);
    // With the folder gone, the first Get has already logged a failed load; clearing leaves the
    // log to the save.
    testlog::Clear();
    EXPECT_FALSE(options->Save());
    EXPECT_EQ(options->GetSkill(), 0);
    EXPECT_THAT(LogLines(), ::testing::Contains(::testing::MatchesRegex(testlog::LinePattern(
                                "ERROR: ", "game/util/QZOptions.cpp", "Error opening .options file during save"))));
}

} // namespace VEXA_FILE_NAMESPACE
