/*
 * Measures seconds as the difference between two timeGetTime readings. Initialize has to succeed
 * first: it sets the real start time, and its fInitialized flag tells the destructor to pair
 * timeBeginPeriod with timeEndPeriod.
 */
#include "stdlib/LTimerWin.h"

#include "container/LString.h"
#include "stdlib/LLog.h"

#include "winmm/timeapi.h"

LTimerWin::LTimerWin() : fStartTime(0xFFFFFFFFu), fInitialized(false) {}

LTimerWin::~LTimerWin()
{
    if (fInitialized) {
        if (timeEndPeriod(1) != TIMERR_NOERROR)
            LERROR(u"LTimerWin timeEndPeriod failure.");
        else
            fInitialized = false;
    }
}

LString LTimerWin::ToString() const
{
    return FormatDump("LTimerWin", this);
}

bool LTimerWin::Initialize(void*)
{
    if (timeBeginPeriod(1) == TIMERR_NOCANDO) {
        LERROR(u"LTimerWin init failure.");
        return false;
    }
    fInitialized = true;
    fStartTime = timeGetTime();
    return true;
}

float LTimerWin::GetTime()
{
    // Unsigned subtraction survives the wrap: a start of 0xFFFFFF00 and a reading of 0x00000100
    // give 512, so 0.512 seconds.
    unsigned int elapsed = timeGetTime() - fStartTime;
    return static_cast<float>(elapsed) / 1000.0f;
}

bool LTimerWin::Reset()
{
    if (!fInitialized)
        return false;
    fStartTime = timeGetTime();
    return true;
}
