/*
 * Checks in which order frame listeners are called, and what happens when the list changes or a
 * pass is aborted while it runs. Listeners append their names to one shared string, so the calls
 * of a pass read as text such as "DBAC", and an optional action lets a listener call back into the
 * manager from inside the pass. The manager is a shared object reached through Get, and the
 * fixture destroys it after a test, so that neither listeners nor a pending abort reach the next
 * one.
 */
#include "stdlib/LFrameManager.h"

#include "stdlib/LCleaner.h"
#include "stdlib/LFrameListener.h"

#include "TestLog.h"

#include <functional>
#include <string>

namespace VEXA_FILE_NAMESPACE {

struct Listener : LFrameListener
{
    Listener(std::string* apTrace, const char* apName) : fpTrace(apTrace), fName(apName) {}
    void OnFrame() override
    {
        *fpTrace += fName;
        // The name is appended before the action runs, so a nested pass started by the action
        // traces its names after this one.
        if (fAction)
            fAction();
    }
    std::string* fpTrace;
    std::string fName;
    std::function<void()> fAction;
};

class LFrameManagerTest : public LogTest
{
protected:
    void SetUp() override
    {
        LogTest::SetUp();
        fpManager = LFrameManager::Get();
        ASSERT_NE(fpManager, nullptr);
    }
    // Deleting the cleaner takes the manager with it, including its pointers to listeners that
    // were locals of the finished test body.
    void TearDown() override { delete LCleaner::Get(); }

    LFrameManager* fpManager = nullptr;
    std::string fTrace;
};

TEST_F(LFrameManagerTest, CallsLowestPriorityFirstThenInOrderOfAddition)
{
    Listener a(&fTrace, "A"), b(&fTrace, "B"), c(&fTrace, "C"), d(&fTrace, "D");
    EXPECT_TRUE(fpManager->AddListener(&a, 1.0f));
    EXPECT_TRUE(fpManager->AddListener(&b, 0.5f));
    EXPECT_TRUE(fpManager->AddListener(&c, 1.0f));
    EXPECT_TRUE(fpManager->AddListener(&d, -1.0f));
    EXPECT_FALSE(fpManager->AddListener(&a, -5.0f)); // keeps its first priority
    EXPECT_FALSE(fpManager->AddListener(nullptr, 0.0f));
    EXPECT_TRUE(fpManager->NotifyListeners());
    // Ascending priority gives D (-1), B (0.5), then A and C, which tie at 1 and keep their order
    // of addition.
    EXPECT_EQ(fTrace, "DBAC");

    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], ::testing::MatchesRegex(
                              "ERROR: vexa/stdlib/LFrameManager\\.cpp, [0-9]+: Add listener failure\\. Duplicate found\\."));
    EXPECT_THAT(lines[1], ::testing::EndsWith(": Add listener failure. apListener == NULL."));
}

TEST_F(LFrameManagerTest, ChangesDuringAPassApplyToItsSnapshot)
{
    Listener a(&fTrace, "A"), b(&fTrace, "B"), c(&fTrace, "C"), early(&fTrace, "E");
    fpManager->AddListener(&a, 1.0f);
    fpManager->AddListener(&b, 2.0f);
    fpManager->AddListener(&c, 3.0f);
    a.fAction = [&] {
        fpManager->RemoveListener(&b);
        fpManager->AddListener(&early, -10.0f);
        a.fAction = nullptr;
    };
    fpManager->NotifyListeners();
    // B was removed before its turn and is skipped. E has the lowest priority but joined after the
    // snapshot was taken, so it first shows up in the next pass.
    EXPECT_EQ(fTrace, "AC");
    fTrace.clear();
    fpManager->NotifyListeners();
    EXPECT_EQ(fTrace, "EAC");
}

TEST_F(LFrameManagerTest, AbortEndsThePassOrSuppressesTheNext)
{
    Listener a(&fTrace, "A"), b(&fTrace, "B");
    fpManager->AddListener(&a, 1.0f);
    fpManager->AddListener(&b, 2.0f);
    a.fAction = [&] { fpManager->AbortNotify(); };
    fpManager->NotifyListeners();
    EXPECT_EQ(fTrace, "A");

    a.fAction = nullptr;
    fTrace.clear();
    // With no pass running, the abort is kept and uses up the whole next pass; the one after that
    // runs normally.
    fpManager->AbortNotify();
    fpManager->NotifyListeners();
    EXPECT_EQ(fTrace, "");
    fpManager->NotifyListeners();
    EXPECT_EQ(fTrace, "AB");
}

TEST_F(LFrameManagerTest, NestedPassesEachKeepTheirOwnSnapshot)
{
    Listener a(&fTrace, "A"), b(&fTrace, "B"), c(&fTrace, "C");
    fpManager->AddListener(&a, 1.0f);
    fpManager->AddListener(&b, 2.0f);
    fpManager->AddListener(&c, 3.0f);
    // A runs an inner pass once; inside it B removes C and aborts the inner
    // pass. The outer pass resumes after A, calls B, and skips the removed C.
    bool nested = false;
    a.fAction = [&] {
        if (!nested) {
            nested = true;
            fpManager->NotifyListeners();
        }
    };
    b.fAction = [&] {
        // The removal succeeds only the first time, in the inner pass, so B aborts that pass and
        // not the outer one. The trace is outer A, inner A, inner B, outer B.
        if (fpManager->RemoveListener(&c))
            fpManager->AbortNotify();
    };
    fpManager->NotifyListeners();
    EXPECT_EQ(fTrace, "AABB");
}

TEST_F(LFrameManagerTest, RemovingAnUnknownListenerIsReported)
{
    Listener a(&fTrace, "A");
    EXPECT_FALSE(fpManager->RemoveListener(&a));
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], ::testing::EndsWith(": Remove listener error."));
}

TEST_F(LFrameManagerTest, ShutDownLeavesATraceAndGetMakesANewManager)
{
    delete LCleaner::Get();
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "~LFrameManager()");
    LFrameManager* fresh = LFrameManager::Get();
    ASSERT_NE(fresh, nullptr);
    Listener a(&fTrace, "A");
    EXPECT_TRUE(fresh->AddListener(&a, 0.0f));
    fresh->NotifyListeners();
    EXPECT_EQ(fTrace, "A");
    fresh->RemoveListener(&a);
}

} // namespace VEXA_FILE_NAMESPACE
