// Test support for windows (reached through compat/testing.h): drives them the
// way the user and the system would, through the same SDL event path the
// real events take.
#pragma once

#include "win32/types.h"

#include <string>
#include <vector>

namespace compat {
namespace testing {

// Window events as SDL reports them; each reaches the window as messages at
// the next PeekMessageW.
void GiveFocus(HWND apWindow);
void TakeFocus(HWND apWindow);
void Minimize(HWND apWindow);
void RequestClose(HWND apWindow);

// Under SDL's x11 driver: asks the X server, on the window's own connection,
// where a point of the window aOther lies in the window
// (XTranslateCoordinates), and waits for the answer, as SDL's event handling
// does with the parent a query about the window gave. Nothing under other
// drivers.
void TranslateX11Point(HWND apWindow, unsigned long aOther);

// Under SDL's x11 driver: swaps the window's GL buffers (SDL_GL_SwapWindow),
// as a present does after its drawing, without asking first whether the
// window still exists, and waits for the X server's answers. Nothing under
// other drivers.
void SwapX11Window(HWND apWindow);

// While a record is set, the window layer appends to it the request of each
// X error it takes as a sign that a window was lost, as "<major opcode>.<minor
// opcode>": what the program still sent to a lost window. Null stops it.
void RecordX11LossErrors(std::vector<std::string>* apRecord);

// The message boxes shown since the last call, each as "caption: text".
std::vector<std::string> TakeMessageBoxes();

// What the end of the process does to windows, for a test program that runs
// several tests in one process: every window goes (its procedure is not
// called), every window class is forgotten, the message queue emptied and
// the cursor's display count set back to 0.
void EndWindows();

// What GetSystemMetrics(SM_SWAPBUTTON) answers from now on.
void SwapMouseButtons(bool aSwap);

// While a trace is set, the stand-in appends to it the name of each of these
// calls as it is made, so a test can see the order of a main-loop pass:
// "PeekMessageW", "UnregisterHotKey", "BeginScene", "EndScene", "Present",
// "Release device" (the device's last reference went), and per input device
// "Acquire mouse", "Unacquire keyboard", "GetDeviceState keyboard",
// "GetDeviceData mouse" and so on. Null stops tracing.
void TraceCalls(std::vector<std::string>* apTrace);

} // namespace testing
} // namespace compat
