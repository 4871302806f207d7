/*
 * Answers the mouse-button swap from a flag that only SwapMouseButtons changes; other indices give
 * 0.
 */
#include "win32/metrics.h"

#include "win32/testing.h"

namespace {

bool sSwapped = false;

} // namespace

int GetSystemMetrics(int aIndex)
{
    return aIndex == SM_SWAPBUTTON && sSwapped ? 1 : 0;
}

namespace compat::testing {

void SwapMouseButtons(bool aSwap)
{
    sSwapped = aSwap;
}

} // namespace compat::testing
