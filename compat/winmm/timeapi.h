// The multimedia timer: a millisecond count and the timer resolution. The
// count comes from CLOCK_MONOTONIC, truncated to 32 bits like the platform's
// (it wraps after about 49.7 days), or from the manual clock of
// compat/testing.h.
#pragma once

#include "win32/basetypes.h"

#ifndef COMPAT_MMRESULT_DEFINED
#define COMPAT_MMRESULT_DEFINED
typedef UINT MMRESULT;
#endif

#define TIMERR_NOERROR 0
#define TIMERR_NOCANDO 97

// Accepts periods of 1 ms and more; 0 answers TIMERR_NOCANDO.
MMRESULT timeBeginPeriod(UINT uPeriod);
// Ends a period begun with the same value; any other value answers
// TIMERR_NOCANDO.
MMRESULT timeEndPeriod(UINT uPeriod);
DWORD timeGetTime();
