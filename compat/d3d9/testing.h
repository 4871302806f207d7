// Test support for the Direct3D 9 device (reached through compat/testing.h):
// what the window shows after a present.
#pragma once

#include "win32/types.h"

#include <cstdint>

namespace compat {
namespace testing {

// The presented pixel (x, y) of the window, top row first, as 0xRRGGBB,
// read from the window's surface through the current device's context.
uint32_t PresentedPixel(HWND apWindow, int aX, int aY);

} // namespace testing
} // namespace compat
