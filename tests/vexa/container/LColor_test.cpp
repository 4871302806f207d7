/*
 * Pins down the colour type: four float channels that can be built from floats, bytes or a packed
 * ARGB word, combined by arithmetic, and stored in a stream. The thread through the tests is where
 * clamping to 0..1 happens. Constructors and the operators that return a new colour clamp, while
 * Set and the compound operators keep values outside the range, and packing into a word limits
 * them again. Channel order matters too, since arguments run alpha first but the stream record
 * puts alpha last.
 */
#include "container/LColor.h"

#include "container/LString.h"
#include "stdlib/LMemoryStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace VEXA_FILE_NAMESPACE {

void ExpectChannels(const LColor& aColor, float aA, float aR, float aG, float aB)
{
    // The comparison allows a few units of rounding and fails for NaN, so NaN channels have to be
    // tested with isnan instead.
    EXPECT_FLOAT_EQ(aColor.a, aA);
    EXPECT_FLOAT_EQ(aColor.r, aR);
    EXPECT_FLOAT_EQ(aColor.g, aG);
    EXPECT_FLOAT_EQ(aColor.b, aB);
}

TEST(LColorTest, FloatConstructorsClampAndSetDoesNot)
{
    ExpectChannels(LColor(1.5f, -0.2f, 0.5f, 2.0f), 1, 0, 0.5f, 1);
    // With three floats the arguments are red, green and blue, and alpha becomes 1.
    ExpectChannels(LColor(0.25f, 7.0f, -1.0f), 1, 0.25f, 1, 0);
    ExpectChannels(LColor(), 0, 0, 0, 0);
    EXPECT_TRUE(std::isnan(LColor(NAN, 0.0f, 0.0f, 0.0f).a));

    LColor raw;
    raw.Set(1, 2, -3, 0.5f);
    ExpectChannels(raw, 1, 2, -3, 0.5f);
}

TEST(LColorTest, ConvertsToAndFromARGBWords)
{
    // Each byte is divided by 255: 0x33 is 51, and 51 / 255 = 0.2.
    LColor color(0xFF336699u);
    ExpectChannels(color, 1, 0.2f, 0.4f, 0.6f);
    EXPECT_EQ(color.ToARGB(), 0xFF336699u);

    // The top byte is unsigned: 0x80 is about one half, not negative.
    EXPECT_FLOAT_EQ(LColor(0x80000000u).a, 128.0f / 255.0f);

    // Every byte value comes back unchanged.
    for (unsigned int k = 0; k < 256; ++k) {
        // The casts select the byte constructors. Green runs against alpha and red, so a mix-up
        // with it shows for every k.
        LColor bytes(static_cast<unsigned char>(k), static_cast<unsigned char>(k), static_cast<unsigned char>(255 - k),
                     static_cast<unsigned char>(0));
        ASSERT_EQ(bytes.ToARGB(), k << 24 | k << 16 | (255 - k) << 8) << k;
    }
    ExpectChannels(LColor(static_cast<unsigned char>(51), static_cast<unsigned char>(102),
                          static_cast<unsigned char>(153)),
                   1, 0.2f, 0.4f, 0.6f);
}

TEST(LColorTest, OutOfRangeChannelsDoNotSpillIntoTheirNeighbours)
{
    struct Case
    {
        float a, r, g, b;
        unsigned int expected;
    };
    // Scaling by 255 cuts the fraction: 0.5 gives 127.5 and so 0x7F. Unlimited, red 510 is 0x1FE,
    // and its ninth bit would land in alpha.
    const Case cases[] = {
        {1, 2, 0, 0, 0xFFFF0000u},   // red 510 stays red
        {0, 0, 0, 1.5f, 0x000000FFu}, // blue 382 stays blue
        {1, -1, 0.5f, 0, 0xFF007F00u}, // negative red becomes 0
        {NAN, 0, 0, 0, 0x00000000u},
    };
    for (const Case& c : cases) {
        LColor color;
        // Set is needed here because the constructor would clamp the values before ToARGB sees
        // them.
        color.Set(c.a, c.r, c.g, c.b);
        EXPECT_EQ(color.ToARGB(), c.expected) << std::hex << c.expected;
    }
}

TEST(LColorTest, ArithmeticClampsOnlyInTheNewColour)
{
    LColor half(0.5f, 0.5f, 0.5f, 0.5f);
    LColor other(0.75f, 0.25f, 0.0f, 0.0f);
    // Alpha adds up to 1.25: the new colour holds 1, whereas the += below leaves 1.25 in place.
    ExpectChannels(half + other, 1, 0.75f, 0.5f, 0.5f);
    LColor sum = half;
    sum += other;
    ExpectChannels(sum, 1.25f, 0.75f, 0.5f, 0.5f);

    ExpectChannels(half * 3.0f, 1, 1, 1, 1);
    LColor scaled = half;
    scaled *= 3.0f;
    ExpectChannels(scaled, 1.5f, 1.5f, 1.5f, 1.5f);
    ExpectChannels(half * other, 0.375f, 0.125f, 0, 0);
    ExpectChannels(half + 0.25f, 0.75f, 0.75f, 0.75f, 0.75f);

    LColor powered = half;
    powered.Pow(2.0f);
    ExpectChannels(powered, 0.25f, 0.25f, 0.25f, 0.25f);
}

TEST(LColorTest, ComparesExactly)
{
    EXPECT_TRUE(LColor(0xFF336699u) == LColor(0xFF336699u));
    EXPECT_TRUE(LColor(0xFF336699u) != LColor(0xFF336698u));
    LColor nan;
    nan.Set(NAN, 0, 0, 0);
    // NaN is unequal to itself, so even the same object does not compare equal.
    EXPECT_FALSE(nan == nan);
    EXPECT_TRUE(nan != nan);
}

TEST(LColorTest, StreamRecordHoldsRedFirstAndAlphaLast)
{
    LColor color(0.25f, 0.5f, 0.75f, 1.0f);
    LMemoryStream stream(4, -1);
    ASSERT_TRUE(color.Write(stream));
    ASSERT_EQ(stream.GetPosition(), 16);
    float record[4];
    std::memcpy(record, stream.GetData(), 16);
    EXPECT_EQ(record[0], 0.5f);
    EXPECT_EQ(record[1], 0.75f);
    EXPECT_EQ(record[2], 1.0f);
    EXPECT_EQ(record[3], 0.25f);

    stream.SetPosition(0);
    LColor back;
    ASSERT_TRUE(back.Read(stream));
    EXPECT_TRUE(back == color);

    // A short record: every read is attempted, the answer is false.
    stream.SetPosition(8);
    LColor partial;
    EXPECT_FALSE(partial.Read(stream));
    EXPECT_EQ(partial.r, 1.0f);
    EXPECT_EQ(partial.g, 0.25f);
}

TEST(LColorTest, DumpTextShowsTheChannels)
{
    LColor color(0.25f, 0.5f, 0.75f, 1.0f);
    LString text = color.ToString();
    char expected[128];
    std::snprintf(expected, sizeof(expected), "[LColor <%llx> A:0.250000 R:0.500000 G:0.750000 B:1.000000]",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(&color)));
    EXPECT_EQ(std::u16string(text.GetChars()), std::u16string(expected, expected + std::strlen(expected)));
}

} // namespace VEXA_FILE_NAMESPACE
