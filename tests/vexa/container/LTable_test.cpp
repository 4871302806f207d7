/*
 * Checks the tables keyed by number and by string, and the key lists, for ordering, lookup, output
 * handling and logging. A key picks a slot, keys sharing a slot keep insertion order, and the
 * array calls walk the slots from the lowest up. Most output pointers must be null on entry, so
 * tests reset them between calls. FailureLines is compared with the complete expected list, which
 * makes an unexpected extra log line a failure too.
 */
#include "ContainerLog.h"
#include "TestText.h"
#include "container/LKeyListString.h"
#include "container/LKeyListUInt.h"
#include "container/LTableString.h"
#include "container/LTableUInt.h"

namespace VEXA_FILE_NAMESPACE {

// Each failure line names the source file that logged it, so these prefixes also check which class
// refused the call.
const std::string kTableUInt = "vexa/container/LTableUInt.cpp | ";
const std::string kTableString = "vexa/container/LTableString.cpp | ";
const std::string kListUInt = "vexa/container/LKeyListUInt.cpp | ";
const std::string kListString = "vexa/container/LKeyListString.cpp | ";

// Only the addresses matter: they serve as distinct stored values and are compared as pointers,
// while the ints themselves are not read.
int va, vb, vc;

// Follows the links from the head until null, so the result shows the order of the elements and
// not just which keys are present.
std::vector<unsigned int> Keys(const LKeyListUInt& aList)
{
    std::vector<unsigned int> keys;
    for (LKeyListUIntElement* e = aList.GetHeadElement(); e != nullptr; e = e->GetNext())
        keys.push_back(e->GetKey());
    return keys;
}

class TableTest : public LogTest {};

TEST_F(TableTest, SlotCountDefaultsToTen)
{
    // Zero and negative counts both fall back to ten slots: index 9 is valid and empty, index 10
    // gives -1 and logs a line.
    for (int slots : {0, -5}) {
        LTableUInt table(slots);
        EXPECT_EQ(table.GetSlotCount(9), 0);
        EXPECT_EQ(table.GetSlotCount(10), -1);
    }
    LTableString strings;
    // The string table answers 0 for a bad slot where the number table answers -1, so only the log
    // tells it from an empty slot.
    EXPECT_EQ(strings.GetSlotCount(10), 0);
    EXPECT_EQ(FailureLines(), (Lines{"ERROR: " + kTableUInt + "Slot index out of bounds: 10",
                                     "ERROR: " + kTableUInt + "Slot index out of bounds: 10",
                                     "ERROR: " + kTableString + "Slot index out of bounds: 10"}));
}

TEST_F(TableTest, KeysSharingASlotKeepInsertionOrder)
{
    LTableUInt table;
    EXPECT_TRUE(table.Add(3u, &va));
    // With ten slots, 3 and 13 both leave remainder 3 and land in slot 3.
    EXPECT_TRUE(table.Add(13u, &vb));
    EXPECT_EQ(table.GetSlotCount(3), 2);
    unsigned int* keys = nullptr;
    EXPECT_TRUE(table.GetSlotKeys(3, &keys));
    EXPECT_EQ(keys[0], 3u);
    EXPECT_EQ(keys[1], 13u);
    delete[] keys;
    // Reset after the delete, so that the bad index is the only thing wrong with the next call.
    keys = nullptr;
    EXPECT_FALSE(table.GetSlotKeys(-1, &keys));
    void** values = nullptr;
    EXPECT_FALSE(table.GetSlotData(11, &values));
    EXPECT_EQ(FailureLines(), (Lines{"ERROR: " + kTableUInt + "Slot index out of bounds: -1",
                                     "ERROR: " + kTableUInt + "Slot index out of bounds: 11"}));
}

TEST_F(TableTest, PresentKeyIsRefusedSilently)
{
    LTableUInt table;
    table.Add(4u, &va);
    // A duplicate key is an ordinary false result without a log line, and the first value stays in
    // place.
    EXPECT_FALSE(table.Add(4u, &vb));
    EXPECT_EQ(table.GetCount(), 1);
    void* out = nullptr;
    EXPECT_TRUE(table.Get(4u, &out));
    EXPECT_EQ(out, &va);
    EXPECT_TRUE(FailureLines().empty());
    EXPECT_FALSE(table.Get(4u, &out)); // out already holds a pointer
    EXPECT_EQ(FailureLines(), (Lines{"ERROR: " + kTableUInt + "Invalid argument."}));
}

TEST_F(TableTest, ArraysVisitSlotsInOrder)
{
    LTableUInt table;
    void** values = nullptr;
    // An empty table counts as success here, and the delete[] that follows is valid even if the
    // pointer is still null.
    EXPECT_TRUE(table.GetArrayOfData(&values));
    delete[] values;
    values = nullptr;
    // Added as 12, 1, 2 but returned as 1, 12, 2: slot 1 comes first, then slot 2 with its two
    // keys in insertion order.
    table.Add(12u, &va);
    table.Add(1u, &vb);
    table.Add(2u, &vc);
    EXPECT_TRUE(table.GetArrayOfData(&values));
    EXPECT_EQ(values[0], &vb);
    EXPECT_EQ(values[1], &va);
    EXPECT_EQ(values[2], &vc);
    delete[] values;
    void* out = nullptr;
    EXPECT_TRUE(table.Remove(12u, &out));
    EXPECT_EQ(out, &va);
    EXPECT_EQ(table.GetCount(), 2);
    EXPECT_TRUE(table.Contains(2u));
    table.Clear();
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_FALSE(table.Contains(2u));
}

TEST_F(TableTest, StringTableSlotsByFirstCharacterAndIgnoresCase)
{
    LTableString table;
    table.Add(LString(u""), &va);
    // An empty string has no first character to go by and is kept in slot 0.
    EXPECT_EQ(table.GetSlotCount(0), 1);
    table.Add(LString(u"apple"), &va);
    table.Add(LString(u"avocado"), &vb);
    // The letter a is 97, so both words fall in slot 7.
    EXPECT_EQ(table.GetSlotCount(u'a' % 10), 2);
    LString* keys = nullptr;
    EXPECT_TRUE(table.GetArrayOfKeys(&keys));
    EXPECT_EQ(Narrow(keys[0]), "");
    EXPECT_EQ(Narrow(keys[2]), "avocado");
    delete[] keys;

    LTableString folded;
    folded.SetIgnoreCase(true);
    EXPECT_TRUE(folded.Add(LString(u"Key"), &va));
    EXPECT_FALSE(folded.Add(LString(u"key"), &vb));
    void* out = nullptr;
    // K is 75 and k is 107, which would be slots 5 and 7. Ignoring case therefore has to affect
    // the choice of slot, not just the comparison within one.
    EXPECT_TRUE(folded.Get(LString(u"KEY"), &out));
    EXPECT_EQ(out, &va);
}

TEST_F(TableTest, ListInsertsAndRemovesAtPositions)
{
    LKeyListUInt list;
    EXPECT_FALSE(list.AddAt(1, 9u, &va));
    list.Add(1u, &va);
    list.Add(2u, &vb);
    // The list holds two elements, so position 3 would leave a gap and is refused; position 1 puts
    // the new key before the one that was there.
    EXPECT_FALSE(list.AddAt(3, 9u, &vc));
    EXPECT_TRUE(list.AddAt(1, 7u, &vc));
    EXPECT_EQ(Keys(list), (std::vector<unsigned int>{1u, 7u, 2u}));
    EXPECT_TRUE(list.AddHead(0u, &va));
    EXPECT_EQ(Keys(list), (std::vector<unsigned int>{0u, 1u, 7u, 2u}));

    unsigned int key = 0;
    void* value = nullptr;
    // The list is 0, 1, 7, 2 at this point, so index 2 takes out 7. The value output has to be
    // null on entry.
    EXPECT_TRUE(list.RemoveAt(2, &key, &value));
    EXPECT_EQ(key, 7u);
    EXPECT_EQ(value, &vc);
    EXPECT_TRUE(list.RemoveHead(nullptr, nullptr));
    EXPECT_TRUE(list.GetHead(&key, nullptr));
    EXPECT_EQ(key, 1u);
    EXPECT_TRUE(list.RemoveTail(nullptr, nullptr));
    EXPECT_TRUE(list.RemoveHead(nullptr, nullptr));
    value = &va;
    // On an empty list the call fails and also clears the value output, even though it came in
    // filled.
    EXPECT_FALSE(list.GetHead(nullptr, &value));
    EXPECT_EQ(value, nullptr);
    EXPECT_EQ(list.GetHeadElement(), nullptr);
    EXPECT_EQ(list.GetTailElement(), nullptr);

    key = 5;
    value = &va;
    EXPECT_FALSE(list.RemoveAt(0, &key, &value)); // empty numeric list clears the outputs
    EXPECT_EQ(key, 0u);
    EXPECT_EQ(value, nullptr);
}

TEST_F(TableTest, ListRemoveAllAndRefusedOutputs)
{
    LKeyListUInt list;
    list.Add(4u, &va);
    list.Add(5u, &vb);
    list.Add(4u, &vc);
    void* value = &va;
    // The index is valid, but the filled output makes the call fail before anything is removed,
    // hence the count of 3.
    EXPECT_FALSE(list.RemoveAt(1, nullptr, &value));
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_TRUE(list.RemoveAllKey(4u));
    EXPECT_EQ(Keys(list), (std::vector<unsigned int>{5u}));
    // Succeeds although no 4 is left: finding nothing to remove is not a failure.
    EXPECT_TRUE(list.RemoveAllKey(4u));
    EXPECT_FALSE(list.GetKeyAt(0, nullptr));
    unsigned int key = 3;
    // A bad index zeroes the key without logging; the two expected lines come from the filled
    // output and the null key output above.
    EXPECT_FALSE(list.GetKeyAt(1, &key));
    EXPECT_EQ(key, 0u);
    EXPECT_TRUE(list.RemoveData(&vb));
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(FailureLines(), (Lines{"ERROR: " + kListUInt + "Invalid argument.", "ERROR: " + kListUInt + "Invalid argument."}));
}

TEST_F(TableTest, StringListDiffersWhereDocumented)
{
    LKeyListString list;
    list.Add(LString(u"Alpha"), &va);
    list.Add(LString(u"beta"), &vb);
    EXPECT_EQ(list.IndexOfKey(LString(u"alpha")), -1);
    // Switching the setting on a filled list changes later lookups without adding the keys again.
    list.SetIgnoreCase(true);
    EXPECT_EQ(list.IndexOfKey(LString(u"alpha")), 0);

    LString key(u"kept");
    void* value = &vc;
    EXPECT_FALSE(list.RemoveAt(5, &key, &value)); // bad index leaves the outputs alone
    EXPECT_EQ(Narrow(key), "kept");
    EXPECT_EQ(value, &vc);
    // Unlike RemoveAt above, a failed GetKeyAt empties the key it was given.
    EXPECT_FALSE(list.GetKeyAt(5, key));
    EXPECT_EQ(Narrow(key), "");
    EXPECT_TRUE(list.GetTail(key, nullptr));
    EXPECT_EQ(Narrow(key), "beta");
    LString removedKey;
    EXPECT_TRUE(list.RemoveData(&va, &removedKey));
    EXPECT_EQ(Narrow(removedKey), "Alpha");
    value = nullptr;
    EXPECT_TRUE(list.Get(LString(u"BETA"), &value));
    EXPECT_EQ(value, &vb);
    value = &va;
    EXPECT_FALSE(list.GetDataAt(0, &value));
    EXPECT_EQ(FailureLines(), (Lines{"ERROR: " + kListString + "Invalid argument."}));
}

TEST_F(TableTest, ElementRemoveRefusesFilledValueOutput)
{
    LKeyListUInt list;
    list.Add(1u, &va);
    void* value = &vb;
    // The element can take itself out of its list. It applies the same rule on filled outputs, but
    // logs under its own source file.
    EXPECT_FALSE(list.GetHeadElement()->Remove(nullptr, &value));
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(FailureLines(), (Lines{"ERROR: vexa/container/LKeyListUIntElement.cpp | Invalid argument."}));
}

} // namespace VEXA_FILE_NAMESPACE
