/*
 * Lets tests act as the user by pushing made-up window events into SDL's queue, and records traced
 * calls. Pushed events take effect only when PumpEvents next drains that queue.
 */
#include "win32/testing.h"

#include "win32/sdl_window.h"
#include "win32/trace.h"

namespace {

std::vector<std::string>* sTrace = nullptr;

// The event carries SDL's window id, as real ones do; a handle without an SDL window is ignored.
void PushWindowEvent(HWND apWindow, Uint8 aEvent)
{
    SDL_Window* sdl = compat::win32::SdlWindow(apWindow);
    if (sdl == nullptr)
        return;
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(sdl);
    event.window.event = aEvent;
    SDL_PushEvent(&event);
}

} // namespace

namespace compat::testing {

void GiveFocus(HWND apWindow)
{
    PushWindowEvent(apWindow, SDL_WINDOWEVENT_FOCUS_GAINED);
}

void TakeFocus(HWND apWindow)
{
    PushWindowEvent(apWindow, SDL_WINDOWEVENT_FOCUS_LOST);
}

void Minimize(HWND apWindow)
{
    PushWindowEvent(apWindow, SDL_WINDOWEVENT_MINIMIZED);
}

void RequestClose(HWND apWindow)
{
    PushWindowEvent(apWindow, SDL_WINDOWEVENT_CLOSE);
}

// The vector stays the caller's and must outlive the trace; pass null before it goes.
void TraceCalls(std::vector<std::string>* apTrace)
{
    sTrace = apTrace;
}

} // namespace compat::testing

namespace compat::win32 {

void TraceCall(const std::string& aCall)
{
    if (sTrace != nullptr)
        sTrace->push_back(aCall);
}

} // namespace compat::win32
