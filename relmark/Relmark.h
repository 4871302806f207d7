// The steps of the attribute utility, which clears the read-only attribute of
// the file named on its command line and then runs an empty main window until
// it is closed. WinMain runs them in order; they are kept apart from it so
// that tests can call them.
#pragma once

#include "win32/window.h"

// Icon groups of the window class, and the command that closes the window.
constexpr WORD IDI_RELMARK = 107;
constexpr WORD IDI_SMALL = 108;
constexpr WORD IDM_EXIT = 105;

// Registers the main window's class under the (empty) class name; 0 when the
// platform refuses it.
ATOM RegisterMainClass(HINSTANCE apInstance);

// Clears the read-only attribute of the file at apPath and keeps its other
// attributes. When the attributes cannot be read or written, shows the error
// box and returns once it is closed. True when the attributes were written.
bool ClearReadOnly(LPCSTR apPath);

// Keeps the instance, creates the main window, shows it with aShowCommand and
// updates it; false when the window cannot be created.
bool CreateMainWindow(HINSTANCE apInstance, int aShowCommand);

// IDM_EXIT destroys the window, WM_PAINT paints nothing, WM_DESTROY posts the
// quit message with code 0; everything else gets the default handling.
LRESULT MainWindowProcedure(HWND apWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam);

// Dispatches messages until the quit message and returns its code.
int RunMessageLoop();
