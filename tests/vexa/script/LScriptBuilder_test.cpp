/*
 * Checks which trees and which log lines the script builder gives, for texts written by hand and
 * for random ones. A test hands a text to Build, turns the resulting tree into one line with
 * DumpTree and compares it with an expected string; Reports does the same for the log, leaving out
 * source line numbers so that edits to the builder do not break the tests. For random texts there
 * are no expected strings, so CopyingScriptBuilder builds the same text first and its tree and
 * messages serve as the reference. The log is shared by everything in a test, so tests clear it
 * between cases.
 */
#include "script/LScriptBuilder.h"

#include "container/LString.h"
#include "script/LScript.h"
#include "script/LScriptOperation.h"
#include "stdlib/LCleaner.h"

#include "CopyingScriptBuilder.h"
#include "ScriptDump.h"
#include "TestLog.h"

#include <random>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

// Tree runs one text through the shared builder and Reports reads the log afterwards, so a test
// that checks reports must call Tree first and clear the log before the next case.
class LScriptBuilderTest : public LogTest
{
protected:
    // Deleting the cleaner after each test is the same shutdown that
    // GetAfterShutDownMakesANewBuilder goes through, so the next test fetches its builder with Get
    // again.
    void TearDown() override { delete LCleaner::Get(); }

    // Expects Build to return true for malformed texts too: the error tests call this as well, and
    // there a syntax error shows only in the tree and in the log. The script lives only for the
    // call; the caller gets plain text.
    std::string Tree(const char16_t* apText)
    {
        LScript script;
        EXPECT_TRUE(LScriptBuilder::Get()->Build(LString(apText), &script));
        return DumpTree(script);
    }

    // The messages of the log lines, each as "SEVERITY|file|message".
    std::vector<std::string> Reports()
    {
        std::vector<std::string> reports;
        for (const std::string& line : LogLines()) {
            // A line such as "ERROR: vexa/a.cpp, 12: Text." gives "ERROR|vexa/a.cpp|Text.". Each
            // search starts at the previous hit, so a ": " inside the message itself, as in "Group
            // built inside itself: @0", does not cut it.
            size_t colon = line.find(": ");
            size_t comma = line.find(", ", colon);
            size_t position = line.find(": ", comma);
            reports.push_back(line.substr(0, colon) + "|" + line.substr(colon + 2, comma - colon - 2) + "|" +
                              line.substr(position + 2));
        }
        return reports;
    }
};

TEST_F(LScriptBuilderTest, TextsGiveTheirTrees)
{
    struct Case
    {
        const char16_t* text;
        const char* tree;
    };
    // The trees pin the binding order: '|' binds tighter than '&', so "a&b|c" is and(a, or(b, c)),
    // and equal operators group to the left, so "a-b-c" is (a-b)-c. A '!' or '-' with nothing
    // before it keeps its operator and gets no operand A. "foo[bar]" shows the tag that replaces a
    // bracket group while building: foo is no known prefix, so the leaf keeps 'foo[@0]'.
    const Case cases[] = {
        {u"event[evt_a]&event[evt_b]", "and(event('evt_a'), event('evt_b'))"},
        {u"e[evt_a]|!s[sta_b]", "or(event('evt_a'), not(none, state('sta_b')))"},
        {u"state[sta_count]>=2", "ge(state('sta_count'), value(2))"},
        {u"a&b|c", "and(value('a'), or(value('b'), value('c')))"},
        {u"a|b&c", "and(or(value('a'), value('b')), value('c'))"},
        {u"a-b-c", "sub(sub(value('a'), value('b')), value('c'))"},
        {u"a-b*c", "sub(value('a'), mul(value('b'), value('c')))"},
        {u"a/b/c", "div(div(value('a'), value('b')), value('c'))"},
        {u"(e[a])&(e[b])", "and(event('a'), event('b'))"},
        {u"(e[a]&e[b])|((e[c]&e[d]))", "or(and(event('a'), event('b')), and(event('c'), event('d')))"},
        {u"!event[x]", "not(none, event('x'))"},
        {u"x!y", "not(value('x'), value('y'))"},
        {u"a!=b", "ne(value('a'), value('b'))"},
        {u"!a==b", "not(none, eq(value('a'), value('b')))"},
        {u"SCRIPT[True]", "value(true)"},
        {u"script[false]", "value(false)"},
        {u"script[e[a]]xyz", "event('a')"},
        {u"state[sta_case]==Case1", "eq(state('sta_case'), value('Case1'))"},
        {u"e[a]==true", "eq(event('a'), value('true'))"},
        {u"-1", "sub(none, value(1))"},
        {u"12abc", "value(12)"},
        {u"foo[bar]", "value('foo[@0]')"},
        {u"event[]", "event('')"},
        {u"e[a[b[c]]d]", "event('a[b[c]')"},
        {u"e[a]  ", "event('a')"},
        {u"STATE[Sta_X]", "state('Sta_X')"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Tree(c.text), c.tree) << std::string(c.tree);
    }
    // The log is not cleared between the cases, so this one check covers all of them.
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(LScriptBuilderTest, SyntaxErrorsAreReportedAndTheBuildGoesOn)
{
    const char* builder = "vexa/script/LScriptBuilder.cpp";
    struct Case
    {
        const char16_t* text;
        const char* tree;
        std::vector<std::string> reports;
    };
    // A bad text still gives a tree, and the reports must come in exactly this order. In the first
    // case only the group before '|' is read as a group: the second '&' becomes the root, "(e[c]"
    // turns into a leaf without a value and "e[d])" still gives event('d'). The form with doubled
    // parentheses in the test above builds both groups. A leading space costs the leaf its value,
    // while the trailing spaces in "e[a]  " do no harm.
    const Case cases[] = {
        {u"(e[a]&e[b])|(e[c]&e[d])",
         "and(or(and(event('a'), event('b')), value(novalue)), event('d'))",
         {std::string("ERROR|") + builder + "|MatchParenthesis failure. Syntax error.",
          std::string("ASSERT FAILURE|") + builder + "|Syntax error.",
          std::string("ASSERT FAILURE|") + builder + "|BuildOperation failure. Syntax error.",
          "ERROR|vexa/container/LString.cpp|Index out of bounds.",
          std::string("ASSERT FAILURE|") + builder + "|Syntax error."}},
        {u"",
         "value(novalue)",
         {std::string("ASSERT FAILURE|") + builder + "|BuildOperation failure. Syntax error.",
          "ERROR|vexa/container/LString.cpp|Index out of bounds.",
          std::string("ASSERT FAILURE|") + builder + "|Syntax error."}},
        {u" e[a]", "value(novalue)", {std::string("ASSERT FAILURE|") + builder + "|Syntax error."}},
        {u"e[a", "event('')",
         {std::string("ERROR|") + builder + "|MatchBracket failure. Syntax error.",
          std::string("ASSERT FAILURE|") + builder + "|Syntax error."}},
    };
    for (const Case& c : cases) {
        // Without this the reports of earlier cases would be compared again.
        testlog::Clear();
        EXPECT_EQ(Tree(c.text), c.tree);
        EXPECT_EQ(Reports(), c.reports) << c.tree;
    }
}

TEST_F(LScriptBuilderTest, AGroupIsNeverBuiltInsideItself)
{
    // The tag names the group that holds it, directly or through another
    // group: a leaf without a value, one ERROR line, and the build goes on.
    const std::string line = "ERROR|vexa/script/LScriptBuilder.cpp|BuildOperation failure. Group built inside itself: @";
    // The group field lists the numbers to be reported, one digit for each expected line.
    struct Case
    {
        const char16_t* text;
        const char* tree;
        const char* group;
    };
    const Case cases[] = {
        {u"(@)", "value(novalue)", "0"},
        {u"(@0)", "value(novalue)", "0"},
        {u"((@0))", "value(novalue)", "0"},
        // Group 0 holds '@1' and group 1 '@0': each side closes the cycle.
        {u"(@1)|x|(@0)", "or(or(value(novalue), value('x')), value(novalue))", "01"},
        // A tag may name another group as often as it likes.
        {u"(x)&(@0)", "and(value('x'), value('x'))", ""},
    };
    for (const Case& c : cases) {
        testlog::Clear();
        EXPECT_EQ(Tree(c.text), c.tree) << c.tree;
        std::vector<std::string> expected;
        // The text "01" expects two lines, ending in @0 and then @1; an empty text expects none.
        // For "(@1)|x|(@0)" the left side opens group 0, then group 1, and meets 0 again; the
        // right side opens 1, then 0, and meets 1 again.
        for (const char* group = c.group; *group != 0; ++group)
            expected.push_back(line + *group);
        EXPECT_EQ(Reports(), expected) << c.tree;
    }
}

TEST_F(LScriptBuilderTest, NestingStopsAtTheDepthLimit)
{
    // Gives "a&a&a" for 2 operators. Since '&' groups to the left, each further operator adds one
    // level on the side of operand A.
    auto chain = [](int aOperators) {
        std::u16string text = u"a";
        for (int i = 0; i < aOperators; ++i)
            text += u"&a";
        return LString(text.c_str());
    };
    // Counts the operations on the way down through operand A only, which is where a left-grouping
    // chain nests. The value leaf at the end is an operation too, so "a" counts 1, "a&a" counts 2
    // and 999 operators count 1000.
    auto depth = [](const LScript& aScript) {
        int levels = 0;
        for (const LScriptOperation* operation = aScript.GetOperation(); operation != nullptr; ++levels) {
            const LScriptOperand* a = operation->GetOperandA();
            operation = a != nullptr && a->GetType() == LScriptOperand::TYPE_OPERATION ? a->GetOperation() : nullptr;
        }
        return levels;
    };
    LScriptBuilder* builder = LScriptBuilder::Get();

    // 999 operators nest 1000 levels: the limit itself builds without a report.
    LScript atLimit;
    EXPECT_TRUE(builder->Build(chain(LScriptBuilder::kMaxDepth - 1), &atLimit));
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(depth(atLimit), LScriptBuilder::kMaxDepth);

    // 30000 operators once overflowed the stack: the level past the limit
    // becomes a leaf without a value, reported once.
    LScript deep;
    EXPECT_TRUE(builder->Build(chain(30000), &deep));
    EXPECT_EQ(Reports(),
              std::vector<std::string>{"ERROR|vexa/script/LScriptBuilder.cpp|BuildOperation failure. Nesting too deep."});
    EXPECT_EQ(depth(deep), LScriptBuilder::kMaxDepth);
    // Walks to the deepest operation along operand A. The HasValue check ends the walk at an
    // operand that holds nothing, before a missing operation could be followed.
    const LScriptOperation* leaf = deep.GetOperation();
    while (leaf->GetOperandA()->GetType() == LScriptOperand::TYPE_OPERATION && leaf->GetOperandA()->HasValue())
        leaf = leaf->GetOperandA()->GetOperation();
    EXPECT_EQ(DumpOperation(leaf), "value(novalue)");

    // Groups count as levels too: parentheses nested far beyond the limit.
    testlog::Clear();
    std::u16string parentheses = std::u16string(20000, u'(') + u"a" + std::u16string(20000, u')');
    LScript grouped;
    EXPECT_TRUE(builder->Build(LString(parentheses.c_str()), &grouped));
    // Only asks that the build returns and reports something; which lines it logs and what the
    // tree looks like are left open here.
    EXPECT_FALSE(LogLines().empty());
}

// Random texts from pieces that meet every rule of the builder: tags,
// brackets and parentheses nested and unmatched, every operator, leaves of
// every kind, spaces, and written tags.
std::u16string RandomText(std::mt19937& aRandom, int aDepth)
{
    // The table lengths are repeated as plain numbers in the calls of pick below: 20 leaves, 16
    // operators and 8 pieces of noise. A piece added here is not used until its number grows too,
    // and a number that is too large reads past the table.
    static const char16_t* const kLeaves[] = {u"e[evt_a]", u"event[Evt_B]", u"s[sta_c]", u"state[sta_d]", u"word",
                                              u"12", u"3.5", u"7e2", u"@0", u"@1", u"@12", u"true", u"x y", u" z",
                                              u"e[a[b]c]", u"e[a[b[c]]d]", u"foo[bar]", u"event[]", u"@", u"-"};
    static const char16_t* const kOperators[] = {u"&", u"|", u"<=", u">=", u"!=", u"<", u">", u"!", u"==",
                                                 u"+", u"-", u"*", u"/", u"=", u"&&", u"!!"};
    static const char16_t* const kNoise[] = {u"(", u")", u"[", u"]", u"((", u"))", u" ", u"@3"};
    // Takes the remainder of the raw generator value. The output of mt19937 is fixed by the
    // standard while that of the library's distributions is not, so a seed gives the same texts
    // with every standard library.
    auto pick = [&aRandom](int aCount) { return static_cast<int>(aRandom() % static_cast<unsigned>(aCount)); };
    std::u16string text;
    const int terms = 1 + pick(5);
    for (int t = 0; t < terms; ++t) {
        if (t > 0)
            text += kOperators[pick(16)];
        // Of ten kinds, 0 to 2 give a parenthesis group, 3 a bracket group, 4 noise and the rest a
        // leaf. At depth 0 the kinds 0 to 3 fall through to a leaf as well, which is what ends the
        // recursion.
        const int kind = pick(10);
        if (kind < 3 && aDepth > 0)
            text += u"(" + RandomText(aRandom, aDepth - 1) + u")";
        else if (kind == 3 && aDepth > 0)
            text += u"e[" + RandomText(aRandom, aDepth - 1) + u"]";
        else if (kind == 4)
            text += kNoise[pick(8)];
        else
            text += kLeaves[pick(20)];
    }
    return text;
}

// Both builders get each text in turn, and trees as well as messages must agree.
TEST_F(LScriptBuilderTest, GeneratedTextsGiveTheTreesAndReportsOfTheCopyingBuild)
{
    // Each report as severity and message: the two builders' own lines come
    // from different files.
    auto reports = [this] {
        std::vector<std::string> out;
        for (const std::string& line : LogLines()) {
            const size_t colon = line.find(": ");
            const size_t position = line.find(": ", line.find(", ", colon));
            out.push_back(line.substr(0, colon) + "|" + line.substr(position + 2));
        }
        // Emptying the log here makes each call return the lines of one build only, so it has to
        // be called straight after each of the two builds.
        testlog::Clear();
        return out;
    };
    // The fixed seed gives the same texts in every run, so a failure can be repeated.
    std::mt19937 random(2111);
    std::vector<std::u16string> texts;
    for (int i = 0; i < 3000; ++i) {
        std::u16string text = RandomText(random, static_cast<int>(random() % 5));
        // Every tenth text is wrapped in script[...] with text behind it, the form that
        // "script[e[a]]xyz" shows above.
        if (i % 10 == 0)
            text = u"script[" + text + u"]tail";
        texts.push_back(text);
    }
    // Long ones: chains past the depth limit and many groups side by side.
    for (int i = 0; i < 6; ++i) {
        // Even rounds join the pieces with '&' and odd ones with '|', until the text has at least
        // 6000 characters.
        std::u16string text;
        while (text.size() < 6000)
            text += RandomText(random, 2) + (i % 2 == 0 ? u"&" : u"|");
        texts.push_back(text);
    }
    std::u16string groups;
    for (int i = 0; i < 400; ++i)
        groups += u"(e[evt_" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u"]&s[sta]>=2)|";
    // Every group ends in '|', so the final x gives the last operator its right side.
    texts.push_back(groups + u"x");

    // One copying builder serves all the texts, as the shared builder does, so state left over
    // from one text would reach the next and show up as a difference.
    CopyingScriptBuilder copying;
    LScriptBuilder* builder = LScriptBuilder::Get();
    int differing = 0;
    for (const std::u16string& text : texts) {
        testlog::Clear();
        LScript expected;
        copying.Build(LString(text.c_str()), &expected);
        const std::vector<std::string> expectedReports = reports();
        LScript built;
        EXPECT_TRUE(builder->Build(LString(text.c_str()), &built));
        const std::vector<std::string> builtReports = reports();
        const bool same = DumpTree(built) == DumpTree(expected) && builtReports == expectedReports;
        // The count goes up for every differing text, because the increment is evaluated whenever
        // same is false; only the first three are printed, to keep the output readable.
        if (!same && ++differing <= 3) {
            ADD_FAILURE() << "text: " << std::string(text.begin(), text.end()) << "\nbuilt:    " << DumpTree(built)
                          << "\nexpected: " << DumpTree(expected);
            EXPECT_EQ(builtReports, expectedReports);
        }
    }
    EXPECT_EQ(differing, 0);
}

// A text that is just the word false becomes a boolean leaf, unlike the word true beside an
// operator, which stays the string 'true' in the first test.
TEST_F(LScriptBuilderTest, ARebuildReplacesTheTree)
{
    LScript script;
    LScriptBuilder* builder = LScriptBuilder::Get();
    builder->Build(LString(u"true"), &script);
    builder->Build(LString(u"false"), &script);
    EXPECT_EQ(DumpTree(script), "value(false)");
}

// Inside the outer pair one nested pair is skipped at a time. In "[a[b[c]]d]" the first ']' ends
// the skipped part and the second is taken as the match, so the result is "a[b[c]"; pairs side by
// side, as in the first text, come out whole.
TEST_F(LScriptBuilderTest, MatchingSkipsOneNestingLevel)
{
    LScriptBuilder* builder = LScriptBuilder::Get();
    LString out;
    EXPECT_TRUE(builder->MatchBracket(LString(u"[a[b]c[d]e]"), 0, out));
    EXPECT_TRUE(out == LString(u"a[b]c[d]e"));
    EXPECT_TRUE(builder->MatchBracket(LString(u"[a[b[c]]d]"), 0, out));
    EXPECT_TRUE(out == LString(u"a[b[c]"));
    EXPECT_TRUE(builder->MatchParenthesis(LString(u"(x(y))"), 0, out));
    EXPECT_TRUE(out == LString(u"x(y)"));
    EXPECT_FALSE(builder->MatchParenthesis(LString(u"(x"), 0, out));
    // A failed match leaves the output as it was: this is still the result of the call before.
    EXPECT_TRUE(out == LString(u"x(y)"));
}

// Runs without the fixture, so it deletes the cleaner itself, once in the middle and once at the
// end. The old and new pointers are not compared, since a new object may well get the address of a
// deleted one.
TEST(LScriptBuilderLifeTest, GetAfterShutDownMakesANewBuilder)
{
    ASSERT_NE(LScriptBuilder::Get(), nullptr);
    delete LCleaner::Get();
    LScriptBuilder* fresh = LScriptBuilder::Get();
    ASSERT_NE(fresh, nullptr);
    LScript script;
    fresh->Build(LString(u"script[false]"), &script);
    EXPECT_EQ(DumpTree(script), "value(false)");
    delete LCleaner::Get();
}

} // namespace VEXA_FILE_NAMESPACE
