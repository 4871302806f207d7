// System settings as GetSystemMetrics reports them. Only the mouse-button
// swap is kept: it is 0 (the host's own swap already reaches SDL's buttons)
// unless a test sets it through compat/testing.h.
#pragma once

#include "win32/basetypes.h"

constexpr int SM_SWAPBUTTON = 23;

// SM_SWAPBUTTON: non-zero while the primary and secondary buttons are
// swapped; 0 for any other index.
int GetSystemMetrics(int aIndex);
