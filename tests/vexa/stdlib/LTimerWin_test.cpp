/*
 * Drives the timer on a manual millisecond clock and reads back elapsed seconds, open timer
 * periods and log lines. Tests either hold an LTimerWin directly, which counts only after
 * Initialize, or go through LITimer::Get, which makes and keeps one shared timer. The clock and
 * the refusal switch are set through free functions, so TearDown has to put both back for the next
 * test.
 */
#include "stdlib/LTimerWin.h"

#include "container/LString.h"

#include "ServiceTest.h"

#include "testing.h"
#include "winmm/timeapi.h"

#include <gmock/gmock.h>

namespace VEXA_FILE_NAMESPACE {

using ::testing::MatchesRegex;

const char* kSource = "vexa/stdlib/LTimerWin.cpp";

class TimerTest : public ServiceTest
{
protected:
    void TearDown() override
    {
        // The services go down first, while the test's clock and refusal setting still hold.
        ServiceTest::TearDown();
        compat::testing::UseSystemTime();
        compat::testing::RefuseTimerPeriods(false);
    }
};

TEST_F(TimerTest, CountsSecondsFromTheStartAndFromReset)
{
    compat::testing::SetManualTime(5000);
    LTimerWin timer;
    ASSERT_TRUE(timer.Initialize(nullptr));
    EXPECT_EQ(timer.GetTime(), 0.0f);
    compat::testing::AdvanceManualTime(1250);
    EXPECT_FLOAT_EQ(timer.GetTime(), 1.25f);
    ASSERT_TRUE(timer.Reset());
    EXPECT_EQ(timer.GetTime(), 0.0f);
    compat::testing::AdvanceManualTime(3);
    EXPECT_FLOAT_EQ(timer.GetTime(), 0.003f);
}

TEST_F(TimerTest, TheCountSurvivesTheWrapOfTheMillisecondCounter)
{
    compat::testing::SetManualTime(0xFFFFFFFFu - 295); // 296 ms before the wrap
    LTimerWin timer;
    ASSERT_TRUE(timer.Initialize(nullptr));
    // The counter has passed zero: 296 ms up to the wrap plus 200 after it give 496 ms, which
    // holds only if the difference is taken in unsigned 32-bit arithmetic.
    compat::testing::SetManualTime(200);
    EXPECT_FLOAT_EQ(timer.GetTime(), 0.496f);
}

TEST_F(TimerTest, AnUnstartedTimerCountsFromAllBitsSet)
{
    compat::testing::SetManualTime(1000);
    LTimerWin timer;
    // With a start of 0xFFFFFFFF, 1000 minus the start wraps to 1001 ms. Reset fails before
    // Initialize and leaves that start alone.
    EXPECT_FLOAT_EQ(timer.GetTime(), 1.001f);
    EXPECT_FALSE(timer.Reset());
    EXPECT_FLOAT_EQ(timer.GetTime(), 1.001f);
}

TEST_F(TimerTest, ResolutionIsHeldForTheLifeOfTheTimer)
{
    int before = compat::testing::OpenTimerPeriods();
    {
        LTimerWin timer;
        ASSERT_TRUE(timer.Initialize(nullptr));
        EXPECT_EQ(compat::testing::OpenTimerPeriods(), before + 1);
    }
    EXPECT_EQ(compat::testing::OpenTimerPeriods(), before);
    auto lines = LogLines();
    // The destructor's line is the only one, so a start that succeeds logs nothing.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "~LITimer()");
}

TEST_F(TimerTest, RefusedResolutionFailsTheStartAndTheAccessor)
{
    compat::testing::RefuseTimerPeriods(true);
    LTimerWin timer;
    EXPECT_FALSE(timer.Initialize(nullptr));
    EXPECT_EQ(LITimer::Get(), nullptr);
    auto lines = LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_THAT(lines[0], MatchesRegex(testlog::LinePattern("ERROR: ", kSource, "LTimerWin init failure.")));
    // One line comes from the local timer and one from the timer that LITimer::Get tried to make.
    EXPECT_THAT(lines, ::testing::Contains(MatchesRegex(testlog::LinePattern("ERROR: ", kSource, "LTimerWin init failure."))).Times(2));
    EXPECT_THAT(lines.back(), MatchesRegex(testlog::LinePattern("ERROR: ", "vexa/stdlib/LITimer.cpp",
                                                                "Timer creation failure.")));
    // The next call tries again.
    compat::testing::RefuseTimerPeriods(false);
    EXPECT_NE(LITimer::Get(), nullptr);
}

TEST_F(TimerTest, AccessorMakesOneTimerUntilShutDown)
{
    LITimer* timer = LITimer::Get();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(LITimer::Get(), timer);
    LString dump = timer->ToString();
    // The range constructor narrows the text character by character, enough for the plain ASCII
    // the pattern allows.
    EXPECT_THAT(std::string(dump.GetChars(), dump.GetChars() + dump.GetLength()),
                MatchesRegex("\\[LTimerWin <[0-9a-f]+>\\]"));
    ShutDown();
    EXPECT_EQ(LITimer::Get(), nullptr);
    EXPECT_EQ(LogLines().back(), "~LITimer()");
}

} // namespace VEXA_FILE_NAMESPACE
