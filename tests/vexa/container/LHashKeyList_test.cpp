/*
 * Exercises a list that keeps values under string keys, reachable by key, by hash and by position.
 * The keys are hashed with a rotating sum, and many tests choose keys with equal hashes to prove
 * that lookups by key compare the text as well. Two orders run side by side: the positions, which
 * insertions and removals shift, and the pairs sorted by hash, which decide what a search by hash
 * alone meets. Keys added without the check need a Sort before they are looked up. Refused calls
 * are checked through their return values and, in most tests, through the exact log lines.
 */
#include "ContainerLog.h"
#include "TestText.h"
#include "container/LHashKeyList.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace VEXA_FILE_NAMESPACE {

// Matches the form FailureLines gives a report, with the line number replaced by a bar.
const std::string kList = "vexa/container/LHashKeyList.cpp | ";

// Only the addresses are used, as values that can be told apart; the contents do not matter.
int v0, v1, v2, v3;

// Lists the keys by position, so comparing the result checks both the order and the count.
std::vector<std::string> Keys(const LHashKeyList& aList)
{
    std::vector<std::string> keys;
    for (int i = 0; i < aList.GetCount(); ++i) {
        LString key;
        aList.GetKeyAt(i, key);
        keys.push_back(Narrow(key));
    }
    return keys;
}

class HashKeyListTest : public LogTest {};

TEST_F(HashKeyListTest, HashStringRotatesAndAdds)
{
    // For each unit the hash is rotated left by the shift and the unit is added. "abc" with shift
    // 7: 97, then 97 * 128 + 98 = 12514, then 12514 * 128 + 99 = 1601891.
    struct Case
    {
        const char16_t* key;
        int shift;
        bool ignoreCase;
        unsigned int hash;
    } cases[] = {
        {u"a", 7, false, 97u},
        {u"abc", 7, false, 1601891u},
        {u"ABC", 7, false, 1073475u},
        {u"ABC", 7, true, 1601891u},
        {u"", 7, false, 0u},
        {u"ab", 0, false, 97u + 98u},
        {u"ab", 39, false, (97u << 7) + 98u}, // shift taken modulo 32
        {u"\u00C4", 7, true, 0xC4u},          // only A-Z fold
    };
    for (const Case& c : cases)
        EXPECT_EQ(HashString(LString(c.key), c.shift, c.ignoreCase), c.hash) << Narrow(LString(c.key));
    // The top bits rotate round into the bottom.
    EXPECT_EQ(HashString(LString(u"\uFFFF\u0000"), 7, false), 0xFFFFu);
}

TEST_F(HashKeyListTest, CollidingKeysAreComparedAndAbsentKeyIsNotFound)
{
    // The rest of the test rests on these two keys sharing a hash, so it stops here if the hash
    // function changes.
    ASSERT_EQ(HashString(LString(u"i35xhi"), 7, false), HashString(LString(u"0_z32roa"), 7, false));
    LHashKeyList list(7, false);
    list.Add(u"i35xhi", &v0, true);
    list.Add(u"other", &v1, true);
    // No collision is recorded yet, but the key is still compared.
    EXPECT_EQ(list.Find(u"0_z32roa"), nullptr);
    EXPECT_EQ(list.IndexOf(u"0_z32roa"), -1);
    void* out = nullptr;
    EXPECT_FALSE(list.Remove(u"0_z32roa", &out));
    EXPECT_EQ(list.FindByHash(HashString(LString(u"0_z32roa"), 7, false)), &v0); // by hash alone

    // A shared hash is no reason to refuse a key; only equal text is. The second Add of this key
    // below answers 0 and leaves the count at 3.
    EXPECT_NE(list.Add(u"0_z32roa", &v2, true), 0u);
    EXPECT_EQ(list.Find(u"i35xhi"), &v0);
    EXPECT_EQ(list.Find(u"0_z32roa"), &v2);
    EXPECT_EQ(list.Add(u"0_z32roa", &v3, true), 0u);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.RecountCollisions(), 1);
    EXPECT_EQ(FailureLines(), (Lines{"ERROR: " + kList + "AddAt failure. Duplicate key:0_z32roa"}));
}

// Keys of two units that all hash like c1 c2 with shift 7: each step moves
// one from the first unit to the second (128 per step).
LString Colliding(char16_t aFirst, char16_t aSecond, int aStep)
{
    // Taking 1 from the first unit lowers the hash by 128, and the second unit makes up for it:
    // 'a', 'b' with step 1 gives 96 * 128 + 226 = 12514, the same as 97 * 128 + 98. The closing 0
    // ends the text.
    const char16_t units[] = {static_cast<char16_t>(aFirst - aStep), static_cast<char16_t>(aSecond + 128 * aStep), 0};
    return LString(units);
}

TEST_F(HashKeyListTest, FindByHashAnswersTheEntryABinarySearchOfTheSortedPairsMeets)
{
    // Pairs sorted by hash, equal hashes in the order they were filed; the
    // search's first midpoint decides which of a run it meets.
    const unsigned int run = HashString(Colliding(u'a', u'b', 0), 7, false);
    ASSERT_EQ(run, HashString(Colliding(u'a', u'b', 1), 7, false));
    // These two keys have to hash below and above the run, or the layouts described next would not
    // come about.
    ASSERT_LT(HashString(LString(u"a"), 7, false), run);
    ASSERT_GT(HashString(LString(u"zzzzzzzz"), 7, false), run);

    // With three pairs the first midpoint is (0 + 2) / 2 = 1, here the run's second entry.
    LHashKeyList higher(7, false); // pairs: run, run, higher -> the second filed
    higher.Add(Colliding(u'a', u'b', 0), &v0, true);
    higher.Add(Colliding(u'a', u'b', 1), &v1, true);
    higher.Add(u"zzzzzzzz", &v2, true);
    EXPECT_EQ(higher.FindByHash(run), &v1);

    LHashKeyList lower(7, false); // pairs: lower, run, run -> the first filed, not the lowest position
    lower.Add(u"a", &v2, true);
    lower.Add(Colliding(u'a', u'b', 0), &v0, true);
    // Goes to position 0 but is filed last, so the midpoint still meets v0. This separates filing
    // order from position.
    lower.AddAt(0, Colliding(u'a', u'b', 1), &v1, true);
    EXPECT_EQ(lower.FindByHash(run), &v0);
    EXPECT_EQ(lower.FindByHash(12345u), nullptr);

    // Many entries, runs filed between growths of the index and thinned by
    // removals: the answer follows the sorted pairs.
    LHashKeyList list(7, false);
    std::vector<std::pair<unsigned int, int>> pairs; // (hash, value number) in filing order
    // Room for the 450 values used: 400 numbered keys, and 5 colliding keys in each of 10 rounds.
    static int values[600];
    int next = 0;
    // Records every addition in a plain vector as well, in the same order, so that the expected
    // answer can be worked out without the list.
    auto add = [&](const LString& aKey) {
        list.Add(aKey, &values[next], true);
        pairs.emplace_back(HashString(aKey, 7, false), next++);
    };
    for (int i = 0; i < 400; ++i) {
        add(LString(("k" + std::to_string(i)).c_str()));
        if (i % 40 == 0) {
            for (int family = 0; family < 5; ++family)
                add(Colliding(static_cast<char16_t>(u'c' + family), u'q', i / 40));
        }
    }
    for (int family = 0; family < 5; ++family) {
        // Step 3 was added when i was 120, so it lies inside its run, and removing it shifts the
        // later entries of that run.
        LString key = Colliding(static_cast<char16_t>(u'c' + family), u'q', 3);
        const unsigned int hash = HashString(key, 7, false);
        void* out = nullptr;
        ASSERT_TRUE(list.Remove(key, &out));
        // The hash alone can't tell members of a run apart, so the pair to drop is found by the
        // value pointer Remove handed out.
        for (std::size_t p = 0; p < pairs.size(); ++p) {
            if (pairs[p].first == hash && &values[pairs[p].second] == out) {
                pairs.erase(pairs.begin() + static_cast<long>(p));
                break;
            }
        }
    }
    // The sort must be stable: equal hashes have to stay in filing order, or the model would
    // expect another member of the run.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto& aFirst, const auto& aSecond) { return aFirst.first < aSecond.first; });
    for (int family = 0; family < 5; ++family) {
        const unsigned int hash = HashString(Colliding(static_cast<char16_t>(u'c' + family), u'q', 0), 7, false);
        int lo = 0;
        int hi = static_cast<int>(pairs.size()) - 1;
        void* expected = nullptr;
        // Midpoint and bounds are part of the expected result. A search that halves the range
        // differently could stop at another entry with the same hash.
        while (hi >= lo) {
            int mid = (lo + hi) / 2;
            if (pairs[static_cast<std::size_t>(mid)].first == hash) {
                expected = &values[pairs[static_cast<std::size_t>(mid)].second];
                break;
            }
            if (hash < pairs[static_cast<std::size_t>(mid)].first)
                hi = mid - 1;
            else
                lo = mid + 1;
        }
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(list.FindByHash(hash), expected) << family;
    }
    EXPECT_TRUE(FailureLines().empty());
}

TEST_F(HashKeyListTest, AddAtInTheMiddleKeepsIndicesRight)
{
    LHashKeyList list(7, false);
    list.Add(u"zero", &v0, true);
    list.Add(u"one", &v1, true);
    list.Add(u"two", &v2, true);
    // On success the answer is the key's hash, and the entries from position 1 on move up by one.
    EXPECT_EQ(list.AddAt(1, u"new", &v3, true), HashString(LString(u"new"), 7, false));
    EXPECT_EQ(Keys(list), (std::vector<std::string>{"zero", "new", "one", "two"}));
    EXPECT_EQ(list.IndexOf(u"zero"), 0);
    EXPECT_EQ(list.IndexOf(u"new"), 1);
    EXPECT_EQ(list.IndexOf(u"one"), 2);
    EXPECT_EQ(list.IndexOf(u"two"), 3);
    EXPECT_EQ(list.GetAt(1), &v3);
    EXPECT_EQ(list.AddAt(1, u"one", &v0, true), 0u);
    // Position 4 equals the count by now. AddAt only inserts before an existing entry, so it can't
    // append, and for the same reason it refuses position 0 of an empty list below.
    EXPECT_EQ(list.AddAt(4, u"four", &v0, true), 0u);
    LHashKeyList empty(7, false);
    EXPECT_EQ(empty.AddAt(0, u"x", &v0, true), 0u);
    EXPECT_EQ(FailureLines(), (Lines{"ERROR: " + kList + "AddAt failure. Duplicate key:one",
                                     "ERROR: " + kList + "AddAt failure. Index out of bounds.",
                                     "ERROR: " + kList + "AddAt failure. Index out of bounds."}));
}

TEST_F(HashKeyListTest, RemoveClosesThePositions)
{
    LHashKeyList list(7, false);
    list.Add(u"a", &v0, true);
    list.Add(u"b", &v1, true);
    list.Add(u"c", &v2, true);
    void* out = nullptr;
    EXPECT_TRUE(list.Remove(u"a", &out));
    EXPECT_EQ(out, &v0);
    // The later keys move down by one, and their index entries must follow.
    EXPECT_EQ(list.IndexOf(u"b"), 0);
    EXPECT_EQ(list.IndexOf(u"c"), 1);
    EXPECT_EQ(list.Find(u"c"), &v2);
    // The removed value need not be asked for: null is accepted for the out pointer.
    EXPECT_TRUE(list.Remove(u"b", nullptr));
    EXPECT_EQ(Keys(list), (std::vector<std::string>{"c"}));
}

TEST_F(HashKeyListTest, UncheckedAddsThenSortFindEveryKey)
{
    LHashKeyList list(7, false);
    const char16_t* keys[] = {u"zeta", u"alpha", u"mid", u"beta", u"omega"};
    int values[5];
    // The last argument false adds without the duplicate check; Sort then has to run before Find
    // is used.
    for (int i = 0; i < 5; ++i)
        list.Add(keys[i], &values[i], false);
    EXPECT_TRUE(list.Sort());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(list.Find(keys[i]), &values[i]);
    // Sort orders only the hash side; the positions stay as the keys were added.
    EXPECT_EQ(Keys(list), (std::vector<std::string>{"zeta", "alpha", "mid", "beta", "omega"}));
    // Has to be null before the call: GetArrayOfData refuses a pointer that is already set, as the
    // test of bad positions shows.
    void** data = nullptr;
    EXPECT_TRUE(list.GetArrayOfData(&data));
    EXPECT_EQ(data[4], &values[4]);
    // The array belongs to the caller, but the values it points to do not.
    delete[] data;
    LString* copies = nullptr;
    EXPECT_TRUE(list.GetArrayOfKeys(&copies));
    EXPECT_EQ(Narrow(copies[1]), "alpha");
    delete[] copies;
    EXPECT_TRUE(FailureLines().empty());
}

TEST_F(HashKeyListTest, IgnoreCaseBeforeAddingMakesOneKey)
{
    LHashKeyList list(7, true);
    list.Add(u"Name", &v0, true);
    // The keys differ only in case, so this one is refused. The report shows it as it was passed,
    // not folded.
    EXPECT_EQ(list.Add(u"NAME", &v1, true), 0u);
    EXPECT_EQ(list.Find(u"name"), &v0);
    EXPECT_EQ(FailureLines(), (Lines{"ERROR: " + kList + "AddAt failure. Duplicate key:NAME"}));
}

TEST_F(HashKeyListTest, SetIgnoreCaseOnFilledListKeepsKeysReachable)
{
    LHashKeyList list(7, false);
    list.Add(u"Ambient", &v0, true);
    list.Add(u"diffuse", &v1, true);
    list.Add(u"AMBIENT", &v2, true); // folds together with the first key
    // Keys already stored are matched by the new rule too, so two entries that were distinct now
    // answer to one name.
    list.SetIgnoreCase(true);
    EXPECT_EQ(list.Find(u"ambient"), &v0); // the first position wins
    EXPECT_EQ(list.Find(u"AMBIENT"), &v0);
    EXPECT_EQ(list.Find(u"Diffuse"), &v1);
    EXPECT_EQ(list.IndexOf(u"ambient"), 0);
    void* out = nullptr;
    EXPECT_TRUE(list.Remove(u"ambient", &out));
    EXPECT_EQ(out, &v0);
    // With the first match gone, the entry it hid is found.
    EXPECT_EQ(list.Find(u"ambient"), &v2);
    list.SetIgnoreCase(false);
    EXPECT_EQ(list.Find(u"AMBIENT"), &v2);
    // The exact key was the one removed; the one left is "AMBIENT", which no longer matches once
    // case counts again.
    EXPECT_EQ(list.Find(u"ambient"), nullptr);
}

TEST_F(HashKeyListTest, EmptyKeyIsStoredButAnswersZero)
{
    LHashKeyList list(7, false);
    // The hash of an empty key is 0, which is also the answer for a refused key, so the count and
    // Find have to show that it was stored.
    EXPECT_EQ(list.Add(u"", &v0, true), 0u);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.Find(u""), &v0);
}

// Insert answers whether the value is now the list's: an owner that frees
// refused values must not free a stored value under the empty key.
TEST_F(HashKeyListTest, InsertTellsAStoredEmptyKeyFromARefusedOne)
{
    LHashKeyList list(7, false);
    EXPECT_TRUE(list.Insert(u"", &v0));
    EXPECT_FALSE(list.Insert(u"", &v1));
    EXPECT_TRUE(list.Insert(u"cut01", &v1));
    EXPECT_FALSE(list.Insert(u"cut01", &v2));
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.Find(u""), &v0);
    EXPECT_EQ(list.Find(u"cut01"), &v1);
}

TEST_F(HashKeyListTest, PositionalAccessReportsBadIndex)
{
    LHashKeyList list(7, false);
    list.Add(u"a", &v0, true);
    LString key(u"kept");
    EXPECT_EQ(list.GetAt(1), nullptr);
    EXPECT_EQ(list[-1], nullptr);
    EXPECT_FALSE(list.GetKeyAt(1, key));
    // A failed GetKeyAt leaves the caller's string as it was.
    EXPECT_EQ(Narrow(key), "kept");
    // Any pointer that is not null will do; it is there to be refused and is not followed.
    void** data = reinterpret_cast<void**>(&v0);
    EXPECT_FALSE(list.GetArrayOfData(&data));
    EXPECT_FALSE(list.GetArrayOfKeys(nullptr));
    EXPECT_EQ(FailureLines(), (Lines{"ERROR: " + kList + "Index out of bounds.", "ERROR: " + kList + "Index out of bounds.",
                                     "ERROR: " + kList + "Index out of bounds.", "ERROR: " + kList + "Invalid arg.",
                                     "ERROR: " + kList + "Invalid arg."}));
}

TEST_F(HashKeyListTest, SortAfterClearReportsMissingStorage)
{
    LHashKeyList fresh(7, false);
    // A list that has not held anything sorts without a report, unlike one emptied by Clear.
    EXPECT_TRUE(fresh.Sort());
    EXPECT_TRUE(FailureLines().empty());

    LHashKeyList list(7, false);
    list.Add(u"a", &v0, true);
    list.Clear();
    // The report does not make the call fail: Sort still answers true, and the list takes new keys
    // afterwards.
    EXPECT_TRUE(list.Sort());
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(FailureLines(), (Lines{"ASSERT FAILURE: " + kList + ""}));
    list.Add(u"b", &v1, true);
    EXPECT_EQ(list.Find(u"b"), &v1);
}

TEST_F(HashKeyListTest, ManyKeysStayReachableThroughRemovalsAndInsertions)
{
    LHashKeyList list(7, false);
    std::vector<std::string> expected;
    static int values[3000];
    for (int i = 0; i < 3000; ++i) {
        // 3001 is prime and does not divide 7919, so the 3000 keys are all different but come in
        // scattered order.
        std::string key = "k" + std::to_string(i * 7919 % 3001);
        ASSERT_NE(list.Add(LString(key.c_str()), &values[i], true), 0u);
        expected.push_back(key);
    }
    // Removals from the middle and insertions at the front move positions
    // and free index slots inside probe chains.
    for (int i = 2999; i >= 0; i -= 3) {
        ASSERT_TRUE(list.Remove(LString(expected[static_cast<std::size_t>(i)].c_str()), nullptr));
        expected.erase(expected.begin() + i);
    }
    for (int i = 0; i < 50; ++i) {
        // Each of these goes in at position 0 and moves all the others up by one, so the index has
        // to correct every stored position.
        std::string key = "front" + std::to_string(i);
        ASSERT_NE(list.AddAt(0, LString(key.c_str()), &values[i], true), 0u);
        expected.insert(expected.begin(), key);
    }
    ASSERT_EQ(Keys(list), expected);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(list.IndexOf(LString(expected[i].c_str())), static_cast<int>(i)) << expected[i];
    // Position 2 held i = 2, and 2 * 7919 % 3001 = 833.
    EXPECT_EQ(list.Find(u"k833"), nullptr); // removed: it was at position 2
    EXPECT_EQ(list.Find(u"k0"), &values[0]);
    EXPECT_EQ(list.RecountCollisions(), 0);
    EXPECT_TRUE(FailureLines().empty());
}

TEST_F(HashKeyListTest, CollisionCountWalksUncheckedAddsInTheirOrderUntilSorted)
{
    // "a" hashes to 97 and "b" to 98; the empty key to 0, which the first
    // pair is compared with.
    LHashKeyList list(7, false);
    list.Add(u"b", &v0, false);
    list.Add(u"a", &v1, false);
    list.Add(u"b", &v2, false);
    // Each hash is compared only with the one before it, so the two equal hashes do not count
    // while 97 stands between them.
    EXPECT_EQ(list.RecountCollisions(), 0); // 98, 97, 98
    EXPECT_TRUE(list.Sort());
    EXPECT_EQ(list.RecountCollisions(), 1); // 97, 98, 98
    EXPECT_EQ(list.Find(u"b"), &v0);        // the lower position wins
    list.Add(u"", &v3, false);
    EXPECT_EQ(list.RecountCollisions(), 1); // 97, 98, 98, 0
    EXPECT_TRUE(list.Sort());
    // Sorted, the hashes are 0, 97, 98, 98: the leading 0 equals the starting value, and the
    // second 98 equals the first.
    EXPECT_EQ(list.RecountCollisions(), 2); // 0 counts against the start
}

TEST_F(HashKeyListTest, DumpText)
{
    // The dump names the type and the address only, so it stays the same whatever the list holds.
    LHashKeyList list(7, false);
    char expected[64];
    std::snprintf(expected, sizeof(expected), "[LHashKeyList <%llx>]",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(&list)));
    EXPECT_EQ(Narrow(list.ToString()), expected);
}

} // namespace VEXA_FILE_NAMESPACE
