/*
 * Checks the boxed value types by what they take from text, from plain numbers and from a stream,
 * and by the text they print about themselves. The tests read the value field directly after each
 * construction or read. The log counts as part of the result: parsing a float may leave a report,
 * while parsing integers must leave none. The small helpers at the top bring library strings and
 * addresses into forms that can be compared with expected text.
 */
#include "container/LBoolean.h"
#include "container/LFloat.h"
#include "container/LInt.h"
#include "container/LUInt.h"

#include "container/LString.h"
#include "stdlib/LMemoryStream.h"

#include "TestLog.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace VEXA_FILE_NAMESPACE {

using ::testing::MatchesRegex;

std::u16string Text(const LString& aText)
{
    return std::u16string(aText.GetChars(), aText.GetLength());
}

// Turns each char into one UTF-16 unit without decoding, so it is right only for ASCII text such
// as the dump lines below.
std::u16string Widen(const std::string& aText)
{
    return std::u16string(aText.begin(), aText.end());
}

std::string Address(const void* apObject)
{
    // A 64-bit address needs at most 16 hex digits, so 32 chars leave room for the terminator.
    char text[32];
    std::snprintf(text, sizeof(text), "%llx",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(apObject)));
    return text;
}

class BoxedValueTest : public LogTest {};

TEST_F(BoxedValueTest, FloatParsesANarrowDecimalForm)
{
    struct Case
    {
        const char16_t* text;
        float expected;
        int exponentReports;
    };
    // Parsing keeps what was read before the first character that does not fit: "1.2.3" stops at
    // the second dot and gives 1.2. A leading plus or space stops it at once, which gives 0. An
    // exponent is dropped but reported, even when no digits follow it, as in "3e".
    const Case cases[] = {
        {u"1.5", 1.5f, 0},  {u"1.5e3", 1.5f, 1}, {u"E5", 0.0f, 1}, {u"2x", 2.0f, 0},   {u"-.5", -0.5f, 0},
        {u"1.2.3", 1.2f, 0}, {u".", 0.0f, 0},    {u"+1", 0.0f, 0}, {u" 1", 0.0f, 0},   {u"--1", 0.0f, 0},
        {u"-", 0.0f, 0},     {u"", 0.0f, 0},     {u"-12.25", -12.25f, 0}, {u"3e", 3.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        // Reports are counted per case, so lines left by the case before must go first.
        testlog::Clear();
        EXPECT_FLOAT_EQ(LFloat(LString(c.text)).value, c.expected);
        auto lines = LogLines();
        ASSERT_EQ(static_cast<int>(lines.size()), c.exponentReports);
        for (const auto& line : lines)
            EXPECT_THAT(line, MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", "vexa/container/LFloat.cpp",
                                                                "Exponential notation not supported!")));
    }
}

TEST_F(BoxedValueTest, IntegersParseDigitsModuloTwoToThe32)
{
    struct IntCase
    {
        const char16_t* text;
        int expected;
    };
    // Values wrap to 32 bits: 4294967297 is 2^32 + 1 and gives 1, and 2147483648 gives the lowest
    // int. That int is written as -2147483647 - 1 because the literal 2147483648 does not fit an
    // int.
    const IntCase ints[] = {
        {u"12.9", 12}, {u"-17", -17}, {u"42abc", 42}, {u"1e3", 1}, {u"2147483648", -2147483647 - 1},
        {u"4294967295", -1}, {u"-2147483648", -2147483647 - 1}, {u"+5", 0}, {u" 5", 0}, {u"-", 0},
        {u"4294967297", 1},
    };
    for (const IntCase& c : ints)
        EXPECT_EQ(LInt(LString(c.text)).value, c.expected) << Text(LString(c.text)).size();

    struct UIntCase
    {
        const char16_t* text;
        unsigned int expected;
    };
    // The unsigned parser takes no minus sign: "-5" gives 0, not the wrapped 4294967291.
    const UIntCase uints[] = {{u"4294967295", 4294967295u}, {u"-5", 0u}, {u"4294967296", 0u}, {u"17x", 17u}};
    for (const UIntCase& c : uints)
        EXPECT_EQ(LUInt(LString(c.text)).value, c.expected);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(BoxedValueTest, BooleanIsTrueOnlyForTrueInAnyCase)
{
    for (const char16_t* text : {u"true", u"TRUE", u"True", u"tRuE"})
        EXPECT_TRUE(LBoolean(LString(text)).value);
    for (const char16_t* text : {u"1", u"yes", u" true", u"true ", u"", u"tru"})
        EXPECT_FALSE(LBoolean(LString(text)).value);
}

TEST_F(BoxedValueTest, NumberConstructorsConvert)
{
    EXPECT_EQ(LUInt(4294967295.0).value, 4294967295u);
    EXPECT_EQ(LInt(4294967295.0).value, -1);
    // Conversion cuts towards zero, so -2.9 becomes -2 and not -3.
    EXPECT_EQ(LInt(-2.9f).value, -2);
    EXPECT_EQ(LUInt(-1).value, 4294967295u);
    EXPECT_EQ(LInt(true).value, 1);
    EXPECT_EQ(LFloat(3).value, 3.0f);
    // A float has no room for all 32 bits; the nearest value to 4294967295 is 2^32.
    EXPECT_EQ(LFloat(4294967295u).value, 4294967296.0f);
    EXPECT_EQ(LFloat(0.1).value, 0.1f);
    // No integer to keep: 0 rather than undefined behaviour.
    EXPECT_EQ(LInt(1e30).value, 0);
    EXPECT_EQ(LUInt(static_cast<double>(NAN)).value, 0u);
}

TEST_F(BoxedValueTest, ValuesRoundTripThroughStreams)
{
    LMemoryStream stream(4, -1);
    LFloat f(-0.1f);
    LInt i(-5);
    LBoolean b(LString(u"true"));
    ASSERT_TRUE(f.Write(stream));
    ASSERT_TRUE(i.Write(stream));
    ASSERT_TRUE(b.Write(stream));
    // Only the values: 4 + 4 + 1 bytes.
    EXPECT_EQ(stream.GetPosition(), 9);

    stream.SetPosition(0);
    LFloat f2;
    LInt i2;
    // Starts as false so that the true checked below can only come from the stream.
    LBoolean b2(LString(u"false"));
    ASSERT_TRUE(f2.Read(stream));
    ASSERT_TRUE(i2.Read(stream));
    ASSERT_TRUE(b2.Read(stream));
    EXPECT_EQ(std::memcmp(&f2.value, &f.value, sizeof(float)), 0);
    EXPECT_EQ(i2.value, -5);
    EXPECT_TRUE(b2.value);
}

TEST_F(BoxedValueTest, DumpTexts)
{
    LInt i(-5);
    LUInt u(4294967295u);
    LFloat f(1.5f);
    LBoolean b(LString(u"true"));
    EXPECT_EQ(Text(i.ToString()), Widen("[LInt <" + Address(&i) + "> value:-5]"));
    // The dump prints the unsigned value as a signed one, so 4294967295 reads -1.
    EXPECT_EQ(Text(u.ToString()), Widen("[LUInt <" + Address(&u) + "> value:-1]"));
    EXPECT_EQ(Text(f.ToString()), Widen("[LFloat <" + Address(&f) + "> value:1.500000]"));
    EXPECT_EQ(Text(b.ToString()), Widen("[LBoolean <" + Address(&b) + ">]"));
}

} // namespace VEXA_FILE_NAMESPACE
