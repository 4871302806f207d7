/*
 * Runs the string, float, int and unsigned vectors through their public calls and compares
 * results, contents and log lines. Calls answer 1 when they succeed and 0 when they refuse.
 * FailureLines is compared as a whole list in call order, so adding or moving a refused call
 * within a test changes the list that test expects. Texts copies a string vector into plain
 * strings, which lets one comparison cover both its count and its contents.
 */
#include "ContainerLog.h"
#include "container/LVectorFloat.h"
#include "container/LVectorInt.h"
#include "container/LVectorString.h"
#include "container/LVectorUInt.h"
#include "TestText.h"

#include <cmath>

namespace VEXA_FILE_NAMESPACE {

const std::string kString = "vexa/container/LVectorString.cpp | ";
const std::string kFloat = "vexa/container/LVectorFloat.cpp | ";
const std::string kInt = "vexa/container/LVectorInt.cpp | ";

std::vector<std::string> Texts(const LVectorString& aVector)
{
    std::vector<std::string> texts;
    for (int i = 0; i < aVector.GetCount(); ++i) {
        LString text;
        aVector.GetAt(i, text);
        texts.push_back(Narrow(text));
    }
    return texts;
}

// Growth can't be seen through the element calls, so this derived type reads the base's capacity
// and increment fields.
struct Floats : LVectorFloat
{
    using LVectorFloat::LVectorFloat;
    int Capacity() const { return fCapacity; }
    int Increment() const { return fIncrement; }
};

class TypedVectorTest : public LogTest {};

TEST_F(TypedVectorTest, StringSearchFollowsIgnoreCase)
{
    LVectorString v;
    v.Add(u"Alpha");
    EXPECT_EQ(v.IndexOf(u"ALPHA"), -1);
    // The flag also acts on items already stored: "Alpha" went in before it was set, yet "ALPHA"
    // is now found at 0.
    v.SetIgnoreCase(true);
    EXPECT_EQ(v.IndexOf(u"ALPHA"), 0);
    EXPECT_TRUE(v.Contains(u"alpha"));
}

TEST_F(TypedVectorTest, StringGapsReadAsEmptyStrings)
{
    LVectorString v;
    // Placing at 3 in an empty vector makes the count 4 and leaves positions 0 to 2 as gaps.
    EXPECT_EQ(v.AddAt(3, u"text"), 1);
    EXPECT_EQ(Texts(v), (std::vector<std::string>{"", "", "", "text"}));
    EXPECT_EQ(Narrow(v[1]), "");
    // A gap matches a search for the empty string, so the first gap, at 0, is the answer.
    EXPECT_EQ(v.IndexOf(u""), 0);

    LString* array = nullptr;
    // The caller owns the array that ToArray hands out and releases it with delete[].
    EXPECT_EQ(v.ToArray(&array), 1);
    EXPECT_EQ(Narrow(array[0]), "");
    EXPECT_EQ(Narrow(array[3]), "text");
    delete[] array;

    LVectorString copy(v);
    EXPECT_EQ(Texts(copy), Texts(v));
    copy.SetAt(0, u"first");
    EXPECT_EQ(Narrow(v[0]), ""); // the copy owns its own strings
    EXPECT_TRUE(FailureLines().empty());
}

TEST_F(TypedVectorTest, StringVectorOwnsWhatEntersAndDeletesWhatLeaves)
{
    // Run under LeakSanitizer: every replaced, removed or dropped string must be deleted.
    LVectorString v;
    LString source(u"one");
    v.Add(source);
    source.Assign(u"changed");
    EXPECT_EQ(Narrow(v[0]), "one");
    v.Add(u"two");
    v.Add(u"three");
    v.Add(u"two");
    EXPECT_EQ(v.SetAt(0, u"uno"), 1);
    EXPECT_EQ(v.GetCount(), 4);
    // Four items fill positions 0 to 3, so 4 is the first index refused. It gives the only log
    // line of this test.
    EXPECT_EQ(v.RemoveAt(4), 0);
    EXPECT_EQ(v.RemoveAll(u"two"), 1);
    EXPECT_EQ(Texts(v), (std::vector<std::string>{"uno", "three"}));
    // Cuts {"uno", "three"} to {"uno"}, so AddArray continues at position 1.
    EXPECT_EQ(v.SetCount(1), 1);
    LString more[] = {LString(u"x"), LString(u"y")};
    EXPECT_EQ(v.AddArray(more, 2), 1);
    EXPECT_EQ(Texts(v), (std::vector<std::string>{"uno", "x", "y"}));
    EXPECT_EQ(FailureLines(), (Lines{"WARNING: " + kString + "aIndex out of range: 4"}));
}

TEST_F(TypedVectorTest, AssigningToItselfKeepsTheVector)
{
    LVectorString strings;
    strings.Add(u"kept");
    LVectorString& same = strings;
    // Source and target are one object here. An assignment that emptied the target before copying
    // would lose the item.
    strings = same;
    EXPECT_EQ(Texts(strings), (std::vector<std::string>{"kept"}));

    LVectorInt ints;
    ints.Add(7);
    LVectorInt& alias = ints;
    ints = alias;
    EXPECT_EQ(ints[0], 7);

    LVectorString other;
    other.Add(u"old");
    // Assignment replaces the contents rather than appending, so "old" is gone.
    other = strings;
    EXPECT_EQ(Texts(other), (std::vector<std::string>{"kept"}));
}

TEST_F(TypedVectorTest, OutOfRangeAccessReportsAndAnswersEmpty)
{
    LVectorString strings;
    LVectorInt ints;
    LVectorFloat floats;
    EXPECT_EQ(Narrow(strings[0]), "");
    EXPECT_EQ(ints[0], 0);
    EXPECT_EQ(floats[-1], 0.0f);
    int value = 99;
    ints.Add(5);
    EXPECT_EQ(ints.GetAt(1, &value), 0);
    EXPECT_EQ(ints.GetAt(0, nullptr), 0);
    EXPECT_EQ(ints.GetAt(0, &value), 1); // the variable's previous content does not matter
    EXPECT_EQ(value, 5);
    // Five refusals give five lines. The last GetAt succeeds and adds none.
    EXPECT_EQ(FailureLines(), (Lines{"ERROR: " + kString + "Index out of bounds.", "ERROR: " + kInt + "Index out of bounds.",
                                     "ERROR: " + kFloat + "Index out of bounds.", "ERROR: " + kInt + "aIndex out of range: 1",
                                     "ERROR: " + kInt + "Invalid argument."}));
}

TEST_F(TypedVectorTest, FloatEqualityAndCopies)
{
    Floats v(4, 2);
    v.Add(0.0f);
    v.Add(std::nanf(""));
    // The search uses float equality: NaN equals nothing, itself included, so the stored one is
    // not found, while -0.0f equals the 0.0f at position 0.
    EXPECT_EQ(v.IndexOf(std::nanf("")), -1);
    EXPECT_EQ(v.IndexOf(-0.0f), 0);

    Floats copy(v);
    // A copy takes over the capacity of 4, not just room for its 2 items.
    EXPECT_EQ(copy.Capacity(), 4);
    EXPECT_EQ(copy.Increment(), 2);
    EXPECT_EQ(copy.GetCount(), 2);

    v.Add(1.0f);
    v.Add(2.0f);
    const float more[] = {3.0f, 4.0f, 5.0f};
    // Four items fill the capacity of 4, and three more need 7. Growing in steps of the increment
    // 2 would have given 8.
    EXPECT_EQ(v.AddArray(more, 3), 1);
    EXPECT_EQ(v.Capacity(), 7); // grown by exactly the shortfall
    EXPECT_EQ(v[6], 5.0f);
}

TEST_F(TypedVectorTest, NegativePlacementsAreRefused)
{
    LVectorFloat floats;
    const float values[] = {1.0f};
    // A negative size is logged with the same aIndex text as a negative position.
    EXPECT_EQ(floats.AddArray(values, -1), 0);
    EXPECT_EQ(floats.AddArray(nullptr, 1), 0);
    EXPECT_EQ(floats.SetAt(-3, 1.0f, nullptr), 0);
    LVectorString strings;
    EXPECT_EQ(strings.SetCount(-2), 0);
    EXPECT_EQ(floats.GetCount(), 0);
    EXPECT_EQ(FailureLines(), (Lines{"WARNING: " + kFloat + "aIndex < 0: -1", "ERROR: " + kFloat + "Invalid arg. apArray == NULL.",
                                     "WARNING: " + kFloat + "aIndex < 0: -3", "WARNING: " + kString + "aIndex < 0: -2"}));
}

TEST_F(TypedVectorTest, NumericRemoveAndSetHandOutValues)
{
    LVectorUInt v;
    v.Add(10u);
    v.Add(20u);
    unsigned int old = 0;
    // The last argument receives the value that was replaced, here 10. RemoveAt hands out the
    // removed 11 in the same way, and 20 moves down to position 0.
    EXPECT_EQ(v.SetAt(0, 11u, &old), 1);
    EXPECT_EQ(old, 10u);
    unsigned int removed = 0;
    EXPECT_EQ(v.RemoveAt(0, &removed), 1);
    EXPECT_EQ(removed, 11u);
    unsigned int* array = nullptr;
    EXPECT_EQ(v.ToArray(&array), 1);
    EXPECT_EQ(array[0], 20u);
    delete[] array;
}

TEST_F(TypedVectorTest, SplitDropsEmptyPieces)
{
    // A delimiter that doesn't occur gives the whole text as one piece, but an empty delimiter
    // gives none. Split answers true in each of these cases.
    struct Case
    {
        const char16_t* text;
        const char16_t* delimiter;
        std::vector<std::string> pieces;
    } cases[] = {
        {u"|a||b|", u"|", {"a", "b"}},
        {u"abc", u"|", {"abc"}},
        {u"", u"|", {}},
        {u"a::b::", u"::", {"a", "b"}},
        {u"abc", u"", {}},
        {u"||", u"|", {}},
    };
    for (const Case& c : cases) {
        LVectorString pieces;
        EXPECT_TRUE(LString(c.text).Split(LString(c.delimiter), pieces));
        EXPECT_EQ(Texts(pieces), c.pieces) << Narrow(LString(c.text));
    }
    // Zero units: a piece is kept up to its first one, and a delimiter
    // whose text starts with one is found where each search starts.
    LVectorString zeros;
    // The explicit length 5 carries the text past its zero unit. The pieces are "a\0b", cut to
    // "a", and "c".
    LString(u"a\0b|c", 5).Split(LString(u"|"), zeros);
    EXPECT_EQ(Texts(zeros), (std::vector<std::string>{"a", "c"}));
    LVectorString none;
    LString(u"abc").Split(LString(u"\0x", 2), none);
    EXPECT_EQ(none.GetCount(), 0);
    LVectorString kept;
    kept.Add(u"front");
    // Split appends to what the vector already holds, so "front" stays first.
    LString(u"x y").Split(LString(u" "), kept);
    EXPECT_EQ(Texts(kept), (std::vector<std::string>{"front", "x", "y"}));
}

} // namespace VEXA_FILE_NAMESPACE
