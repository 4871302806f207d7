/*
 * Answers the millisecond count and the timer period calls from state kept in this file, which the
 * testing functions change. timeGetTime reads CLOCK_MONOTONIC or the manual count, as sManual
 * decides; setting or advancing the manual time switches to it, and UseSystemTime switches back.
 * Periods are only counted by value.
 */
#include "winmm/timeapi.h"

#include "winmm/testing.h"
#include "winmm/clock_listener.h"

#include <ctime>
#include <map>

namespace {

bool sManual = false;
DWORD sManualTime = 0;
bool sRefuseBegin = false;
// Periods begun and not yet ended, by value.
std::map<UINT, int> sPeriods;
compat::ManualClockListener spClockListener = nullptr;

} // namespace

MMRESULT timeBeginPeriod(UINT uPeriod)
{
    if (uPeriod == 0 || sRefuseBegin)
        return TIMERR_NOCANDO;
    ++sPeriods[uPeriod];
    return TIMERR_NOERROR;
}

MMRESULT timeEndPeriod(UINT uPeriod)
{
    auto found = sPeriods.find(uPeriod);
    if (found == sPeriods.end())
        return TIMERR_NOCANDO;
    // Begun twice with 5, the count is 2 and takes two ends; the entry goes at 0, so a third end
    // answers TIMERR_NOCANDO.
    if (--found->second == 0)
        sPeriods.erase(found);
    return TIMERR_NOERROR;
}

DWORD timeGetTime()
{
    if (sManual)
        return sManualTime;
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Widened before multiplying: 5 s and 250000000 ns give 5250.
    unsigned long long ms = static_cast<unsigned long long>(now.tv_sec) * 1000u +
                            static_cast<unsigned long long>(now.tv_nsec) / 1000000u;
    return static_cast<DWORD>(ms);
}

namespace compat {

void SetManualClockListener(ManualClockListener apListener)
{
    spClockListener = apListener;
}

bool ManualClockOn()
{
    return sManual;
}

namespace testing {

void SetManualTime(DWORD aMilliseconds)
{
    sManual = true;
    sManualTime = aMilliseconds;
}

void AdvanceManualTime(DWORD aMilliseconds)
{
    sManual = true;
    sManualTime += aMilliseconds;
    // Called after the count has moved, with the step and not the total, so timeGetTime already
    // answers the new time inside the listener.
    if (spClockListener != nullptr)
        spClockListener(aMilliseconds);
}

void UseSystemTime()
{
    // sManualTime is kept, so a later AdvanceManualTime goes on from the old manual count.
    sManual = false;
}

void RefuseTimerPeriods(bool aRefuse)
{
    sRefuseBegin = aRefuse;
}

int OpenTimerPeriods()
{
    int count = 0;
    for (const auto& period : sPeriods)
        count += period.second;
    return count;
}

} // namespace testing
} // namespace compat
