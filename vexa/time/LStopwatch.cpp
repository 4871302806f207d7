/*
 * Measures time by moving a start mark, so a running stopwatch needs no updates.
 */
#include "time/LStopwatch.h"

#include "stdlib/LITimer.h"

LStopwatch::LStopwatch() : fpTimer(LITimer::Get()), fStart(0.0f), fElapsed(0.0f), fPaused(true)
{
    // Takes effect only because fPaused starts true; otherwise Resume() returns at once.
    Resume();
}

LStopwatch::~LStopwatch()
{
    fpTimer = nullptr;
}

float LStopwatch::Now()
{
    return fpTimer != nullptr ? fpTimer->GetTime() : 0.0f;
}

float LStopwatch::GetElapsed()
{
    return fPaused ? fElapsed : Now() - fStart;
}

void LStopwatch::Pause()
{
    if (fPaused)
        return;
    fElapsed = Now() - fStart;
    fPaused = true;
}

void LStopwatch::Resume()
{
    if (!fPaused)
        return;
    // Leaves the pause out: 5 stored, resumed at 20, gives start 15, so 22 reads 7.
    fStart = Now() - fElapsed;
    fPaused = false;
}

void LStopwatch::Reset()
{
    fStart = Now();
    fElapsed = 0.0f;
}

void LStopwatch::SetElapsed(float aSeconds)
{
    fStart = Now() - aSeconds;
    fElapsed = aSeconds;
}
