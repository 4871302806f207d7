// LPlatformWindow: the program's one window: a borderless pop-up at the
// screen's top-left corner of the platform's size, its message pump, and its
// window procedure, which forwards activation to the platform and keeps the
// system's task-switch and Windows keys from leaving the full-screen window.
//
// Focus events (activation, menu loops, size-or-move loops) raise one
// program-wide flag that TakeFocusEvent reads and clears; the main loop
// releases the mouse after one.
#pragma once

#include "container/LString.h"
#include "win32/window.h"

class LPlatformWindow final
{
public:
    // Stores the values and clears the focus-event flag.
    LPlatformWindow(HINSTANCE apInstance, const LString& aName, int aWidth, int aHeight);
    // Releases hot key 100; the window and its class live until the process ends.
    ~LPlatformWindow();
    LPlatformWindow(const LPlatformWindow&) = delete;
    LPlatformWindow& operator=(const LPlatformWindow&) = delete;

    // Registers the window class under the name; the class atom, 0 on failure.
    ATOM Register(HINSTANCE apInstance);
    // Creates the window and claims Alt+Tab as hot key 100. On failure writes
    // "CreateWindow failed: " and the system error code, and answers false.
    // The show command is not used here.
    virtual bool Create(HINSTANCE apInstance, int aShowCommand);
    void Show(int aShowCommand);
    // Adopts a window made by the caller; it gets no hot key.
    void SetHandle(HWND apWindow) { fpWindow = apWindow; }
    HWND GetHandle() const { return fpWindow; }
    HINSTANCE GetInstance() const { return fpInstance; }

    // Dispatches every queued message; false as soon as WM_QUIT is taken
    // (the messages behind it stay queued), true once the queue is empty.
    bool PumpMessages();
    // Whether a focus event happened since the last call; clears the flag.
    static bool TakeFocusEvent();

    static LRESULT WindowProc(HWND apWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam);

private:
    int fWidth;
    int fHeight;
    HWND fpWindow;
    HINSTANCE fpInstance;
    LString fName;
};
