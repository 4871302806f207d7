/*
 * Checks a container that keeps untyped pointers under unsigned hashes and can be read both by
 * position and by hash. A test adds the addresses of three integers, looks them up or removes
 * them, and in several cases compares the failure lines logged along the way, in call order.
 * Position follows insertion, while lookup goes through the hashes, so the tests mix both to show
 * that one stays right when the other changes. The list never owns what it points to here, but
 * arrays it hands out belong to the caller.
 */
#include "ContainerLog.h"
#include "container/LHashKeyList.h"
#include "container/LHashList.h"

namespace VEXA_FILE_NAMESPACE {

const std::string kList = "vexa/container/LHashList.cpp | ";

// Only the addresses matter, as distinguishable pointers; the values are never read.
int first, second, third;

class HashListTest : public LogTest {};

TEST_F(HashListTest, ValuesKeepInsertionOrderWhilePairsFollowHashes)
{
    LHashList list(7, false);
    EXPECT_TRUE(list.Add(5u, &first, true));
    EXPECT_TRUE(list.Add(3u, &second, true));
    EXPECT_EQ(list.Find(5u), &first);
    EXPECT_EQ(list.Find(3u), &second);
    void** data = nullptr;
    EXPECT_TRUE(list.GetArrayOfData(&data));
    EXPECT_EQ(data[0], &first);
    EXPECT_EQ(data[1], &second);
    delete[] data;

    void* out = nullptr;
    EXPECT_TRUE(list.Remove(3u, &out));
    EXPECT_EQ(out, &second);
    EXPECT_EQ(list.Find(5u), &first);
    EXPECT_EQ(list.GetCount(), 1);
    // Remove wants an output pointer that is null on entry, so it is reset after the successful
    // call. A hash that is not stored then gives a plain false with nothing logged.
    out = nullptr;
    EXPECT_FALSE(list.Remove(9u, &out));
    EXPECT_TRUE(FailureLines().empty());
}

TEST_F(HashListTest, UncheckedAddsSortOnNextSearch)
{
    LHashList list(7, false);
    list.Add(9u, &first, false);
    list.Add(2u, &second, false);
    list.Add(9u, &third, false); // unchecked: stored twice
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.Find(2u), &second);
    // Hash 9 is stored twice, and which of the two the search meets first is not fixed, so either
    // pointer is accepted.
    void* found = list.Find(9u);
    EXPECT_TRUE(found == &first || found == &third);
}

TEST_F(HashListTest, DuplicatesAndBadIndicesAreReported)
{
    LHashList list(7, false);
    const LString key(u"texture");
    // The hash is computed with the same 7 and false the list was built with; other arguments
    // could give another number than the one Add returns. Adding by key returns that hash, or 0
    // when refused.
    const unsigned int hash = HashString(key, 7, false);
    EXPECT_EQ(list.Add(key, &first, true), hash);
    EXPECT_FALSE(list.Add(hash, &second, true));
    EXPECT_EQ(list.Add(key, &second, true), 0u);
    // With one entry stored, index 1 equals the count and is already out of bounds, so AddAt
    // cannot append.
    EXPECT_FALSE(list.AddAt(1, 77u, &second, true));
    EXPECT_EQ(list.AddAt(-1, LString(u"x"), &second, true), 0u);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(FailureLines(),
              (Lines{"ERROR: " + kList + "Hash matching aHash found in list. aHash: " + std::to_string(static_cast<int>(hash)),
                     "ERROR: " + kList + "Hash matching aKey found in list. aKey: texture",
                     "ERROR: " + kList + "AddAt failure. Index out of bounds.",
                     "ERROR: " + kList + "AddAt failure. Index out of bounds."}));
}

TEST_F(HashListTest, AddAtFrontKeepsOlderEntries)
{
    LHashList list(7, false);
    list.Add(10u, &first, true);
    list.Add(20u, &second, true);
    EXPECT_TRUE(list.AddAt(0, 15u, &third, true));
    EXPECT_EQ(list.GetAt(0), &third);
    EXPECT_EQ(list.GetAt(1), &first);
    // Inserting at the front moves the older values from positions 0 and 1 to 1 and 2, and their
    // hashes must still lead to them.
    EXPECT_EQ(list.Find(10u), &first);
    EXPECT_EQ(list.Find(20u), &second);
    EXPECT_EQ(list.Find(15u), &third);
    EXPECT_EQ(list.IndexOf(LString(u"absent")), -1);
}

TEST_F(HashListTest, KeyLookupsAndRemovalFailures)
{
    LHashList list(7, false);
    EXPECT_EQ(list.Find(LString(u"none")), nullptr); // empty: silent
    void* out = nullptr;
    EXPECT_FALSE(list.Remove(1u, nullptr));           // empty wins over the bad output
    list.Add(LString(u"key"), &first, true);
    EXPECT_EQ(list.Find(LString(u"key")), &first);
    EXPECT_EQ(list.IndexOf(LString(u"key")), 0);
    EXPECT_EQ(list.Find(LString(u"missing")), nullptr);
    // An output that already holds a pointer is refused and the entry stays, which is why the same
    // key can be removed just below.
    out = &second;
    EXPECT_FALSE(list.Remove(LString(u"key"), &out));
    out = nullptr;
    EXPECT_TRUE(list.Remove(LString(u"key"), &out));
    EXPECT_EQ(out, &first);
    EXPECT_EQ(list.GetAt(0), nullptr);
    EXPECT_EQ(FailureLines(), (Lines{"ERROR: " + kList + "List empty.", "ERROR: " + kList + "Key not found: missing",
                                     "ERROR: " + kList + "Invalid arg.", "ERROR: " + kList + "Index out of bounds."}));
}

TEST_F(HashListTest, FindUnusedHashWalksTheRangeOnce)
{
    // A result of 0 means no free hash. Ascending from a taken 7 with range 1 to 5, the next
    // candidate lies above the maximum and the search goes on at 1; descending from a taken 1 with
    // range 1 to 9 it goes on at 9. The last case starts at the largest unsigned value, where the
    // step up must lead to the minimum and not overflow to 0.
    struct Case
    {
        std::vector<unsigned int> taken;
        unsigned int start;
        bool ascending;
        unsigned int min, max;
        unsigned int expected;
    } cases[] = {
        {{}, 7, true, 1, 5, 7},                      // a free start comes back, range or not
        {{7}, 7, true, 1, 5, 1},
        {{1, 2, 3, 4, 5}, 3, true, 1, 5, 0},
        {{3}, 3, true, 1, 5, 4},
        {{5}, 5, true, 1, 5, 1},
        {{6}, 6, false, 1, 9, 5},
        {{1}, 1, false, 1, 9, 9},
        {{7, 1, 2, 3, 4, 5}, 7, true, 1, 5, 0},      // outside the range: one pass over it
        {{7, 6, 5, 4, 3, 2}, 7, false, 1, 5, 1},     // the walk into the range tries all of it
        {{0xFFFFFFFFu}, 0xFFFFFFFFu, true, 0xFFFFFFF0u, 0xFFFFFFFFu, 0xFFFFFFF0u},
    };
    for (const Case& c : cases) {
        LHashList list(7, false);
        for (unsigned int hash : c.taken)
            list.Add(hash, &first, true);
        EXPECT_EQ(list.FindUnusedHash(c.start, c.ascending, c.min, c.max), c.expected) << c.start;
    }
    EXPECT_TRUE(FailureLines().empty());

    LHashList full(7, false);
    full.Add(5u, &first, true);
    // A range of a single value is rejected with a log line once the start is taken.
    EXPECT_EQ(full.FindUnusedHash(5u, true, 5u, 5u), 0u);
    EXPECT_EQ(FailureLines(), (Lines{"ERROR: " + kList + "Invalid range."}));
}

TEST_F(HashListTest, StoredNullValueStillHoldsItsHash)
{
    // Find returns null both for a missing hash and for a stored null, so occupancy has to be
    // judged by the hash: 4 counts as taken and 5 comes back.
    LHashList list(7, false);
    list.Add(4u, nullptr, true);
    EXPECT_EQ(list.FindUnusedHash(4u, true, 1u, 9u), 5u);
}

TEST_F(HashListTest, ClearReleasesStorage)
{
    LHashList list(7, false);
    void** data = nullptr;
    // A new list hands out an array even while empty, but a cleared one refuses and leaves the
    // output null. Adding afterwards has to work again.
    EXPECT_TRUE(list.GetArrayOfData(&data));
    delete[] data;
    data = nullptr;
    list.Add(1u, &first, true);
    list.Clear();
    EXPECT_FALSE(list.GetArrayOfData(&data));
    EXPECT_EQ(data, nullptr);
    EXPECT_TRUE(list.Add(2u, &second, true));
    EXPECT_EQ(list.Find(2u), &second);
}

} // namespace VEXA_FILE_NAMESPACE
