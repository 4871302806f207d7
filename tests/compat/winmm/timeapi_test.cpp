/*
 * Checks that timer periods are ended with the value they were begun with, and that timeGetTime
 * follows real time or a manually set clock.
 */
#include "winmm/timeapi.h"

#include "testing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace VEXA_FILE_NAMESPACE {

TEST(TimeApiTest, PeriodsMustBeEndedWithTheirValue)
{
    EXPECT_EQ(timeBeginPeriod(0), static_cast<MMRESULT>(TIMERR_NOCANDO));
    EXPECT_EQ(timeEndPeriod(1), static_cast<MMRESULT>(TIMERR_NOCANDO));
    EXPECT_EQ(timeBeginPeriod(1), static_cast<MMRESULT>(TIMERR_NOERROR));
    // The refused end leaves period 1 open, so the next call can still end it.
    EXPECT_EQ(timeEndPeriod(2), static_cast<MMRESULT>(TIMERR_NOCANDO));
    EXPECT_EQ(timeEndPeriod(1), static_cast<MMRESULT>(TIMERR_NOERROR));
    EXPECT_EQ(timeEndPeriod(1), static_cast<MMRESULT>(TIMERR_NOCANDO));
}

TEST(TimeApiTest, SystemCountAdvancesInMilliseconds)
{
    DWORD start = timeGetTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    DWORD elapsed = timeGetTime() - start;
    EXPECT_GE(elapsed, 20u);
    EXPECT_LT(elapsed, 5000u);
}

TEST(TimeApiTest, DifferencesSurviveTheWrap)
{
    compat::testing::SetManualTime(0xFFFFFFF0u);
    DWORD start = timeGetTime();
    compat::testing::AdvanceManualTime(0x20);
    // 0xFFFFFFF0 + 0x20 wraps to 0x10, and the unsigned difference is still 0x20.
    EXPECT_EQ(timeGetTime(), 0x10u);
    EXPECT_EQ(timeGetTime() - start, 0x20u);
    compat::testing::UseSystemTime();
}

} // namespace VEXA_FILE_NAMESPACE
