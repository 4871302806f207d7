/*
 * Pins down how the string class behaves from outside: the text it yields, the buffers it hands
 * over and the log lines it writes when an argument is refused. Tests build short strings, run one
 * group of methods and compare the result, often through Text, while LogLines supplies what was
 * logged. Edge positions are listed in case tables, and one randomized test uses std::u16string as
 * the reference for Find and Replace. Message wording and order are checked too, so rewording or
 * adding a log line can fail a test whose text is still right.
 */
#include "container/LString.h"

#include "TestLog.h"

#include <climits>
#include <cstring>
#include <random>
#include <string>

namespace VEXA_FILE_NAMESPACE {

// Copies by length rather than up to a terminator, so a zero unit inside the text would show up in
// a comparison instead of cutting it short.
std::u16string Text(const LString& s)
{
    return std::u16string(s.GetChars(), s.GetLength());
}

class LStringTest : public LogTest {};

TEST_F(LStringTest, WidensBytesSignExtendedAndNarrowsBack)
{
    // Bytes from 0x80 up are negative as signed chars, so widening fills the high byte: 0x80
    // becomes 0xFF80 and 0xff becomes 0xFFFF. Narrowing keeps the low byte, which restores the
    // input.
    LString s("a\x80\xff");
    ASSERT_EQ(s.GetLength(), 3);
    EXPECT_EQ(s.GetAt(0), u'a');
    EXPECT_EQ(s.GetAt(1), 0xFF80);
    EXPECT_EQ(s.GetAt(2), 0xFFFF);

    // Must start as null, because ToAnsi refuses an output that already holds a pointer. On
    // success the caller owns the array and frees it with delete[].
    char* bytes = nullptr;
    ASSERT_TRUE(s.ToAnsi(&bytes));
    EXPECT_STREQ(bytes, "a\x80\xff");
    delete[] bytes;
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(LStringTest, EmptyStringBehaviour)
{
    LString empty;
    EXPECT_EQ(empty.GetLength(), 0);
    ASSERT_NE(empty.GetChars(), nullptr);
    EXPECT_EQ(empty.GetChars()[0], 0);
    EXPECT_TRUE(empty.Equals(u"", false));
    // A string that once held text and was cleared has to compare equal to one that never had any.
    LString withBuffer(u"x");
    withBuffer.Clear();
    EXPECT_TRUE(empty == withBuffer);
    EXPECT_TRUE(empty.Equals(nullptr, false));

    char* bytes = nullptr;
    ASSERT_TRUE(empty.ToAnsi(&bytes));
    EXPECT_EQ(bytes[0], 0);
    delete[] bytes;

    EXPECT_EQ(empty.ToString().GetLength(), 0);
    empty.Clear();
    EXPECT_EQ(empty.GetLength(), 0);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(LStringTest, GetAtPastTheEndLogsOneLine)
{
    LString s(u"abc");
    // Index 3 equals the length, so it is out of bounds even though the result 0 looks like a
    // terminator; only the log tells the two apart.
    EXPECT_EQ(s.GetAt(3), 0);
    EXPECT_EQ(s.GetAt(-1), 0);
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], ::testing::MatchesRegex("ERROR: vexa/container/LString\\.cpp, [0-9]+: Index out of bounds\\."));
    // Equal lines mean that the message carries no index and that both bad calls report from the
    // same source line.
    EXPECT_EQ(lines[0], lines[1]);
}

TEST_F(LStringTest, ToAnsiRefusesBadOutput)
{
    LString s(u"abc");
    EXPECT_FALSE(s.ToAnsi(nullptr));
    char dummy = 0;
    // A non-null output counts as already in use; the call must fail and leave the pointer as it
    // was, so a buffer it owns is not lost.
    char* used = &dummy;
    EXPECT_FALSE(s.ToAnsi(&used));
    EXPECT_EQ(used, &dummy);
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], ::testing::EndsWith(": Invalid argument."));
}

TEST_F(LStringTest, NullArgumentsKeepTextAndLogTheirMessage)
{
    LString s(u"keep");
    s.Append(static_cast<const char*>(nullptr));
    s.Append(static_cast<const char16_t*>(nullptr));
    s.Prepend(static_cast<const char*>(nullptr));
    s.Assign(static_cast<const char16_t*>(nullptr));
    LString fromNull(static_cast<const char*>(nullptr));
    EXPECT_EQ(Text(s), u"keep");
    EXPECT_EQ(fromNull.GetLength(), 0);
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 5u);
    // The messages differ by one space after the colon: the char versions of Append and the
    // constructor log two, while the char16_t Append, the char Prepend and the char16_t Assign do
    // not. The order of these checks follows the order of the calls above.
    EXPECT_THAT(lines[0], ::testing::EndsWith(":  apChars == NULL."));
    EXPECT_THAT(lines[1], ::testing::EndsWith(": apChars == NULL."));
    EXPECT_THAT(lines[1], ::testing::Not(::testing::EndsWith(":  apChars == NULL.")));
    EXPECT_THAT(lines[2], ::testing::Not(::testing::EndsWith(":  apChars == NULL.")));
    EXPECT_THAT(lines[3], ::testing::Not(::testing::EndsWith(":  apChars == NULL.")));
    EXPECT_THAT(lines[4], ::testing::EndsWith(":  apChars == NULL."));
}

TEST_F(LStringTest, PlusEqualsIgnoresNullButPlusReportsIt)
{
    LString s(u"x");
    s += static_cast<const char*>(nullptr);
    s += static_cast<const char16_t*>(nullptr);
    EXPECT_TRUE(LogLines().empty());
    // The same null that += drops without a word is logged by +, and the result is still a copy of
    // the left side.
    LString copy = s + static_cast<const char*>(nullptr);
    EXPECT_EQ(Text(copy), u"x");
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], ::testing::EndsWith(":  apChars == NULL."));
}

TEST_F(LStringTest, AppendingOperatorsFormatEachType)
{
    LBase base;
    char address[32];
    // Lowercase hex without a 0x prefix, to match the way the object's dump text prints its
    // address.
    std::snprintf(address, sizeof(address), "%llx", (unsigned long long)reinterpret_cast<uintptr_t>(&base));

    struct Case
    {
        LString value;
        std::u16string expected;
    };
    // Unsigned values are printed as signed 32-bit numbers: 4294967295 gives -1 and 2147483648
    // gives -2147483648. An unsigned char is printed as a number, not as a character, and floats
    // get six decimals.
    const Case cases[] = {
        {LString(u"n=") + -42, u"n=-42"},
        {LString(u"n=") + static_cast<short>(-7), u"n=-7"},
        {LString(u"n=") + 4294967295u, u"n=-1"},
        {LString(u"n=") + 2147483648ul, u"n=-2147483648"},
        {LString(u"n=") + static_cast<unsigned char>(200), u"n=200"},
        {LString(u"b=") + false, u"b=false"},
        {LString(u"b=") + true, u"b=true"},
        {LString(u"f=") + 0.25f, u"f=0.250000"},
        {LString(u"f=") + 1.5f, u"f=1.500000"},
        {LString(u"s=") + "abc", u"s=abc"},
        {LString(u"s=") + u"wide", u"s=wide"},
        {LString(u"s=") + LString(u"str"), u"s=str"},
        {LString(u"p=") + static_cast<const void*>(reinterpret_cast<void*>(0xbeef)), u"p=beef"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(c.value), c.expected);

    // An object appends its dump text; a string its own text.
    LString dump = LString() + base;
    std::string expected = std::string("[LBase <") + address + ">]";
    EXPECT_EQ(Text(dump), std::u16string(expected.begin(), expected.end()));

    LString chained(u"a");
    chained += 1;
    chained += u"b";
    EXPECT_EQ(Text(chained), u"a1b");
}

TEST_F(LStringTest, Comparison)
{
    EXPECT_TRUE(LString(u"Sta_Door").EqualsIgnoreCase(u"STA_DOOR"));
    EXPECT_FALSE(LString(u"abc").EqualsIgnoreCase(u"abcd"));
    EXPECT_FALSE(LString(u"abc").Equals(u"ABC", false));
    EXPECT_TRUE(LString(u"abc").Equals(u"ABC", true));
    EXPECT_TRUE(LString(u"abc") != LString(u"abd"));
    // Only A to Z fold.
    EXPECT_FALSE(LString(u"\u00c9").EqualsIgnoreCase(u"\u00e9"));
}

TEST_F(LStringTest, FindAndReplaceAgreeWithTheStandardStringOnRandomTexts)
{
    // Texts and needles over three letters, so that near misses (same first
    // or last unit) are everywhere.
    std::mt19937 random(5);
    // Captures the generator by reference, so each call continues the sequence. With the fixed
    // seed the texts repeat from run to run, and a reported round can be reproduced.
    auto text = [&random](int aLength) {
        std::u16string out;
        for (int i = 0; i < aLength; ++i)
            out += static_cast<char16_t>(u'a' + random() % 3);
        return out;
    };
    for (int round = 0; round < 2000; ++round) {
        const std::u16string haystack = text(static_cast<int>(random() % 40));
        // At least one unit long, because empty search text follows rules of its own, covered in
        // the tests below.
        const std::u16string needle = text(1 + static_cast<int>(random() % 5));
        const std::u16string with = text(static_cast<int>(random() % 7));
        const LString s(haystack.c_str());
        for (int start = 0; start < static_cast<int>(haystack.size()); ++start) {
            const size_t at = haystack.find(needle, static_cast<size_t>(start));
            ASSERT_EQ(s.Find(needle.c_str(), start), at == std::u16string::npos ? -1 : static_cast<int>(at))
                << round << " at " << start;
        }
        if (needle.size() == with.size() || haystack.empty())
            continue; // equal lengths replace in place, overlapping by design
        std::u16string expected;
        size_t position = 0;
        // Builds the reference by scanning left to right and resuming after the matched text, so
        // inserted text is not searched again. Replacing "aa" by "b" in "aaa" matches at 0, moves
        // position to 2 and ends with "ba".
        for (size_t at = haystack.find(needle); at != std::u16string::npos; at = haystack.find(needle, position)) {
            expected += haystack.substr(position, at - position) + with;
            position = at + needle.size();
        }
        expected += haystack.substr(position);
        LString replaced(s);
        replaced.Replace(LString(needle.c_str()), LString(with.c_str()), true);
        ASSERT_EQ(std::u16string(replaced.GetChars(), static_cast<size_t>(replaced.GetLength())), expected) << round;
    }
}

TEST_F(LStringTest, FindAndFindLast)
{
    LString s(u"abxab");
    struct Case
    {
        const char16_t* text;
        int start;
        int expected;
    };
    // A start at the length or below zero finds nothing, and a null text gives -1. Empty text is
    // found at the start position itself, here 2, but not in an empty string, as the check after
    // the loop shows.
    const Case finds[] = {
        {u"ab", 0, 0}, {u"ab", 1, 3}, {u"ab", 4, -1}, {u"ab", 5, -1}, {u"ab", -1, -1},
        {u"", 2, 2},   {u"zz", 0, -1}, {nullptr, 0, -1},
    };
    for (const Case& c : finds)
        EXPECT_EQ(s.Find(c.text, c.start), c.expected) << c.start;
    EXPECT_EQ(LString().Find(u"", 0), -1);

    EXPECT_EQ(s.FindLast(u"ab"), 3);
    EXPECT_EQ(s.FindLast(u"x"), 2);
    // Searching backwards, empty text matches at the very end, so the result is the length.
    EXPECT_EQ(s.FindLast(u""), 5);
    EXPECT_EQ(s.FindLast(u"abxabx"), -1);
    EXPECT_EQ(s.FindLast(static_cast<const char16_t*>(nullptr)), -1);
}

TEST_F(LStringTest, MatchPair)
{
    struct Case
    {
        const char16_t* text;
        std::u16string expected;
    };
    // Nested pairs are counted, so in "(a(b)c)" the first closing mark belongs to the inner pair
    // and the result runs to the last one. In "(x)y)" the pair closes at once and the rest is
    // ignored.
    const Case cases[] = {
        {u"(a(b)c)", u"a(b)c"},
        {u"((x))", u"(x)"},
        {u"(((x)))", u"((x)"},
        {u"(x)y)", u"x"},
    };
    for (const Case& c : cases) {
        LString out(u"untouched");
        EXPECT_TRUE(LString(c.text).MatchPair(LString(u"("), LString(u")"), 0, out));
        EXPECT_EQ(Text(out), c.expected);
    }
    EXPECT_TRUE(LogLines().empty());

    LString out(u"untouched");
    EXPECT_FALSE(LString(u"(abc").MatchPair(LString(u"("), LString(u")"), 0, out));
    EXPECT_FALSE(LString(u"|a|").MatchPair(LString(u"|"), LString(u"|"), 0, out));
    // The output is written on success only; both failures above leave it alone.
    EXPECT_EQ(Text(out), u"untouched");
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 2u); // identical marks never match
    EXPECT_THAT(lines[0], ::testing::EndsWith(": MatchPair failure. Syntax error."));
    EXPECT_EQ(lines[0], lines[1]);
}

TEST_F(LStringTest, Substring)
{
    LString s(u"abcdef");
    struct Case
    {
        int start, count, offset;
        std::u16string expected;
    };
    // The offset is added to the start, so {1, 2, 1} reads two units from index 2. A range that
    // runs past the end gives an empty string, not a shortened one: 4 + 3 exceeds 6. INT_MIN +
    // INT_MIN would wrap to 0 in 32 bits and wrongly yield "abc", while INT_MAX + INT_MIN + 1
    // really is 0 and yields "a".
    const Case cases[] = {
        {2, 3, 0, u"cde"}, {4, 2, 0, u"ef"}, {4, 3, 0, u""},  {6, 0, 0, u""},
        {1, 2, 1, u"cd"},  {0, -1, 0, u""},  {-1, 2, 0, u""}, {0, 6, 0, u"abcdef"},
        // Bounds near the int range are taken as the true sums, not wrapped.
        {1, INT_MAX, 0, u""}, {INT_MIN, 3, INT_MIN, u""}, {INT_MAX, 1, INT_MIN + 1, u"a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(s.Substring(c.start, c.count, c.offset)), c.expected) << c.start << "," << c.count;
}

TEST_F(LStringTest, AppendingGrowsAndMayReadItsOwnText)
{
    // Each pass doubles the text, from 2 units to 64 after five, with the source being the very
    // buffer that has to grow.
    LString s(u"ab");
    for (int i = 0; i < 5; ++i)
        s += s;
    EXPECT_EQ(s.GetLength(), 64);
    EXPECT_EQ(Text(s.Substring(60, 4, 0)), u"abab");
    // The pointer leads into the string's own text, at its last three units "bab". They must
    // survive any move of the buffer, giving 64 + 3 = 67 units.
    s.Append(s.GetChars() + 61);
    EXPECT_EQ(s.GetLength(), 67);
    EXPECT_EQ(Text(s.Substring(62, 5, 0)), u"abbab");
    s.Clear();
    s += u"x";
    EXPECT_EQ(Text(s), u"x");
    // Checks that a terminator follows the new text, so nothing of the 67 old units shows through.
    EXPECT_EQ(s.GetChars()[1], 0);
}

TEST_F(LStringTest, StringMadeWithItsTextInOneBlockBehavesLikeAnyOther)
{
    const char16_t units[] = {u'k', u'e', u'y', 0, u'x'};
    // The length is taken from the argument, so the zero unit at index 3 counts as text and the
    // terminator sits at index 5. The caller owns the object and releases it with a plain delete.
    LString* text = LString::NewCopy(units, 5);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetLength(), 5);
    EXPECT_EQ(text->GetChars()[5], 0);
    LString copy(*text); // a copy reads up to the first zero unit
    EXPECT_EQ(Text(copy), u"key");
    text->TrimRight();
    text->Assign(u"ab");
    // Brings the text to 16 units, more than the 5 it was made with, so the characters need new
    // storage while the object stays valid for the delete below.
    text->Append(u"cdefghijklmnop"); // outgrows its block
    EXPECT_EQ(Text(*text), u"abcdefghijklmnop");
    delete text;

    LString* empty = LString::NewCopy(nullptr, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->Equals(u"", false));
    delete empty;
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(LStringTest, CaseChangesTouchOnlyBasicLatinLetters)
{
    // The literal is split because a hex escape takes in every hex digit that follows; joined, it
    // would read as \xe91. The byte 0xe9 widens to 0xFFE9, which neither case change may touch.
    LString s("aZ\xe9" "1");
    EXPECT_EQ(Text(s.ToUpper()), std::u16string(u"AZ") + char16_t(0xFFE9) + u"1");
    EXPECT_EQ(Text(s.ToLower()), std::u16string(u"az") + char16_t(0xFFE9) + u"1");
    EXPECT_EQ(Text(s), std::u16string(u"aZ") + char16_t(0xFFE9) + u"1");
}

TEST_F(LStringTest, Trims)
{
    LString s(u" \t\r\nx ");
    s.TrimLeft();
    EXPECT_EQ(Text(s), u"x ");
    s.TrimRight();
    EXPECT_EQ(Text(s), u"x");
    LString blank(u" \t ");
    blank.TrimLeft();
    EXPECT_EQ(blank.GetLength(), 0);
    LString never;
    // Trimming changes the string in place and can be chained, also on a string that never held
    // text.
    never.TrimLeft().TrimRight();
    EXPECT_EQ(never.GetLength(), 0);
}

TEST_F(LStringTest, Replace)
{
    struct Case
    {
        const char16_t* text;
        const char16_t* find;
        const char16_t* with;
        bool all;
        std::u16string expected;
    };
    // In the first case "aaa" becomes "baa", the search resumes at 0, finds "aa" at 1 and gives
    // "bba". Replacing "b" by "b" must end too, although the new text still matches where it
    // stands.
    const Case cases[] = {
        {u"aaa", u"aa", u"ba", true, u"bba"},      // in place, next search from the replaced occurrence
        {u"aaa", u"a", u"xy", true, u"xyxyxy"},
        {u"aaa", u"a", u"xy", false, u"xyaa"},
        {u"abcabc", u"bc", u"", true, u"aa"},
        {u"abc", u"zz", u"y", true, u"abc"},
        {u"abc", u"b", u"b", true, u"abc"},
        {u"", u"a", u"b", true, u""},
        {u"abc", u"", u"x", true, u"abc"},          // empty search text: unchanged, and it ends
        {u"abc", u"", u"x", false, u"abc"},
    };
    for (const Case& c : cases) {
        LString s(c.text);
        s.Replace(c.find, c.with, c.all);
        EXPECT_EQ(Text(s), c.expected) << std::string(c.find, c.find + std::char_traits<char16_t>::length(c.find));
    }
}

TEST_F(LStringTest, SelfAppendAndAssign)
{
    LString s(u"ab");
    // The argument points into the buffer being changed, so the source has to stay readable until
    // it is copied.
    s.Append(s.GetChars());
    EXPECT_EQ(Text(s), u"abab");
    s.Assign(s.GetChars());
    EXPECT_EQ(Text(s), u"abab");
    // Assigning a string to itself is the case under test.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wself-assign-overloaded"
    s = s;
#pragma clang diagnostic pop
    EXPECT_EQ(Text(s), u"abab");
    s.Prepend(s);
    EXPECT_EQ(Text(s), u"abababab");
}

} // namespace VEXA_FILE_NAMESPACE
