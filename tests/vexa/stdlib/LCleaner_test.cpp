/*
 * Checks a registry that takes ownership of heap objects and deletes them, last registered first,
 * when it is itself deleted. Test objects append their name to a trace string from their
 * destructors, so the order of destruction can be compared as text. Get returns one shared object
 * until that object is deleted and then makes another, which is why the fixture can delete it
 * again after a test has already done so.
 */
#include "stdlib/LCleaner.h"

#include "container/LString.h"

#include "TestLog.h"

#include <string>

namespace VEXA_FILE_NAMESPACE {

// The trace string is borrowed, so it must outlive the object; the tests declare it before
// anything that writes to it.
struct Traced : LBase
{
    Traced(std::string* apTrace, const char* apName) : fpTrace(apTrace), fName(apName) {}
    ~Traced() override { *fpTrace += fName + ";"; }
    std::string* fpTrace;
    std::string fName;
};

// Destroying it makes and registers another object, as an accessor called
// from a destructor would.
struct LateRegistrar : LBase
{
    LateRegistrar(LBase** oppLate, std::string* apTrace) : fppLate(oppLate), fpTrace(apTrace) {}
    ~LateRegistrar() override
    {
        *fppLate = new Traced(fpTrace, "late");
        LCleaner::Get()->AddInstance(*fppLate);
    }
    LBase** fppLate;
    std::string* fpTrace;
};

class LCleanerTest : public LogTest
{
protected:
    void TearDown() override { delete LCleaner::Get(); }
};

TEST_F(LCleanerTest, DeletesNewestFirstAndOnlyOnce)
{
    std::string trace;
    LCleaner* cleaner = LCleaner::Get();
    ASSERT_NE(cleaner, nullptr);
    EXPECT_EQ(LCleaner::Get(), cleaner);
    Traced* a = new Traced(&trace, "a");
    EXPECT_TRUE(cleaner->AddInstance(a));
    EXPECT_TRUE(cleaner->AddInstance(new Traced(&trace, "b")));
    EXPECT_TRUE(cleaner->AddInstance(new Traced(&trace, "c")));
    // A second registration of the same pointer is refused, which keeps the object from being
    // deleted twice: the trace below holds a single "a;".
    EXPECT_FALSE(cleaner->AddInstance(a));
    EXPECT_FALSE(cleaner->AddInstance(nullptr));
    delete cleaner;
    EXPECT_EQ(trace, "c;b;a;");

    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], ::testing::MatchesRegex(
                              "ERROR: vexa/stdlib/LCleaner\\.cpp, [0-9]+: AddInstance failure\\. Duplicate instance found\\."));
    EXPECT_THAT(lines[1], ::testing::EndsWith(": AddInstance failure. apInstance == NULL."));

    LCleaner* fresh = LCleaner::Get();
    ASSERT_NE(fresh, nullptr);
}

TEST_F(LCleanerTest, RemovedInstanceSurvives)
{
    std::string trace;
    LCleaner* cleaner = LCleaner::Get();
    // This object lives on the stack, so it has to leave the registry before the cleaner is
    // deleted; otherwise delete would run on memory that did not come from new.
    Traced b(&trace, "b");
    cleaner->AddInstance(new Traced(&trace, "a"));
    cleaner->AddInstance(&b);
    cleaner->AddInstance(new Traced(&trace, "c"));
    EXPECT_TRUE(cleaner->RemoveInstance(&b));
    EXPECT_FALSE(cleaner->RemoveInstance(&b));
    delete cleaner;
    EXPECT_EQ(trace, "c;a;");
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], ::testing::EndsWith(": RemoveInstance failure."));
}

TEST_F(LCleanerTest, ObjectsAddedDuringShutDownAreNotDeletedByIt)
{
    std::string trace;
    LBase* late = nullptr;
    LCleaner* cleaner = LCleaner::Get();
    cleaner->AddInstance(new LateRegistrar(&late, &trace));
    delete cleaner;
    ASSERT_NE(late, nullptr);
    // The trace is still empty because the shutdown left the late object alone, so the test
    // deletes it itself.
    EXPECT_EQ(trace, "");
    delete late;
    EXPECT_EQ(trace, "late;");
}

} // namespace VEXA_FILE_NAMESPACE
