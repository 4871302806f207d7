/*
 * Exercises a tree of properties and nested groups: parsing it from indented text, reading it
 * through dotted paths, changing it, and writing it back. Most checks flatten the tree with Dump,
 * where a property reads key=value; and a group reads key{...}, and then compare the failure lines
 * logged so far. Order matters in those logs, so tests clear them where an earlier step may have
 * written some. The later tests deal with ownership: who deletes a value after a refused add or a
 * removal, and whether the number of live memory blocks returns to where it began.
 */
#include "container/LPropertyList.h"

#include "ContainerLog.h"
#include "LiveBlocks.h"
#include "PropertyListDump.h"
#include "TestText.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;

const std::string kList = "vexa/container/LPropertyList.cpp | ";
// Logged by the keyed list below the property list when a key is already present; tests append the
// key that was refused.
const std::string kDuplicate = "ERROR: vexa/container/LHashKeyList.cpp | AddAt failure. Duplicate key:";

LString Text(const std::string& aBytes)
{
    return LString(aBytes.c_str());
}

LPropertyList Parsed(const std::string& aText)
{
    LPropertyList list;
    // EXPECT is used because ASSERT returns without a value, which a function returning a list
    // does not allow.
    EXPECT_TRUE(list.Parse(Text(aText)));
    return list;
}

// Copies the elements into a standard vector that gMock's matchers can walk. T cannot be deduced
// from the argument, so callers name both types, and the comma between them is why those calls sit
// in extra parentheses inside the macros.
template <typename Vector, typename T>
std::vector<T> Items(const Vector& aVector)
{
    std::vector<T> items;
    for (int i = 0; i < aVector.GetCount(); ++i)
        items.push_back(aVector[i]);
    return items;
}

using PropertyListTest = LogTest;

TEST_F(PropertyListTest, WorkedExampleReadsAlikeWithCrLfAndLf)
{
    for (const char* end : {"\n", "\r\n"}) {
        testlog::Clear();
        LPropertyList list;
        ASSERT_TRUE(list.Parse(Text(ExampleText(end))));
        EXPECT_EQ(Dump(list), ExampleTree()) << "line end " << (end[0] == '\r' ? "CR LF" : "LF");
        // The example names the group lamp twice. The second one is reported as a duplicate, yet
        // its lines end up in the first, which is how lamp has its radius below.
        EXPECT_EQ(FailureLines(), Lines{kDuplicate + "lamp"});

        bool found = false;
        EXPECT_EQ(Narrow(list.GetString(u"lights.lamp.caption", &found)), "Old desk lamp");
        EXPECT_TRUE(found);
        EXPECT_EQ(list.GetInt(u"lights.lamp.radius", &found), 4);
        EXPECT_TRUE(found);
        EXPECT_EQ(Narrow(list.GetString(u"lights.extra", &found)), "1");
        EXPECT_TRUE(found);
        // The example has a space before the equals sign, and keys keep it: the entry is stored as
        // "name " and a lookup without the space misses.
        EXPECT_EQ(Narrow(list.GetString(u"name", &found)), "");
        EXPECT_FALSE(found);
        EXPECT_EQ(Narrow(list.GetKey(0)), "ambient");
        EXPECT_EQ(Narrow(list.GetKey(1)), "lights");
        EXPECT_EQ(Narrow(list.GetKey(2)), "name ");
        EXPECT_EQ(list.GetFloat(u"ambient", &found), 0.25f);
    }
}

TEST_F(PropertyListTest, ParseCases)
{
    struct Case
    {
        const char* text;
        const char* tree;
    };
    // Each join uses up one backslash. With a=1 and one backslash, a following comment line takes
    // the join and b=2 starts afresh; with two, the second is still there after the comment and
    // pulls in the next line, giving a=1more. A backslash with no line after it stays in the
    // value. A property does not change the current group path: after d=2 at depth one, e=3 at
    // depth two still goes into b.
    const Case cases[] = {
        {"", ""},
        {"// only comments\n\n   \n\t// indented comment\r\n\t\t\r\n", ""},
        {"a=\n", "a=;"},
        {"=x\n", "=x;"},
        {"a=b=c", "a=b=c;"},
        {"x=1 // note", "x=1 // note;"},
        {"a=1 \t\r\n", "a=1;"},
        {"a=1\\\n// comment\nb=2", "a=1;b=2;"},
        // A blank line ends the joining, but an LF-only blank line is no
        // line at all: the text is cut at LFs and empty pieces vanish.
        {"a=1\\\r\n\r\nb=2", "a=1;b=2;"},
        {"a=1\\\n  \nb=2", "a=1;b=2;"},
        {"a=1\\\n\nb=2", "a=1b=2;"},
        {"a=1\\\\\n// comment\n\tmore", "a=1more;"},
        {"a=one \\\n\t\t  two \\\n three", "a=one two three;"},
        {"a=1\\", "a=1\\;"},
        {"a=1\\\n", "a=1\\;"},
        {"\rskipped=1\nb=2", "b=2;"},
        {" \tspace=1", "space=1;"},
        {"x.y=1", "x.y=1;"},
        {"g h \n\tk=v", "g h{k=v;}"},
        {"a\n\tb\n\t\tc=1\n\td=2\n\t\te=3\na2\n\tf=4", "a{b{c=1;e=3;}d=2;}a2{f=4;}"},
        {"a\n\tb\n\t\tc\n\tb2\n\t\tx=1", "a{b{c{}}b2{x=1;}}"},
        // A new name at a level leads the deeper lines through it.
        {"a\n\tb\n\t\tc\n\td\n\t\tc\n\t\t\tx=1", "a{b{c{}}d{c{x=1;}}}"},
        // A backslash followed by blank or comment lines only joins into an
        // empty line, which is skipped as a blank one.
        {"\\\n  \nb=2", "b=2;"},
        {"\t \\\r\n// c\r\nb=2", "b=2;"},
    };
    for (const Case& c : cases) {
        testlog::Clear();
        EXPECT_EQ(Dump(Parsed(c.text)), c.tree) << "text: " << c.text;
        // None of these texts may log anything, not even those with skipped or joined lines.
        EXPECT_EQ(FailureLines(), Lines{}) << "text: " << c.text;
    }
}

TEST_F(PropertyListTest, EmptyValueIsFoundAndDottedKeyIsNot)
{
    // The parser stores x.y as one literal key, while lookups split a path at its dots and search
    // for a group x. Such an entry can be reached by position but not by path.
    LPropertyList list = Parsed("a=\nx.y=1\n");
    bool found = false;
    EXPECT_EQ(Narrow(list.GetString(u"a", &found)), "");
    EXPECT_TRUE(found);
    EXPECT_EQ(Narrow(list.GetString(u"x.y", &found)), "");
    EXPECT_FALSE(found);
    EXPECT_EQ(Narrow(list.GetKey(1)), "x.y");
}

TEST_F(PropertyListTest, RepeatedGroupAndKeyMergeIntoTheFirst)
{
    // The second g is refused as a duplicate, but the lines below it go on into the first g. There
    // b=2 is new and gets added, while a=3 meets the existing key and is dropped, so a stays 1.
    LPropertyList list = Parsed("g\n\ta=1\ng\n\tb=2\n\ta=3\n");
    EXPECT_EQ(Dump(list), "g{a=1;b=2;}");
    EXPECT_EQ(FailureLines(), (Lines{kDuplicate + "g", kDuplicate + "a"}));
}

TEST_F(PropertyListTest, LineWithoutItsGroupGoesToTheDeepestGroupReached)
{
    struct Case
    {
        const char* text;
        const char* tree;
        Lines log;
    };
    // This is a warning and not an error: the line is still stored, in the nearest group
    // available, and Parse still returns true.
    const std::string warning = "WARNING: " + kList + "No group at the depth of line: ";
    // Compare the last two cases. A new group z at depth zero cuts the path, so q=1 at depth three
    // falls back to z with a warning. A repeated b leaves the path below it standing, so x=1 at
    // depth three still finds c and only the duplicate is logged. In the case with h placed at
    // depth two, h lands in g, and x=1 one level deeper goes into h.
    const Case cases[] = {
        // Indented before any group.
        {"\torphan=1", "orphan=1;", {warning + "orphan=1"}},
        // Two levels deeper than the last group.
        {"g\n\t\tdeep=1\nafter=2", "g{deep=1;}after=2;", {warning + "deep=1"}},
        // A group name that repeats a property: its lines stay in the root.
        {"p=1\np\n\tchild=2", "p=1;child=2;", {kDuplicate + "p", warning + "child=2"}},
        // A group placed too deep keeps its own lines.
        {"g\n\t\th\n\t\t\tx=1\n\ty=2", "g{h{x=1;}y=2;}", {warning + "h", warning + "x=1"}},
        // Entries left from an earlier, deeper group that this level lacks.
        {"a\n\tb\n\t\tc\nz\n\t\t\tq=1", "a{b{c{}}}z{q=1;}", {warning + "q=1"}},
        // A repeated group name keeps the deeper entries of the path.
        {"a\n\tb\n\t\tc\n\tb\n\t\t\tx=1", "a{b{c{x=1;}}}", {kDuplicate + "b"}},
    };
    for (const Case& c : cases) {
        testlog::Clear();
        EXPECT_EQ(Dump(Parsed(c.text)), c.tree) << "text: " << c.text;
        EXPECT_EQ(FailureLines(), c.log) << "text: " << c.text;
    }
}

TEST_F(PropertyListTest, EightBitBytesWidenAndNarrowBack)
{
    const std::string text = "caf\xe9=\xff\x80\r\n";
    LPropertyList list = Parsed(text);
    const LString key = list.GetKey(0);
    ASSERT_EQ(key.GetLength(), 4);
    EXPECT_EQ(key.GetChars()[3], char16_t(0xFFE9));
    bool found = false;
    const LString value = list.GetString(key, &found);
    ASSERT_EQ(value.GetLength(), 2);
    EXPECT_EQ(value.GetChars()[0], char16_t(0xFFFF));
    EXPECT_EQ(value.GetChars()[1], char16_t(0xFF80));
    LString saved;
    // Saving narrows each unit back to its low byte, 0xFFE9 to 0xE9, so the text comes back byte
    // for byte, including the CR LF.
    EXPECT_TRUE(list.SaveToString(saved));
    EXPECT_EQ(Narrow(saved), text);
}

TEST_F(PropertyListTest, ParseReplacesTheContents)
{
    LPropertyList list = Parsed("old\n\tx=1\n");
    // Parsing into a filled list drops the old tree first; nothing is merged with it.
    EXPECT_TRUE(list.Parse(LString(u"new=2")));
    EXPECT_EQ(Dump(list), "new=2;");
}

TEST_F(PropertyListTest, SaveToStringWritesTabsAndCrLfAndReadsBackAlike)
{
    LPropertyList list = Parsed(ExampleText("\n"));
    LString saved;
    ASSERT_TRUE(list.SaveToString(saved));
    // Line ends come out as CR LF although the input used LF, and the merged lamp group is written
    // once. Entries keep their stored order, with one tab for each level.
    EXPECT_EQ(Narrow(saved), "ambient=0.25\r\nlights\r\n\tlamp\r\n\t\ttype=point\r\n\t\tcaption=Old desk lamp\r\n"
                             "\t\tradius=4\r\n\textra=1\r\nname = Hall\r\n");

    LPropertyList again;
    again.Parse(saved);
    EXPECT_EQ(Dump(again), ExampleTree());
    LString savedAgain;
    EXPECT_TRUE(again.SaveToString(savedAgain));
    // Saving the reread list gives the same text again, so saving and parsing lose nothing after
    // the first round.
    EXPECT_EQ(Narrow(savedAgain), Narrow(saved));
}

TEST_F(PropertyListTest, EmptyKeysValuesAndGroupsAreWrittenWithoutFailure)
{
    // The equals sign alone tells a property from a group: a= is a property with an empty value
    // and =b one with an empty key, while g without the sign opens a group. The writer has to keep
    // the sign even when either side is empty.
    LPropertyList list = Parsed("a=\n=b\ng\n\tc=\n");
    testlog::Clear();
    LString saved;
    EXPECT_TRUE(list.SaveToString(saved));
    EXPECT_EQ(Narrow(saved), "a=\r\n=b\r\ng\r\n\tc=\r\n");
    EXPECT_EQ(FailureLines(), Lines{});
}

TEST_F(PropertyListTest, TypedGetters)
{
    LPropertyList list = Parsed("t1=true\nt2=TrUe\nt3=1\nf1=yes\nf2=2\nf3= 1\nf4=false\n"
                                "real=-1.5\nint=-12\nuint=4000000000\nword=abc\ng\n\tx=7\n");
    struct BoolCase
    {
        const char16_t* path;
        bool value;
        bool found;
    };
    // True is the word true in whichever case, or exactly 1. The value of f3 keeps its leading
    // space and so is not 1. A path that ends at a group, or leads through a property as t1.x
    // does, counts as not found.
    const BoolCase bools[] = {
        {u"t1", true, true},   {u"t2", true, true},   {u"t3", true, true},      {u"f1", false, true},
        {u"f2", false, true},  {u"f3", false, true},  {u"f4", false, true},     {u"missing", false, false},
        {u"g", false, false},  {u"t1.x", false, false},
    };
    for (const BoolCase& c : bools) {
        // The flag starts as the opposite of what is expected, so a getter that forgets to set it
        // fails here.
        bool found = !c.found;
        EXPECT_EQ(list.GetBool(c.path, &found), c.value) << Narrow(c.path);
        EXPECT_EQ(found, c.found) << Narrow(c.path);
    }

    bool found = false;
    EXPECT_EQ(list.GetFloat(u"real", &found), -1.5f);
    EXPECT_EQ(list.GetInt(u"int", &found), -12);
    // This value does not fit a signed int, so it shows that the unsigned getter does not go
    // through one.
    EXPECT_EQ(list.GetUInt(u"uint", &found), 4000000000u);
    EXPECT_EQ(list.GetInt(u"g.x", &found), 7);
    EXPECT_TRUE(found);
    // The flag tells whether the property exists, not whether its text could be converted: abc
    // gives 0 and still counts as found.
    EXPECT_EQ(list.GetInt(u"word", &found), 0);
    EXPECT_TRUE(found);
    EXPECT_EQ(list.GetFloat(u"missing", &found), 0.0f);
    EXPECT_FALSE(found);
    EXPECT_EQ(list.GetInt(u"g", &found), 0);
    EXPECT_FALSE(found);
    EXPECT_EQ(list.GetUInt(u"missing.x", &found), 0u);
    EXPECT_FALSE(found);
}

TEST_F(PropertyListTest, VectorGettersSplitAtTheDelimiter)
{
    LPropertyList list = Parsed("f=1.5|2||3|\nspaced=1| 2\nn=-3|4|x\ncomma=1, 2, , 3\nwide=a<>b<><>c\n");
    bool found = false;
    // Empty pieces vanish, so the doubled and the trailing delimiter in 1.5|2||3| leave three
    // numbers.
    EXPECT_THAT((Items<LVectorFloat, float>(list.GetVectorFloat(u"f", &found))), ElementsAre(1.5f, 2.0f, 3.0f));
    EXPECT_TRUE(found);
    // Pieces are not trimmed. The second one is " 2", and the leading space makes the integer
    // conversion fail and give 0, as do the x and, for unsigned values, the -3 below.
    EXPECT_THAT((Items<LVectorInt, int>(list.GetVectorInt(u"spaced", &found))), ElementsAre(1, 0));
    EXPECT_THAT((Items<LVectorInt, int>(list.GetVectorInt(u"n", &found))), ElementsAre(-3, 4, 0));
    EXPECT_THAT((Items<LVectorUInt, unsigned int>(list.GetVectorUInt(u"n", &found))), ElementsAre(0u, 4u, 0u));
    EXPECT_THAT(Pieces(list.GetVectorString(u"spaced", &found)), ElementsAre("1", " 2"));
    EXPECT_THAT(Pieces(list.GetVectorString(u"comma", &found)), ElementsAre("1, 2, , 3"));

    // The delimiter is matched as a whole string, not as a set of characters. Cutting 1, 2, , 3 at
    // a comma with its space leaves one empty piece, which is dropped.
    EXPECT_TRUE(list.SetDelimiter(LString(u", ")));
    EXPECT_THAT((Items<LVectorFloat, float>(list.GetVectorFloat(u"comma", &found))), ElementsAre(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(list.SetDelimiter(LString(u"<>")));
    EXPECT_THAT(Pieces(list.GetVectorString(u"wide", &found)), ElementsAre("a", "b", "c"));

    EXPECT_EQ(list.GetVectorString(u"missing", &found).GetCount(), 0);
    EXPECT_FALSE(found);
    EXPECT_EQ(list.GetVectorInt(u"missing", &found).GetCount(), 0);
    EXPECT_FALSE(found);

    testlog::Clear();
    // An empty delimiter is refused and the previous one stays in force.
    EXPECT_FALSE(list.SetDelimiter(LString()));
    EXPECT_EQ(Narrow(list.GetDelimiter()), "<>");
    EXPECT_EQ(FailureLines(), Lines{"ERROR: " + kList + "Invalid delimiter."});
}

TEST_F(PropertyListTest, ListLookups)
{
    LPropertyList list = Parsed("p=1\ng\n\th\n\t\tx=1\n");
    // Empty path parts are skipped, so an empty path and one made only of dots both lead to the
    // list itself, and stray dots around g.h change nothing.
    EXPECT_EQ(list.GetList(u""), &list);
    EXPECT_EQ(list.GetList(u"..."), &list);
    ASSERT_NE(list.GetList(u"g.h"), nullptr);
    EXPECT_EQ(list.GetList(u"g.h"), list.GetList(u"g")->GetListAt(0));
    EXPECT_EQ(list.GetList(u".g..h."), list.GetList(u"g.h"));
    EXPECT_EQ(list.GetList(u"p"), nullptr);
    EXPECT_EQ(list.GetList(u"g.h.x"), nullptr);
    EXPECT_EQ(list.GetList(u"g.none"), nullptr);
    // Position 0 holds a property, so there is no list to return. Like the failed path lookups
    // above, this is an ordinary answer and logs nothing.
    EXPECT_EQ(list.GetListAt(0), nullptr);
    EXPECT_EQ(FailureLines(), Lines{});
}

TEST_F(PropertyListTest, PositionalAndKeyAccessFailures)
{
    LPropertyList list = Parsed("a=1\n");
    LPropertyListElement absent = list.Get(LString(u"b"));
    EXPECT_FALSE(absent.isList);
    EXPECT_EQ(absent.value, nullptr);
    LPropertyListElement outside = list.GetAt(1);
    EXPECT_EQ(outside.value, nullptr);
    EXPECT_EQ(list.GetListAt(-1), nullptr);
    EXPECT_EQ(Narrow(list.GetKey(3)), "");
    // GetAt and GetListAt each log twice when out of range, first from the keyed list and then
    // from the property list. GetKey reports only through the string vector that holds the keys.
    EXPECT_EQ(FailureLines(), (Lines{
                                  "ERROR: " + kList + "Get failure.",
                                  "ERROR: vexa/container/LHashKeyList.cpp | Index out of bounds.",
                                  "ERROR: " + kList + "GetAt failure.",
                                  "ERROR: vexa/container/LHashKeyList.cpp | Index out of bounds.",
                                  "ERROR: " + kList + "GetAt failure.",
                                  "ERROR: vexa/container/LVectorString.cpp | aIndex out of range: 3",
                              }));
}

TEST_F(PropertyListTest, AddingTakesTheValueOverOnlyOnSuccess)
{
    LPropertyList list;
    LString* first = new LString(u"1");
    EXPECT_TRUE(list.Add(LString(u"a"), LPropertyListElement(false, first)));
    LString* refused = new LString(u"2");
    EXPECT_FALSE(list.Add(LString(u"a"), LPropertyListElement(false, refused)));
    // A refused value still belongs to the caller, who has to delete it. After a successful add
    // the list owns it, and deleting it here would release it twice.
    delete refused;
    // The empty key hashes to 0 but is stored like any other.
    EXPECT_TRUE(list.Add(LString(), LPropertyListElement(false, new LString(u"empty"))));
    EXPECT_TRUE(list.AddAt(0, LString(u"z"), LPropertyListElement(false, new LString(u"0"))));
    LString* outside = new LString(u"x");
    // The list holds three entries at this point, so index 3 equals the count and is refused;
    // appending goes through Add.
    EXPECT_FALSE(list.AddAt(3, LString(u"y"), LPropertyListElement(false, outside)));
    delete outside;

    LPropertyList* group = new LPropertyList();
    EXPECT_TRUE(list.AddList(u"g", group));
    EXPECT_TRUE(list.AddList(u"g.h", new LPropertyList()));
    // All path parts but the last must name existing groups. None are created on the way, so
    // none.k fails below, as does a.k, where a is a property.
    EXPECT_TRUE(list.AddProperty(u"g.h.k", LString(u"v")));
    EXPECT_FALSE(list.AddProperty(u"g.h.k", LString(u"again")));
    EXPECT_FALSE(list.AddProperty(u"none.k", LString(u"v")));
    EXPECT_FALSE(list.AddProperty(u"a.k", LString(u"v")));
    EXPECT_FALSE(list.AddProperty(u"", LString(u"v")));
    LPropertyList* kept = new LPropertyList();
    EXPECT_FALSE(list.AddList(u"a", kept));
    delete kept;
    EXPECT_FALSE(list.AddList(u"x", nullptr));

    EXPECT_EQ(Dump(list), "z=0;a=1;=empty;g{h{k=v;}}");
    bool found = false;
    EXPECT_EQ(Narrow(list.GetString(u"g.h.k", &found)), "v");
    // The failed adds with the paths none.k and a.k and with an empty path leave no line here;
    // they only return false.
    EXPECT_EQ(FailureLines(), (Lines{
                                  kDuplicate + "a",
                                  "ERROR: " + kList + "Add failure.",
                                  "ERROR: vexa/container/LHashKeyList.cpp | AddAt failure. Index out of bounds.",
                                  "ERROR: " + kList + "AddAt failure.",
                                  kDuplicate + "k",
                                  kDuplicate + "a",
                                  "ERROR: " + kList + "Invalid args.",
                              }));
}

TEST_F(PropertyListTest, RemovingHandsTheEntryOut)
{
    LPropertyList list = Parsed("a=1\nb=2\ng\n\th\n\t\tx=1\n\tp=3\nc=4\n");

    LPropertyListElement* record = nullptr;
    ASSERT_TRUE(list.Remove(LString(u"a"), &record));
    EXPECT_EQ(Narrow(*static_cast<LString*>(record->value)), "1");
    // The record and the value in it are separate allocations, and Remove hands over both. The
    // value goes first, since it can only be reached through the record.
    delete record->value;
    delete record;

    record = nullptr;
    // With a gone the order is b, g, c, so position 2 is the property c.
    ASSERT_TRUE(list.RemoveAt(2, &record));
    EXPECT_EQ(Narrow(*static_cast<LString*>(record->value)), "4");
    delete record->value;
    delete record;

    LString* text = nullptr;
    ASSERT_TRUE(list.RemoveProperty(u"g.p", &text));
    EXPECT_EQ(Narrow(*text), "3");
    // Here the text itself is handed out, with no record around it, so there is one thing to
    // delete.
    delete text;

    LPropertyList* sub = nullptr;
    ASSERT_TRUE(list.RemoveList(u"g.h", &sub));
    EXPECT_EQ(Dump(*sub), "x=1;");
    delete sub;
    // RemoveList accepts a null output, whereas the other removals refuse one.
    EXPECT_TRUE(list.RemoveList(u"g", nullptr));

    EXPECT_EQ(Dump(list), "b=2;");
    bool found = false;
    // The index of b has moved with the removals, and its key must still lead to the right value.
    EXPECT_EQ(list.GetInt(u"b", &found), 2);
    EXPECT_TRUE(found);
    EXPECT_EQ(FailureLines(), Lines{});
}

TEST_F(PropertyListTest, RemovalFailuresLeaveTheTreeAsItWas)
{
    LPropertyList list = Parsed("a=1\ng\n\tx=1\n");
    LPropertyListElement* record = nullptr;
    LPropertyListElement held;
    // An output that already points somewhere is refused, since overwriting it would lose what it
    // held. The two busy pointers refer to locals and must come back untouched.
    LPropertyListElement* busy = &held;
    LString* text = nullptr;
    LString other;
    LString* busyText = &other;
    LPropertyList* sub = nullptr;

    EXPECT_FALSE(list.Remove(LString(u"a"), nullptr));
    EXPECT_FALSE(list.Remove(LString(u"a"), &busy));
    EXPECT_FALSE(list.Remove(LString(u"none"), &record));
    EXPECT_FALSE(list.RemoveAt(0, nullptr));
    EXPECT_FALSE(list.RemoveAt(5, &record));
    EXPECT_FALSE(list.RemoveProperty(u"a", nullptr));
    EXPECT_FALSE(list.RemoveProperty(u"a", &busyText));
    EXPECT_FALSE(list.RemoveProperty(u"g", &text));
    EXPECT_FALSE(list.RemoveProperty(u"none.x", &text));
    EXPECT_FALSE(list.RemoveList(u"a", &sub));
    EXPECT_FALSE(list.RemoveList(u"g.none", &sub));
    EXPECT_EQ(record, nullptr);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(sub, nullptr);

    EXPECT_EQ(Dump(list), "a=1;g{x=1;}");
    // Eleven failing calls give eleven lines in the same order. RemoveAt with a bad index is the
    // odd one, as its only report is a warning from the vector underneath.
    EXPECT_EQ(FailureLines(), (Lines{
                                  "ERROR: " + kList + "Invalid args.",
                                  "ERROR: " + kList + "Invalid args.",
                                  "ERROR: " + kList + "Remove failure.",
                                  "ERROR: " + kList + "Invalid args.",
                                  "WARNING: vexa/container/LVector.cpp | aIndex out of range: 5",
                                  "ERROR: " + kList + "Invalid args.",
                                  "ERROR: " + kList + "Invalid args.",
                                  "ERROR: " + kList + "RemoveProperty failure.",
                                  "ERROR: " + kList + "RemoveProperty failure.",
                                  "ERROR: " + kList + "RemoveList failure.",
                                  "ERROR: " + kList + "RemoveList failure.",
                              }));
}

TEST_F(PropertyListTest, CopyIsDeepAndOutlivesTheOriginal)
{
    LPropertyList* original = new LPropertyList();
    original->Parse(Text(ExampleText("\n")));
    original->SetDelimiter(LString(u";"));
    original->AddProperty(u"v", LString(u"1;2"));
    LPropertyList copy(*original);
    // Deleting the original first means that everything read from the copy below has to live in
    // storage of its own.
    delete original;

    EXPECT_EQ(Dump(copy), std::string(ExampleTree()) + "v=1;2;");
    bool found = false;
    EXPECT_EQ(Narrow(copy.GetString(u"lights.lamp.caption", &found)), "Old desk lamp");
    // The copy takes the delimiter along: 1;2 splits into two pieces only at the semicolon set on
    // the original.
    EXPECT_EQ(copy.GetVectorInt(u"v", &found).GetCount(), 2);
    EXPECT_TRUE(copy.AddProperty(u"lights.lamp.more", LString(u"x")));
    // Refused because the copied keys are in place for lookups too, so ambient is known as a
    // duplicate.
    EXPECT_FALSE(copy.AddProperty(u"ambient", LString(u"x")));
}

// Whatever is done to a parsed tree, every block it took is released once
// the list and everything handed out of it are deleted, and what was handed
// out stays usable after the list is gone.
TEST_F(PropertyListTest, EveryBlockOfAParsedTreeIsReleasedWhateverWasDoneToIt)
{
    const char* kTree = "a=1\ng\n\th\n\t\tx=1\n\t\ty=2\n\tp=3\n\tq=4\nc=4\n";
    using Step = std::function<void(LPropertyList*)>;
    // Each step receives the only pointer to the list and must delete it, along with whatever it
    // took out. The caller does not touch the list afterwards and only compares block counts.
    const std::vector<std::pair<const char*, Step>> cases = {
        {"untouched", [](LPropertyList* apList) { delete apList; }},
        {"property added to a group",
         [](LPropertyList* apList) {
             EXPECT_TRUE(apList->AddProperty(u"g.h.z", LString(u"3")));
             delete apList;
         }},
        {"group removed and kept",
         [](LPropertyList* apList) {
             LPropertyList* sub = nullptr;
             ASSERT_TRUE(apList->RemoveList(u"g.h", &sub));
             delete apList;
             // The removed group has to go on working after its former root is gone, including
             // taking new entries.
             EXPECT_TRUE(sub->AddProperty(u"z", LString(u"3")));
             EXPECT_EQ(Dump(*sub), "x=1;y=2;z=3;");
             delete sub;
         }},
        {"property removed and kept",
         [](LPropertyList* apList) {
             LString* text = nullptr;
             ASSERT_TRUE(apList->RemoveProperty(u"g.p", &text));
             delete apList;
             EXPECT_EQ(Narrow(*text), "3");
             delete text;
         }},
        {"record removed and kept",
         [](LPropertyList* apList) {
             LPropertyListElement* record = nullptr;
             ASSERT_TRUE(apList->RemoveAt(1, &record));
             delete apList;
             EXPECT_EQ(Dump(*static_cast<LPropertyList*>(record->value)), "h{x=1;y=2;}p=3;q=4;");
             delete record->value;
             delete record;
         }},
        {"value grown in place",
         [](LPropertyList* apList) {
             // The stored string is changed directly, behind the list's back. The memory it now
             // needs was not part of the parse, and it still has to be released with the tree.
             LString* value = static_cast<LString*>(apList->GetList(u"g")->Get(LString(u"p")).value);
             value->Append(u" and a much longer text than the value had");
             delete apList;
         }},
        {"group parsed again",
         [](LPropertyList* apList) {
             // Parsing into a group replaces that group alone; its neighbours a and c stay as they
             // are.
             EXPECT_TRUE(apList->GetList(u"g")->Parse(LString(u"k=1\nm\n\tn=2\n")));
             EXPECT_EQ(Dump(*apList), "a=1;g{k=1;m{n=2;}}c=4;");
             delete apList;
         }},
        {"delimiter of a group",
         [](LPropertyList* apList) {
             EXPECT_TRUE(apList->GetList(u"g")->SetDelimiter(LString(u";")));
             delete apList;
         }},
        {"case rule of a group",
         [](LPropertyList* apList) {
             apList->GetList(u"g.h")->SetIgnoreCase(true);
             delete apList;
         }},
        {"list parsed again",
         [](LPropertyList* apList) {
             EXPECT_TRUE(apList->Parse(LString(u"z\n\tw=1\n")));
             EXPECT_EQ(Dump(*apList), "z{w=1;}");
             delete apList;
         }},
        {"group moved to another list",
         [](LPropertyList* apList) {
             LPropertyList* sub = nullptr;
             // Removing the group first makes the step its owner. Adding it while the old list
             // still held it would leave two owners, and both would delete it.
             ASSERT_TRUE(apList->RemoveList(u"g", &sub));
             LPropertyList* other = new LPropertyList();
             ASSERT_TRUE(other->Parse(LString(u"b=2\n")));
             ASSERT_TRUE(other->AddList(u"moved", sub));
             delete apList;
             EXPECT_EQ(Dump(*other), "b=2;moved{h{x=1;y=2;}p=3;q=4;}");
             delete other;
         }},
        {"copied",
         [](LPropertyList* apList) {
             LPropertyList* copy = new LPropertyList(*apList);
             delete apList;
             EXPECT_EQ(Dump(*copy), "a=1;g{h{x=1;y=2;}p=3;q=4;}c=4;");
             delete copy;
         }},
    };
    // The first round settles whatever the steps keep for good (shared texts).
    for (int round = 0; round < 2; ++round) {
        for (const auto& item : cases) {
            // Counted before the list is created, so the list object itself is part of what has to
            // be released.
            const long long before = LiveBlocks();
            LPropertyList* list = new LPropertyList();
            ASSERT_TRUE(list->Parse(LString(kTree)));
            item.second(list);
            if (round == 1) {
                EXPECT_EQ(LiveBlocks(), before) << item.first;
            }
        }
    }
    EXPECT_EQ(FailureLines(), Lines{});
}

// A list emptied entry by entry still holds the arrays its entries were in;
// parsing into it again must not leave them to a tree released whole.
TEST_F(PropertyListTest, ParsingIntoAnEmptiedListReleasesItsOldArrays)
{
    const char* kTree = "a=1\ng\n\th=2\nc=3\n";
    // Two ways to fill the list: one parse, which brings its entries in together, and ten single
    // adds, which make the arrays grow step by step.
    const std::vector<std::pair<const char*, std::function<void(LPropertyList*)>>> fills = {
        {"parsed", [&](LPropertyList* apList) { EXPECT_TRUE(apList->Parse(LString(kTree))); }},
        {"added",
         [](LPropertyList* apList) {
             for (const char16_t* key : {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h", u"i", u"j"})
                 EXPECT_TRUE(apList->AddProperty(LString(key), LString(u"1")));
         }},
    };
    for (int round = 0; round < 2; ++round) {
        for (const auto& fill : fills) {
            for (bool inGroup : {false, true}) {
                const long long before = LiveBlocks();
                LPropertyList* root = new LPropertyList();
                ASSERT_TRUE(root->Parse(LString("top\n\tx=1\n")));
                LPropertyList* list = inGroup ? root->GetList(u"top") : root;
                if (inGroup) {
                    // Drops x=1 from the group, so that it is empty before the fill. Without a
                    // group the root keeps top until the fill replaces it or the loop below
                    // removes it.
                    ASSERT_TRUE(list->Parse(LString(u"")));
                }
                fill.second(list);
                // Position 0 is removed until nothing is left, since the later entries move up
                // each time. Clearing through Parse would not leave the state this test is about.
                while (list->GetCount() > 0) {
                    LPropertyListElement* record = nullptr;
                    ASSERT_TRUE(list->RemoveAt(0, &record));
                    delete record->value;
                    delete record;
                }
                EXPECT_TRUE(list->Parse(LString(kTree)));
                EXPECT_EQ(Dump(*list), "a=1;g{h=2;}c=3;");
                // Deleting the root also releases the group, so list must not be used after this
                // when it points into the tree.
                delete root;
                if (round == 1) {
                    EXPECT_EQ(LiveBlocks(), before) << fill.first << (inGroup ? " in a group" : "");
                }
            }
        }
    }
    EXPECT_EQ(FailureLines(), Lines{});
}

TEST_F(PropertyListTest, DumpsAsItsKeyedList)
{
    LPropertyList list;
    // The dump carries the class name of the keyed list, not that of the property list.
    EXPECT_EQ(Narrow(list.ToString()), Narrow(LBase::FormatDump("LHashKeyList", &list)));
}

} // namespace VEXA_FILE_NAMESPACE
