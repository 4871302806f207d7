/*
 * Checks that deleting the cleaner deletes the instances handed to it, last added first, and that
 * a refused instance changes nothing. Markers write their names to a shared list as they are
 * destroyed, so the tests read the order of deletion after the objects are gone. Each test deletes
 * the cleaner itself, so the next Get() starts from an empty one.
 */
#include "LiveBlocks.h"
#include "TestLog.h"
#include "memory/LMemoryManager.h"
#include "util/QZCleaner.h"

#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

std::vector<std::string> gDeleted;

class Marker : public LBase
{
public:
    explicit Marker(const char* apName) : fName(apName) {}
    ~Marker() override { gDeleted.push_back(fName); }

private:
    std::string fName;
};

class QZCleanerTest : public LogTest
{
protected:
    void SetUp() override
    {
        LogTest::SetUp();
        // The list is a global that outlives a test, so names left by an earlier one would break
        // the exact comparisons.
        gDeleted.clear();
    }
};

TEST_F(QZCleanerTest, DeletesNewestFirst)
{
    QZCleaner* cleaner = QZCleaner::Get();
    ASSERT_NE(cleaner, nullptr);
    EXPECT_TRUE(cleaner->AddInstance(LNEW Marker("A")));
    EXPECT_TRUE(cleaner->AddInstance(LNEW Marker("B")));
    EXPECT_TRUE(cleaner->AddInstance(LNEW Marker("C")));
    delete cleaner;
    EXPECT_EQ(gDeleted, (std::vector<std::string>{"C", "B", "A"}));
    // No destroyed flag: a later call makes a fresh, empty cleaner.
    QZCleaner* fresh = QZCleaner::Get();
    ASSERT_NE(fresh, nullptr);
    delete fresh;
    EXPECT_EQ(gDeleted.size(), 3u);
}

TEST_F(QZCleanerTest, RefusesNullAndDuplicatesWithOneLineEach)
{
    QZCleaner* cleaner = QZCleaner::Get();
    Marker* marker = LNEW Marker("A");
    EXPECT_TRUE(cleaner->AddInstance(marker));
    EXPECT_FALSE(cleaner->AddInstance(marker));
    EXPECT_FALSE(cleaner->AddInstance(nullptr));
    EXPECT_THAT(LogLines(),
                ::testing::ElementsAre(
                    ::testing::MatchesRegex(testlog::LinePattern(
                        "ERROR: ", "game/util/QZCleaner.cpp", "AddInstance failure. Duplicate instance found.")),
                    ::testing::MatchesRegex(testlog::LinePattern("ERROR: ", "game/util/QZCleaner.cpp",
                                                                 "AddInstance failure. apInstance == NULL."))));
    delete cleaner;
    // A single "A" shows that the refused second add did not lead to a second delete of the same
    // marker.
    EXPECT_EQ(gDeleted, (std::vector<std::string>{"A"}));
}

TEST_F(QZCleanerTest, EmptyCleanerLeavesNoBlockBehind)
{
    // Counted before Get(), so the cleaner's own allocation must be given back too.
    const long long before = LiveBlocks();
    delete QZCleaner::Get();
    EXPECT_EQ(LiveBlocks(), before);
    EXPECT_TRUE(gDeleted.empty());
}

} // namespace VEXA_FILE_NAMESPACE
