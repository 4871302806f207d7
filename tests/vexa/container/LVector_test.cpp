/*
 * Checks the untyped pointer vector and the owning vector for contents, capacity, log lines and,
 * for the owning one, destruction of what it holds. The pointer vector is filled with addresses of
 * file-level ints, which are compared as pointers and need no release. Items copies a vector out
 * so that order, gaps and count are compared in one step. The two vectors differ in how they treat
 * output variables and indexes past the end, so an expectation for one can't be carried over to
 * the other.
 */
#include "ContainerLog.h"
#include "container/LVector.h"
#include "container/LVectorBase.h"

namespace VEXA_FILE_NAMESPACE {

const std::string kVector = "vexa/container/LVector.cpp | ";
const std::string kBase = "vexa/container/LVectorBase.cpp | ";

struct Vector : LVector
{
    using LVector::LVector;
    int Capacity() const { return fCapacity; }
};

struct Owned : LVectorBase
{
    int Capacity() const { return fCapacity; }
};

// Counts its own destructions.
struct Tracked : LBase
{
    // The counter lives outside the object so that it can still be read after the destructor has
    // run. It must outlive the object.
    explicit Tracked(int* apDeaths) : fpDeaths(apDeaths) {}
    ~Tracked() override { ++*fpDeaths; }
    int* fpDeaths;
};

int a, b, p;

std::vector<void*> Items(const LVector& aVector)
{
    std::vector<void*> items;
    for (int i = 0; i < aVector.GetCount(); ++i)
        items.push_back(aVector[i]);
    return items;
}

class VectorTest : public LogTest {};

TEST_F(VectorTest, GrowthIsLinearByIncrementAndExactForPlacements)
{
    Vector added;
    Vector appended;
    EXPECT_EQ(added.Capacity(), 1000);
    for (int i = 0; i < 1000; ++i) {
        added.Add(&a);
        appended.Add(&a);
    }
    // Item 1001 no longer fits in 1000 slots. Add grows by the increment, to 1100, while Append
    // grows by the one slot it needs, to 1001.
    EXPECT_EQ(added.Add(&b), 1);
    EXPECT_EQ(added.Capacity(), 1100);
    EXPECT_EQ(appended.Append(&b), 1);
    EXPECT_EQ(appended.Capacity(), 1001);

    Vector placed;
    // Index 1500 needs 1501 slots, and SetAt grows to exactly that.
    EXPECT_EQ(placed.SetAt(1500, &a, nullptr), 1);
    EXPECT_EQ(placed.Capacity(), 1501);
    EXPECT_EQ(placed.GetCount(), 1501);
    // The growth is 1600 - 1501 + 100 = 199, so 1501 becomes 1700 and 100 slots stay spare.
    EXPECT_EQ(placed.SetCount(1600), 1);
    EXPECT_EQ(placed.Capacity(), 1700); // n - capacity + increment
    EXPECT_TRUE(FailureLines().empty());
}

TEST_F(VectorTest, ConstructorRepairsCapacityAndIncrement)
{
    // A capacity of 0 is accepted, but an increment of 0 is replaced by 10. The first Add shows it
    // by growing from 0 to 10.
    Vector zero(0, 0);
    EXPECT_EQ(zero.Capacity(), 0);
    zero.Add(&a);
    EXPECT_EQ(zero.Capacity(), 10);
    // The negative capacity becomes 10 whatever the increment is, here 5.
    Vector negative(-3, 5);
    EXPECT_EQ(negative.Capacity(), 10);
    EXPECT_EQ(FailureLines(), (Lines{"ERROR: " + kVector + "Increment out of range, using 10.",
                                     "ERROR: " + kVector + "Capacity out of range, using 10."}));
}

TEST_F(VectorTest, AddAtInsertsOrPlacesWithGaps)
{
    Vector gaps;
    // Past the end, AddAt places the item and leaves null gaps before it. Inside the used range,
    // as in the next block, it moves the later items up.
    EXPECT_EQ(gaps.AddAt(5, &a), 1);
    EXPECT_EQ(gaps.GetCount(), 6);
    EXPECT_EQ(Items(gaps), (std::vector<void*>{nullptr, nullptr, nullptr, nullptr, nullptr, &a}));

    Vector v;
    v.Add(&a);
    v.Add(&b);
    EXPECT_EQ(v.AddAt(0, &p), 1);
    EXPECT_EQ(Items(v), (std::vector<void*>{&p, &a, &b}));
    void* removed = nullptr;
    EXPECT_EQ(v.RemoveAt(1, &removed), 1);
    EXPECT_EQ(removed, &a);
    EXPECT_EQ(Items(v), (std::vector<void*>{&p, &b}));

    EXPECT_EQ(v.AddAt(-2, &a), 0);
    EXPECT_EQ(v.RemoveAt(2, nullptr), 0);
    // Reading out of range through the brackets answers null and logs nothing, so the list below
    // holds only the two refused calls before it.
    EXPECT_EQ(v[-1], nullptr);
    EXPECT_EQ(v[2], nullptr);
    EXPECT_EQ(FailureLines(), (Lines{"WARNING: " + kVector + "aIndex < 0: -2",
                                     "WARNING: " + kVector + "aIndex out of range: 2"}));
}

TEST_F(VectorTest, InsertionIntoFullArrayGrowsByIncrement)
{
    Vector v(2, 3);
    v.Add(&a);
    v.Add(&b);
    // The third item exceeds the capacity of 2, so the array grows by 3 to 5 before the later item
    // moves up.
    EXPECT_EQ(v.AddAt(1, &p), 1);
    EXPECT_EQ(v.Capacity(), 5);
    EXPECT_EQ(Items(v), (std::vector<void*>{&a, &p, &b}));
}

TEST_F(VectorTest, RemoveTakesFirstAndRemoveAllEveryOccurrence)
{
    Vector v;
    for (void* item : {static_cast<void*>(&a), static_cast<void*>(&p), static_cast<void*>(&b), static_cast<void*>(&p)})
        v.Add(item);
    EXPECT_EQ(v.IndexOf(&p), 1);
    EXPECT_EQ(v.Remove(&p), 1);
    EXPECT_EQ(Items(v), (std::vector<void*>{&a, &b, &p}));
    // Makes the contents p, a, b, p, so RemoveAll has to find matches at both ends.
    v.AddAt(0, &p);
    EXPECT_EQ(v.RemoveAll(&p), 1);
    EXPECT_EQ(Items(v), (std::vector<void*>{&a, &b}));
    // A missing item answers 0 without a log line.
    EXPECT_EQ(v.Remove(&p), 0);
    EXPECT_FALSE(v.Contains(&p));
    EXPECT_TRUE(FailureLines().empty());
}

TEST_F(VectorTest, GetAtChecksIndexThenOutput)
{
    Vector v;
    v.Add(&a);
    void* item = &b;
    // The output variable must be null on entry, and item still holds &b, so the call is refused
    // although index 0 exists. The next call breaks both rules and logs the index, which shows
    // that the index is checked first.
    EXPECT_EQ(v.GetAt(0, &item), 0);
    EXPECT_EQ(v.GetAt(3, &item), 0);
    EXPECT_EQ(v.GetAt(0, nullptr), 0);
    item = nullptr;
    EXPECT_EQ(v.GetAt(0, &item), 1);
    EXPECT_EQ(item, &a);
    EXPECT_EQ(FailureLines(), (Lines{"ERROR: " + kVector + "Invalid argument.", "ERROR: " + kVector + "aIndex out of range: 3",
                                     "ERROR: " + kVector + "Invalid argument."}));
}

TEST_F(VectorTest, ClearLeavesNoArrayUntilNextGrowth)
{
    Vector v;
    void** array = nullptr;
    EXPECT_EQ(v.ToArray(&array), 1); // no items but an array: a zero-length array
    delete[] array;
    v.Add(&a);
    // Clear also gives up the array: the capacity falls to 0 and ToArray has nothing to copy.
    v.Clear();
    EXPECT_EQ(v.GetCount(), 0);
    EXPECT_EQ(v.Capacity(), 0);
    array = nullptr;
    EXPECT_EQ(v.ToArray(&array), 0);
    EXPECT_EQ(array, nullptr);
    v.Add(&b);
    // Growth starts again from 0 by the default increment of 100, not from the initial 1000.
    EXPECT_EQ(v.Capacity(), 100);

    Vector compacted;
    // Compacting an empty vector leaves no array either, so ToArray answers 0 as it does after
    // Clear.
    compacted.Compact();
    EXPECT_EQ(compacted.ToArray(&array), 0);
    compacted.Add(&a);
    compacted.Add(&b);
    compacted.Compact();
    EXPECT_EQ(compacted.Capacity(), 2);
    EXPECT_EQ(Items(compacted), (std::vector<void*>{&a, &b}));
}

TEST_F(VectorTest, SetArrayReplacesOnlyEmptyStorage)
{
    Vector v;
    v.Add(&a);
    void* sorted[] = {&b, &p, &a};
    // One item is still held, so the call is refused. Clear brings the count to 0, after which
    // only the size matters.
    EXPECT_EQ(v.SetArray(sorted, 3), 0);
    v.Clear();
    EXPECT_EQ(v.SetArray(sorted, -1), 0);
    EXPECT_EQ(v.SetArray(sorted, 3), 1);
    EXPECT_EQ(v.Capacity(), 3);
    EXPECT_EQ(Items(v), (std::vector<void*>{&b, &p, &a}));
    EXPECT_EQ(FailureLines(), (Lines{"ERROR: " + kVector + "Cannot replace existing items. Size must be 0.",
                                     "ERROR: " + kVector + "Invalid arg. aSize: -1"}));
}

TEST_F(VectorTest, NegativeIndexOrCountIsRefused)
{
    Vector v;
    v.Add(&a);
    EXPECT_EQ(v.SetAt(-1, &b, nullptr), 0);
    EXPECT_EQ(v.SetCount(-4), 0);
    EXPECT_EQ(v.Grow(-2), 0);
    // An increment of 0 is refused here and the old one stays, whereas the constructor replaces it
    // by 10.
    EXPECT_EQ(v.SetIncrement(0), 0);
    EXPECT_EQ(Items(v), (std::vector<void*>{&a}));
    EXPECT_EQ(FailureLines(), (Lines{"WARNING: " + kVector + "aIndex < 0: -1", "WARNING: " + kVector + "aIndex < 0: -4",
                                     "ERROR: " + kVector + "aAmt < 0: -2", "ERROR: " + kVector + "Increment out of range: 0"}));
}

TEST_F(VectorTest, SetAtAndSetCountKeepGapsNull)
{
    Vector v;
    v.Add(&a);
    void* old = nullptr;
    EXPECT_EQ(v.SetAt(0, &b, &old), 1);
    EXPECT_EQ(old, &a);
    // Position 3 is past the end, so there is no old item and old is set to null. It still held &a
    // on entry, which SetAt accepts, unlike GetAt.
    EXPECT_EQ(v.SetAt(3, &p, &old), 1);
    EXPECT_EQ(old, nullptr);
    EXPECT_EQ(Items(v), (std::vector<void*>{&b, nullptr, nullptr, &p}));
    EXPECT_EQ(v.SetCount(1), 1);
    // Growing again must not bring back the &p that stood at 3 before the cut: the reopened slots
    // read null.
    EXPECT_EQ(v.SetCount(4), 1);
    EXPECT_EQ(Items(v), (std::vector<void*>{&b, nullptr, nullptr, nullptr}));
}

TEST_F(VectorTest, DumpTextNamesClass)
{
    Vector v;
    char expected[64];
    // The address is part of the text, so the expected string is built from this object at run
    // time.
    std::snprintf(expected, sizeof(expected), "[LVector <%llx>]",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(&v)));
    char* text = nullptr;
    v.ToString().ToAnsi(&text);
    EXPECT_STREQ(text, expected);
    delete[] text;
}

TEST_F(VectorTest, OwningVectorDeletesHeldObjectsOnly)
{
    int deaths = 0;
    Tracked* kept = new Tracked(&deaths);
    {
        Owned owned;
        owned.Add(new Tracked(&deaths));
        owned.AddAt(3, new Tracked(&deaths)); // gaps at 1 and 2 are skipped
        owned.Add(kept);
        LBase* out = nullptr;
        // The items stand at 0, 3 and 4. Removing 4 with an output variable hands kept back to the
        // caller undeleted.
        EXPECT_EQ(owned.RemoveAt(4, &out), 1);
        EXPECT_EQ(out, kept);
        EXPECT_EQ(deaths, 0);
    }
    // Leaving the block destroyed the vector and the two items it still held, at 0 and 3.
    EXPECT_EQ(deaths, 2);
    delete kept;
}

TEST_F(VectorTest, OwningVectorReportsItsOwnWay)
{
    int deaths = 0;
    Owned owned;
    owned.Add(new Tracked(&deaths));
    // An arbitrary non-null address that is not dereferenced. GetAt replaces it with the held
    // object.
    LBase* stale = reinterpret_cast<LBase*>(&a);
    EXPECT_EQ(owned.GetAt(0, &stale), 1); // overwrites whatever the variable held
    EXPECT_EQ(owned.GetAt(0, nullptr), 0);
    EXPECT_EQ(owned[1], nullptr);
    // This SetAt doesn't extend the vector. Had it stored stale at 1, the same object would be
    // held twice and deleted twice.
    EXPECT_EQ(owned.SetAt(1, stale), 0);
    LBase** array = reinterpret_cast<LBase**>(&a);
    EXPECT_EQ(owned.ToArray(&array), 1);
    EXPECT_EQ(array[0], stale);
    // Frees only the array of pointers. The object still belongs to the vector.
    delete[] array;
    EXPECT_EQ(FailureLines(), (Lines{"ERROR: " + kBase + "oppItem == NULL.", "ERROR: " + kBase + "Index out of bounds:1",
                                     "ERROR: " + kBase + "Index out of bounds."}));
}

} // namespace VEXA_FILE_NAMESPACE
