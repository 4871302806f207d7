/*
 * Checks what scripts evaluate to, what evaluation reports, and how trees are written to and read
 * from streams. The fixture puts events and states into the two managers; Value then builds a text
 * into a new script and evaluates it against them, and Messages strips the log down to the message
 * texts. The stream tests put records together byte by byte with Bytes, and either compare them
 * with what Write gives or feed them to Read. A script has to be built once before it can be read
 * into or written, so these tests build some other tree first.
 */
#include "script/LScript.h"

#include "container/LString.h"
#include "event/LEventManager.h"
#include "script/LScriptBuilder.h"
#include "script/LScriptOperation.h"
#include "state/LStateManager.h"
#include "stdlib/LMemoryStream.h"

#include "SampleData.h"
#include "ScriptDump.h"
#include "ServiceTest.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

// The blackboard of the evaluation examples: evt_a has occurred, evt_b not;
// sta_flag true, sta_count 3, sta_zero 0, sta_name 'Case1'; no sta_missing.
class LScriptTest : public ServiceTest
{
protected:
    // The base class is set up first, then the managers are filled.
    void SetUp() override
    {
        ServiceTest::SetUp();
        LEventManager::Get()->AddEvent(LString(u"evt_a"), 0, false);
        LStateManager* states = LStateManager::Get();
        states->SetState(LString(u"sta_flag"), LString(u"boolean"), LString(u"true"), false);
        states->SetState(LString(u"sta_count"), LString(u"number"), LString(u"3"), false);
        states->SetState(LString(u"sta_zero"), LString(u"number"), LString(u"0"), false);
        states->SetState(LString(u"sta_name"), LString(u"string"), LString(u"Case1"), false);
        // Drops whatever was logged while filling the blackboard, so that a test sees only its own
        // lines.
        testlog::Clear();
    }

    // Builds the text anew on every call and ignores the result of Build, so a malformed text
    // would show only as a wrong value or in the log.
    bool Value(const char16_t* apText)
    {
        LScript script;
        LScriptBuilder::Get()->Build(LString(apText), &script);
        return script.Evaluate();
    }

    std::vector<std::string> Messages()
    {
        std::vector<std::string> messages;
        // Skips to the first ", " behind the file name and then to the ": " behind the line
        // number, so the ": " after the severity is passed over and one inside the message is
        // kept.
        for (const std::string& line : LogLines())
            messages.push_back(line.substr(line.find(": ", line.find(", ")) + 2));
        return messages;
    }
};

TEST_F(LScriptTest, ExamplesEvaluateAgainstTheBlackboard)
{
    struct Case
    {
        const char16_t* text;
        bool value;
    };
    // A number at the root counts as true when it is zero: "0" and "state[sta_count]-3" are true,
    // "5" and "state[sta_count]" are false. A string at the root is false. Names and string
    // comparisons ignore case, so 'Case1' equals case1. 4/0 is infinite and thus greater than 1,
    // and 0/0 is not a number, which differs even from itself. The last text is false because '|'
    // binds first: (true or false) and false; with '&' first it would be true.
    const Case cases[] = {
        {u"event[evt_a]", true},
        {u"event[evt_a]&event[evt_b]", false},
        {u"!event[evt_b]", true},
        {u"state[sta_flag]", true},
        {u"state[sta_count]>=2", true},
        {u"state[sta_count]+1==4", true},
        {u"STATE[STA_COUNT]<2", false},
        {u"state[sta_name]==case1", true},
        {u"state[sta_count]", false},
        {u"state[sta_zero]", true},
        {u"state[sta_count]-3", true},
        {u"state[sta_name]", false},
        {u"evt_a", false},
        {u"0", true},
        {u"5", false},
        {u"script[false]", false},
        {u"true", true},
        {u"event[evt_always]", true},
        {u"e[EvtAlways]", true},
        {u"event[evt_never]", false},
        {u"4/0>1", true},
        {u"0/0!=0/0", true},
        {u"event[evt_a]|event[evt_b]&event[evt_b]", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Value(c.text), c.value) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    }
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(LScriptTest, MissingStatesCountAsZeroAfterAReport)
{
    EXPECT_TRUE(Value(u"state[sta_missing]"));
    EXPECT_FALSE(Value(u"state[Sta_Missing]==1"));
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    // The first line is matched in full with any source line number; the second shows that the
    // report keeps the spelling used in the script.
    EXPECT_THAT(lines[0], ::testing::MatchesRegex("ASSERT FAILURE: vexa/script/LScriptOperation\\.cpp, [0-9]+: "
                                                  "OpCheckState failure\\. State not found: sta_missing"));
    EXPECT_THAT(lines[1], ::testing::EndsWith(": OpCheckState failure. State not found: Sta_Missing"));
}

TEST_F(LScriptTest, ScriptsAreNotCached)
{
    // One built script is evaluated before and after the event is added, so the second result must
    // come from the managers and not from the first evaluation.
    LScript script;
    LScriptBuilder::Get()->Build(LString(u"event[evt_b]"), &script);
    EXPECT_FALSE(script.Evaluate());
    LEventManager::Get()->AddEvent(LString(u"evt_b"), 0, false);
    EXPECT_TRUE(script.Evaluate());
    // A script that was never built evaluates to false and logs nothing.
    LScript never;
    EXPECT_FALSE(never.Evaluate());
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(LScriptTest, TypeReportsGoOnWithConvertedValues)
{
    struct Case
    {
        const char16_t* text;
        bool value;
        std::vector<std::string> messages;
    };
    // The messages must come in exactly this order. In "2&state[sta_flag]" the 2 is read as true,
    // so the result is true; in "!state[sta_count]" the 3 is read as true and negated. "-1" has no
    // operand A, is reported for it, and ends in a number other than zero, hence false. The empty
    // text is false without any report from evaluation.
    const std::vector<Case> cases = {
        // A string where a number belongs: read through the number parser.
        {u"state[sta_name]+1", false, {"Operand mismatch.", "Operand invaid."}},
        {u"abc<1", true, {"Operand mismatch.", "Operand invaid."}},
        // A number read as a boolean is != 0.
        {u"2&state[sta_flag]", true, {"Operand mismatch.", "Operand invaid."}},
        {u"!state[sta_count]", false, {"Invalid operand."}},
        {u"state[sta_flag]==1", true, {"Operand mismatch."}},
        {u"-1", false, {"NULL operand."}},
        {u"1&", false, {"NULL operand.", "Operand invaid."}},
        {u"", false, {}},
    };
    for (const Case& c : cases) {
        testlog::Clear();
        LScript script;
        LScriptBuilder::Get()->Build(LString(c.text), &script);
        testlog::Clear(); // only what evaluation reports
        EXPECT_EQ(script.Evaluate(), c.value) << DumpTree(script);
        EXPECT_EQ(Messages(), c.messages) << DumpTree(script);
    }
}

// Bytes of the binary encoding, built by hand.
struct Bytes
{
    std::vector<unsigned char> data;
    // Four bytes, lowest first: 14 becomes 0E 00 00 00 and -1 becomes four times FF. The cast to
    // unsigned makes the shifts well defined for negative values.
    void Int(int aValue)
    {
        for (int i = 0; i < 4; ++i)
            data.push_back(static_cast<unsigned char>((static_cast<unsigned>(aValue) >> (8 * i)) & 0xFF));
    }
    // The length counts characters without the terminator, then come two bytes for each character,
    // low byte first, and a two-byte zero. "evt_a" takes 4 + 10 + 2 = 16 bytes. The high byte is
    // fixed at zero, so this suits ASCII text only.
    void Text(const char* apText)
    {
        Int(static_cast<int>(std::strlen(apText)));
        for (const char* p = apText; *p; ++p) {
            data.push_back(static_cast<unsigned char>(*p));
            data.push_back(0);
        }
        data.push_back(0);
        data.push_back(0);
    }
};

// Takes the bytes up to the stream position, not the whole buffer, and copies them, because the
// stream and its data end with this function.
std::vector<unsigned char> Written(LScript& aScript)
{
    LMemoryStream stream(64, -1);
    stream.Open();
    EXPECT_TRUE(aScript.Write(stream));
    const unsigned char* data = reinterpret_cast<const unsigned char*>(stream.GetData());
    return std::vector<unsigned char>(data, data + stream.GetPosition());
}

TEST_F(LScriptTest, TreesTravelThroughStreams)
{
    // The record is the opcode 14 (and), the operand count 2 and then the operands. Each operand
    // is type 3 (an operation) followed by that operation's own record: opcode 1 (event), one
    // operand, type 2 (a string) and the text.
    Bytes expected;
    expected.Int(14);
    expected.Int(2);
    for (const char* id : {"evt_a", "evt_b"}) {
        expected.Int(3);
        expected.Int(1);
        expected.Int(1);
        expected.Int(2);
        expected.Text(id);
    }
    LScript script;
    LScriptBuilder::Get()->Build(LString(u"event[evt_a]&event[evt_b]"), &script);
    EXPECT_EQ(Written(script), expected.data);

    LScript copy;
    // Read needs a script that has been built, as the unbuilt one below shows; the tree built here
    // is replaced.
    LScriptBuilder::Get()->Build(LString(u"true"), &copy);
    LMemoryStream in(64, -1);
    in.Open();
    in.Write(static_cast<int>(expected.data.size()), expected.data.data());
    // Writing leaves the position at the end, so the stream is set back before reading.
    in.SetPosition(0);
    ASSERT_TRUE(copy.Read(in));
    EXPECT_EQ(DumpTree(copy), DumpTree(script));
    EXPECT_FALSE(copy.Evaluate());
    LEventManager::Get()->AddEvent(LString(u"evt_b"), 0, false);
    EXPECT_TRUE(copy.Evaluate());

    LScript unbuilt;
    in.SetPosition(0);
    EXPECT_FALSE(unbuilt.Read(in));
    // The refused Read must not consume anything from the stream.
    EXPECT_EQ(in.GetPosition(), 0);
    EXPECT_FALSE(unbuilt.Write(in));
}

TEST_F(LScriptTest, AnAbsentOperandAIsWrittenAndReadBackAsAbsent)
{
    // The first two texts have no operand A, and the empty one gives an operand without a value.
    // Each is written, read over a tree that has both operands, and must come out the same in the
    // dump and in its value.
    for (const char16_t* text : {u"!event[evt_b]", u"-1", u""}) {
        LScript script;
        LScriptBuilder::Get()->Build(LString(text), &script);
        std::vector<unsigned char> bytes = Written(script);
        LScript copy;
        LScriptBuilder::Get()->Build(LString(u"a&b"), &copy); // operands to be replaced
        LMemoryStream in(64, -1);
        in.Open();
        in.Write(static_cast<int>(bytes.size()), bytes.data());
        in.SetPosition(0);
        ASSERT_TRUE(copy.Read(in));
        EXPECT_EQ(DumpTree(copy), DumpTree(script));
        testlog::Clear();
        EXPECT_EQ(copy.Evaluate(), script.Evaluate());
    }
}

TEST_F(LScriptTest, ReadingOneOperandDropsAnOldOperandB)
{
    LScriptOperation operation;
    // If this operand survived the read, the dump below would show it as a second operand behind
    // true.
    operation.SetOperandB(new LScriptOperand(LScriptOperand::Number(1.0f)));
    Bytes bytes;
    bytes.Int(0);
    bytes.Int(1);
    bytes.Int(0);
    // A boolean takes a single byte, unlike the numbers before it, which take four.
    bytes.data.push_back(1);
    LMemoryStream in(64, -1);
    in.Open();
    in.Write(static_cast<int>(bytes.data.size()), bytes.data.data());
    in.SetPosition(0);
    ASSERT_TRUE(operation.Read(in));
    EXPECT_EQ(operation.GetOperandB(), nullptr);
    EXPECT_EQ(DumpOperation(&operation), "value(true)");
}

// Operation records nested aLevels deep: each level a not-operation whose
// operand B is the next, the last a value holding true.
Bytes NestedRecord(int aLevels)
{
    // Operand B comes last in a record, so the next level can simply be appended. One level is
    // just the value record of 13 bytes, and each not-operation adds 16; two levels dump as
    // not(none, value(true)).
    Bytes bytes;
    for (int i = 1; i < aLevels; ++i) {
        bytes.Int(11); // not
        bytes.Int(2);
        bytes.Int(-1); // operand A absent
        bytes.Int(3);  // operand B: an operation
    }
    bytes.Int(0);
    bytes.Int(1);
    bytes.Int(0);
    bytes.data.push_back(1);
    return bytes;
}

TEST_F(LScriptTest, ReadingStopsAtTheDepthLimitAndKeepsTheTree)
{
    LScript script;
    LScriptBuilder::Get()->Build(LString(u"e[evt_a]&s[sta_flag]"), &script);
    const std::string before = DumpTree(script);
    testlog::Clear();

    // All reads go into the same script, so each one meets the tree that the reads before it left
    // behind, and comparing with the first dump covers them all.
    auto read = [&script](const Bytes& aBytes) {
        LMemoryStream in(64, -1);
        in.CreateFromBuffer(static_cast<int>(aBytes.data.size()), aBytes.data.data());
        return script.Read(in);
    };

    // 100000 levels once overflowed the stack: refused with one line, and
    // nothing half-read is kept.
    EXPECT_FALSE(read(NestedRecord(100000)));
    std::vector<std::string> tooDeep = Messages();
    EXPECT_EQ(tooDeep, std::vector<std::string>{"Read failure. Nesting too deep."});
    EXPECT_EQ(DumpTree(script), before);

    testlog::Clear();
    // One level more than allowed must be refused in the same way as the huge record, which fixes
    // the limit exactly.
    EXPECT_FALSE(read(NestedRecord(LScriptOperation::kMaxDepth + 1)));
    EXPECT_EQ(Messages(), tooDeep);
    EXPECT_EQ(DumpTree(script), before);

    // A record cut short leaves the tree as it was, too.
    testlog::Clear();
    // Three levels take 45 bytes; dropping the last one removes the boolean itself, so the read
    // fails only at the very end, when everything else has been taken in. No line is logged for
    // it.
    Bytes cut = NestedRecord(3);
    cut.data.pop_back();
    EXPECT_FALSE(read(cut));
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(DumpTree(script), before);

    // The limit itself reads, and the next read starts afresh.
    EXPECT_TRUE(read(NestedRecord(LScriptOperation::kMaxDepth)));
    EXPECT_TRUE(LogLines().empty());
    EXPECT_FALSE(script.Evaluate()); // 999 nots of true
    EXPECT_TRUE(read(NestedRecord(2)));
    EXPECT_EQ(DumpTree(script), "not(none, value(true))");
}

TEST_F(LScriptTest, SampleRecordsReadAsTheirNamesSay)
{
    struct Case
    {
        // The chain has no expected text; for it only the successful read and the full use of the
        // file are checked.
        const char* file;
        const char* tree;
    } cases[] = {
        {"event_and_not_state.script", "and(event('evt_a'), not(none, state('sta_b')))"},
        {"count_at_least.script", "ge(state('sta_count'), value(2))"},
        {"true.script", "value(true)"},
        {"chain40.script", nullptr},
    };
    for (const Case& c : cases) {
        std::FILE* file = std::fopen((sampledata::FixtureFolder() + "/scenes/test/" + c.file).c_str(), "rb");
        ASSERT_NE(file, nullptr) << c.file;
        std::vector<char> bytes;
        // The result of fgetc stays an int until it has been compared with EOF; as a char, the
        // byte FF could be mistaken for the end.
        for (int ch = std::fgetc(file); ch != EOF; ch = std::fgetc(file))
            bytes.push_back(static_cast<char>(ch));
        std::fclose(file);
        LMemoryStream stream(4, -1);
        stream.CreateFromBuffer(static_cast<int>(bytes.size()), bytes.data());
        LScript script;
        LScriptBuilder::Get()->Build(LString(u"false"), &script);
        ASSERT_TRUE(script.Read(stream)) << c.file;
        // The read must use up the file exactly, so a record with bytes left over fails here.
        EXPECT_EQ(stream.GetPosition(), static_cast<int>(bytes.size())) << c.file;
        if (c.tree != nullptr) {
            EXPECT_EQ(DumpTree(script), c.tree);
        }
    }
    EXPECT_TRUE(LogLines().empty());
}

} // namespace VEXA_FILE_NAMESPACE
