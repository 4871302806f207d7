// Test support for the input devices (reached through compat/testing.h):
// keys, mouse motion, buttons and the wheel as SDL events of a window, pushed
// onto SDL's queue like the host's own, so they take the same road to the
// devices. Window focus is given and taken with win32/testing.h.
#pragma once

#include "win32/types.h"

namespace compat {
namespace testing {

// A key by the host's key name ("A", "Left Shift", "Keypad Enter", "Up"):
// false, pushing nothing, for a name the host does not know.
bool KeyDown(HWND apWindow, const char* apKeyName);
bool KeyUp(HWND apWindow, const char* apKeyName);

// Moves the pointer by (dx, dy) from where the previous synthetic movement
// left it; the event carries both the relative motion and the position.
void MoveMouse(HWND apWindow, int aDx, int aDy);

enum class MouseButton
{
    Left,
    Right,
    Middle,
    Extra,
};
void PressButton(HWND apWindow, MouseButton aButton);
void ReleaseButton(HWND apWindow, MouseButton aButton);

// The synthetic pointer goes back to where a new process starts it, (400,
// 300), for a test program that runs several tests in one process.
void ResetPointer();

// Wheel notches, positive away from the user.
void TurnWheel(HWND apWindow, int aNotches);

// While the code is a failure, every acquire and read of every input device
// answers it (a device taken away); DI_OK ends it.
void FailInput(HRESULT aResult);

} // namespace testing
} // namespace compat
