// The virtual X server of the display tests, shared by every test of the
// program, and the X errors that nothing in the program took.
#pragma once

#include "VirtualDisplay.h"
#include "d3d9/d3d9.h"
#include "win32/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace displaytest {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;

// The server, started on first use and kept for the process: the window
// layer connects to one display for the process's life, so every test (and
// a repeated run of one) finds it still there. Its name is empty when it did
// not start (its failure says why).
// The first call also installs the process's first X error handler (before
// SDL's video start-up, which passes on to it the errors it does not take),
// so that an X error that nothing took is recorded instead of ending the
// test program.
const xtest::VirtualDisplay& Server();

// A window on the server with a graphics device on it.
struct WindowAndDevice
{
    HWND fWindow = nullptr;
    IDirect3D9* fpDirect3D = nullptr;
    IDirect3DDevice9* fpDevice = nullptr;
};

// Points the window layer at the server (DISPLAY, SDL's x11 driver),
// registers a window class named aName with the procedure, opens a visible
// pop-up window titled aName at (0, 0) of the back buffer's size, and a
// device on it with an aWidth x aHeight X8R8G8B8 back buffer that presents
// at once, full screen unless aWindowed. Fails with the reason when a step
// fails.
::testing::AssertionResult Open(
    const char* aName, WNDPROC aProcedure, UINT aWidth, UINT aHeight, bool aWindowed, WindowAndDevice& oOpened);
// Releases the device (expecting its last reference to go) and Direct3D,
// destroys the window and ends the windows as the end of a process does.
void Close(WindowAndDevice& aOpened);

// A window procedure that leaves every message to the default one.
LRESULT PlainProcedure(HWND apWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam);
// Dispatches every window message waiting on the thread.
void PumpMessages();

// The X errors recorded since the last call, each as "<error code> on
// <resource id in hexadecimal>".
std::vector<std::string> TakeStrayXErrors();

} // namespace displaytest
