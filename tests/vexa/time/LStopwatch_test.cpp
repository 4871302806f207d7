/*
 * Runs a stopwatch on the real timer service, whose millisecond clock moves only when Wait moves
 * it, so results are exact. The stopwatch adds up running time across pauses and asks the timer
 * service for the present time, so the service must be registered before a watch is made.
 */
#include "time/LStopwatch.h"

#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LTimerWinCreator.h"

#include "TestLog.h"
#include "testing.h"

namespace VEXA_FILE_NAMESPACE {

// The real timer service over the stand-in's manual millisecond clock.
class LStopwatchTest : public LogTest
{
protected:
    void SetUp() override
    {
        LogTest::SetUp();
        compat::testing::SetManualTime(10000);
        LRegistry::Get()->AddCreator(LNEW LTimerWinCreator());
    }
    void TearDown() override
    {
        delete LCleaner::Get();
        compat::testing::UseSystemTime();
    }
    // The cast cuts to whole milliseconds: 0.5 becomes 500.
    static void Wait(float aSeconds) { compat::testing::AdvanceManualTime(static_cast<DWORD>(aSeconds * 1000)); }
};

TEST_F(LStopwatchTest, PauseResumeResetAndSet)
{
    LStopwatch watch;
    EXPECT_FLOAT_EQ(watch.GetElapsed(), 0.0f);
    Wait(2.0f);
    EXPECT_FLOAT_EQ(watch.GetElapsed(), 2.0f);

    watch.Pause();
    Wait(1.0f);
    EXPECT_FLOAT_EQ(watch.GetElapsed(), 2.0f);
    watch.Pause(); // a second pause changes nothing
    EXPECT_FLOAT_EQ(watch.GetElapsed(), 2.0f);
    watch.Resume();
    Wait(1.0f);
    EXPECT_FLOAT_EQ(watch.GetElapsed(), 3.0f);
    watch.Resume(); // running: no effect
    EXPECT_FLOAT_EQ(watch.GetElapsed(), 3.0f);

    watch.Pause();
    // Reset clears the count but not the pause: the second that follows is not counted until
    // Resume.
    watch.Reset();
    Wait(1.0f);
    EXPECT_FLOAT_EQ(watch.GetElapsed(), 0.0f);
    watch.Resume();
    Wait(0.5f);
    EXPECT_FLOAT_EQ(watch.GetElapsed(), 0.5f);

    // On a running watch the count goes on from the given value: 5 + 1 = 6.
    watch.SetElapsed(5.0f);
    EXPECT_FLOAT_EQ(watch.GetElapsed(), 5.0f);
    Wait(1.0f);
    EXPECT_FLOAT_EQ(watch.GetElapsed(), 6.0f);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(LStopwatchTest, WithoutATimerServiceTimeStandsAtZero)
{
    delete LCleaner::Get(); // the timer service is gone for the rest of the run
    testlog::Clear();
    LStopwatch watch;
    Wait(3.0f);
    EXPECT_EQ(watch.GetElapsed(), 0.0f);
    // Without a timer the stored amount still works; only the running part is missing.
    watch.SetElapsed(2.0f);
    EXPECT_EQ(watch.GetElapsed(), 2.0f);
    watch.Pause();
    EXPECT_EQ(watch.GetElapsed(), 2.0f);
}

} // namespace VEXA_FILE_NAMESPACE
