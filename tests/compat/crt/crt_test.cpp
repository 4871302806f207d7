#include "crt/crt.h"
#include "crt/path.h"
#include "crt/testing.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

TEST(CrtRandTest, FollowsThePlatformSequence)
{
    // The test's own seeds, whatever seed the run holds: srand(1) gives the
    // platform's well-known first draws, a hold on 1 gives the same ones, and
    // every draw after srand(12345) is the next step of the platform's linear
    // congruential generator, its high bits cut to 0..32767.
    compat::testing::ReleaseRandomSeed();
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    srand(1);
    for (int value : expected)
        EXPECT_EQ(rand(), value);
    compat::testing::HoldRandomSeed(1);
    for (int value : expected)
        EXPECT_EQ(rand(), value);
    compat::testing::ReleaseRandomSeed();
    srand(12345);
    unsigned int state = 12345u;
    for (int i = 0; i < 10000; ++i) {
        state = state * 214013u + 2531011u;
        const int value = rand();
        ASSERT_EQ(value, static_cast<int>((state >> 16) & 0x7FFFu)) << i;
        ASSERT_GE(value, 0);
        ASSERT_LE(value, COMPAT_RAND_MAX);
    }
}

// A held seed decides every draw: srand, as the game calls it with the
// time, changes nothing until the hold is released; holding again restarts
// from the seed.
TEST(CrtRandTest, AHeldSeedIgnoresSrand)
{
    compat::testing::HoldRandomSeed(12345);
    EXPECT_TRUE(compat::testing::IsRandomSeedHeld());
    std::vector<int> run;
    for (int i = 0; i < 6; ++i)
        run.push_back(rand());
    EXPECT_EQ(run[0], static_cast<int>(((12345u * 214013u + 2531011u) >> 16) & 0x7FFF));
    compat::testing::HoldRandomSeed(12345);
    for (size_t i = 0; i < run.size(); ++i) {
        srand(static_cast<unsigned int>(std::time(nullptr) + i));
        EXPECT_EQ(rand(), run[i]) << i;
    }
    compat::testing::ReleaseRandomSeed();
    EXPECT_FALSE(compat::testing::IsRandomSeedHeld());
    srand(12345);
    EXPECT_EQ(rand(), run[0]);
    srand(1);
    EXPECT_EQ(rand(), 41);
    // Back to the hold every test starts under.
    compat::testing::HoldRandomSeed(1);
}

TEST(CrtPathTest, ResolvesNamesIgnoringCase)
{
    std::filesystem::create_directories("Data/Textures");
    std::ofstream("Data/Textures/White.BMP") << "x";
    struct Case
    {
        const char* written;
        const char* resolved;
    };
    const Case cases[] = {
        {"Data/Textures/White.BMP", "Data/Textures/White.BMP"},
        {"data/textures/white.bmp", "Data/Textures/White.BMP"},
        {"./DATA//textures/../Textures/white.bmp", "./Data//Textures/../Textures/White.BMP"},
        // A new file keeps its name under its resolved folders.
        {"data/textures/new.bmp", "Data/Textures/new.bmp"},
        {"data/missing/white.bmp", "Data/missing/white.bmp"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(crt::ResolvePath(c.written), c.resolved) << c.written;

    std::string absolute = std::filesystem::current_path().string() + "/data/TEXTURES";
    EXPECT_EQ(crt::ResolvePath(absolute), std::filesystem::current_path().string() + "/Data/Textures");
}

TEST(CrtPathTest, NarrowPathsAreLatin1)
{
    std::filesystem::create_directories("Caf\xC3\xA9");
    // The byte E9 is the character U+00E9, found in any letter case.
    EXPECT_EQ(crt::ResolveAnsiPath("caf\xE9/new.txt"), "Caf\xC3\xA9/new.txt");
    EXPECT_EQ(crt::ResolveAnsiPath("plain"), "plain");
}

} // namespace VEXA_FILE_NAMESPACE
