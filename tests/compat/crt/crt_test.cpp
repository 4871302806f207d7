#include "crt/crt.h"
#include "crt/path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(CrtRandTest, FollowsThePlatformSequence)
{
    // Seeded with 1 at start, and again by srand(1).
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int value : expected)
        EXPECT_EQ(rand(), value);
    srand(1);
    for (int value : expected)
        EXPECT_EQ(rand(), value);
    srand(12345);
    int first = rand();
    EXPECT_EQ(first, static_cast<int>(((12345u * 214013u + 2531011u) >> 16) & 0x7FFF));
    for (int i = 0; i < 10000; ++i) {
        int value = rand();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, COMPAT_RAND_MAX);
    }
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

} // namespace
