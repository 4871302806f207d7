// Test support for the multimedia timer (reached through compat/testing.h).
#pragma once

#include "win32/basetypes.h"

namespace compat {
namespace testing {

// timeGetTime answers this value (wrapping like the real count) until
// UseSystemTime is called.
void SetManualTime(DWORD aMilliseconds);
void AdvanceManualTime(DWORD aMilliseconds);
void UseSystemTime();
// While set, timeBeginPeriod answers TIMERR_NOCANDO, as on a machine whose
// timer cannot give the resolution.
void RefuseTimerPeriods(bool aRefuse);
// Periods begun and not yet ended.
int OpenTimerPeriods();

} // namespace testing
} // namespace compat
