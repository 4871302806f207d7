// Lets other parts of the stand-in follow the manual clock: the listener is
// told each advance of it (AdvanceManualTime), after the clock has moved.
#pragma once

#include "win32/basetypes.h"

namespace compat {

typedef void (*ManualClockListener)(DWORD aElapsedMilliseconds);
// One listener; null removes it.
void SetManualClockListener(ManualClockListener apListener);

// True while timeGetTime answers the tests' manual clock.
bool ManualClockOn();

} // namespace compat
