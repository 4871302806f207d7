// Inside the platform stand-in only: the SDL side of windows and of the event
// queue, shared by the window, the message queue, the graphics device and the
// input devices.
#pragma once

#include "win32/window.h"

#include <SDL.h>

namespace compat::win32 {

// Starts SDL's video and event subsystems once; false when SDL cannot.
bool EnsureVideo();

// The SDL window behind a window handle; null for an unknown handle.
SDL_Window* SdlWindow(HWND apWindow);

// Makes the window cover its display: SDL's desktop full screen, which a
// window manager carries out, after moving and sizing the window to the
// display's bounds itself, which holds where no window manager runs (there
// SDL's request would change only SDL's idea of the size).
void CoverScreen(SDL_Window* apWindow);

// The procedure of a window's class; null for an unknown handle.
WNDPROC WindowProcedure(HWND apWindow);

// Turns one SDL window event into the messages of its window.
void HandleWindowEvent(const SDL_Event& aEvent);

// True while the window is active, shown, not minimised and not lost: the
// window that takes the keyboard and the mouse. Under a driver that reports no focus
// events (offscreen) a window is active from its creation.
bool HasFocus(HWND apWindow);

// True once another program destroyed the window (under the x11 driver):
// nothing may draw into it or change it any more. The next PumpEvents sends
// it WM_DESTROY, as when the user closes it.
bool WindowLost(HWND apWindow);
// WindowLost after asking the X server (under the x11 driver; one round
// trip): whether the window is gone, also when nothing has met an error on
// it yet. For the present, just before it draws into the window.
bool CheckWindowLost(HWND apWindow);

// Queues a message for DispatchMessageW.
void PostWindowMessage(HWND apWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam);

// The system asks the program to end (SDL's quit event: SIGINT, SIGTERM, a
// desktop logging out). Every window then gets WM_DESTROY, as when it is
// closed, so the program ends through its usual shut-down. Only notes the
// request; PumpEvents delivers it, once a window exists to take it.
void RequestQuit();
// Posts the noted request's WM_DESTROY messages when windows exist, and the
// WM_DESTROY of each window newly lost.
void DeliverQuitRequest();

// True while a message for the window waits in the queue.
bool IsQueued(HWND apWindow, UINT aMessage);

// Drops the queued messages of a window that is gone.
void DiscardWindowMessages(HWND apWindow);
// Drops every queued message, WM_QUIT included.
void DiscardAllMessages();

// Drains SDL's event queue in order: a window event first becomes messages
// and updates its window's focus, a quit event asks the windows to close;
// then every event goes to the registered sinks (the input devices).
void PumpEvents();
using EventSink = void (*)(const SDL_Event& aEvent, void* apContext);
void AddEventSink(EventSink aSink, void* apContext);
void RemoveEventSink(EventSink aSink, void* apContext);

} // namespace compat::win32
