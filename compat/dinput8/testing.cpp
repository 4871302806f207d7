/*
 * Builds SDL input events by hand and pushes them onto SDL's queue, where the devices find them
 * when they next drain it. One pointer position serves the whole process: MoveMouse advances it
 * and button events copy it, so the order of calls shows in the events. FailInput goes round the
 * queue and sets the result the devices answer with.
 */
#include "dinput8/testing.h"

#include "dinput8/device.h"
#include "win32/sdl_window.h"

namespace {

// Where the synthetic pointer is, in window coordinates.
int sPointerX = 400;
int sPointerY = 300;

Uint32 WindowId(HWND apWindow)
{
    SDL_Window* window = compat::win32::SdlWindow(apWindow);
    // SDL numbers windows from 1, so 0 marks an event of no window.
    return window != nullptr ? SDL_GetWindowID(window) : 0;
}

bool PushKey(HWND apWindow, const char* apKeyName, bool aDown)
{
    if (!compat::win32::EnsureVideo() || apKeyName == nullptr)
        return false;
    SDL_Scancode code = SDL_GetScancodeFromName(apKeyName);
    if (code == SDL_SCANCODE_UNKNOWN)
        return false;
    SDL_Event event{};
    event.type = aDown ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = WindowId(apWindow);
    event.key.state = aDown ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = code;
    // The keyboard device goes by the scancode alone; sym follows the current layout.
    event.key.keysym.sym = SDL_GetKeyFromScancode(code);
    // SDL_PushEvent answers 0 for a filtered event and a negative number for a failure, so both
    // give false.
    return SDL_PushEvent(&event) == 1;
}

void PushButton(HWND apWindow, compat::testing::MouseButton aButton, bool aDown)
{
    if (!compat::win32::EnsureVideo())
        return;
    // Indexed by MouseButton, so the order must match the enum: Middle is 2 and picks
    // SDL_BUTTON_MIDDLE.
    static const Uint8 kButtons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE, SDL_BUTTON_X1};
    SDL_Event event{};
    event.type = aDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = WindowId(apWindow);
    event.button.button = kButtons[static_cast<int>(aButton)];
    event.button.state = aDown ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = sPointerX;
    event.button.y = sPointerY;
    SDL_PushEvent(&event);
}

} // namespace

namespace compat::testing {

bool KeyDown(HWND apWindow, const char* apKeyName)
{
    return PushKey(apWindow, apKeyName, true);
}

bool KeyUp(HWND apWindow, const char* apKeyName)
{
    return PushKey(apWindow, apKeyName, false);
}

void MoveMouse(HWND apWindow, int aDx, int aDy)
{
    if (!compat::win32::EnsureVideo())
        return;
    // Not clamped to the window: from (400, 300), two moves by (10, -5) end at (420, 290).
    sPointerX += aDx;
    sPointerY += aDy;
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = WindowId(apWindow);
    // Mouse uses xrel and yrel in relative mode or for its first motion, and differences of
    // positions otherwise, so the two must agree.
    event.motion.x = sPointerX;
    event.motion.y = sPointerY;
    event.motion.xrel = aDx;
    event.motion.yrel = aDy;
    SDL_PushEvent(&event);
}

void ResetPointer()
{
    sPointerX = 400;
    sPointerY = 300;
}

void PressButton(HWND apWindow, MouseButton aButton)
{
    PushButton(apWindow, aButton, true);
}

void ReleaseButton(HWND apWindow, MouseButton aButton)
{
    PushButton(apWindow, aButton, false);
}

void TurnWheel(HWND apWindow, int aNotches)
{
    if (!compat::win32::EnsureVideo())
        return;
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = WindowId(apWindow);
    event.wheel.y = aNotches;
    // Unflipped, so Mouse keeps the sign: 2 notches add 240 to its wheel count.
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&event);
}

void FailInput(HRESULT aResult)
{
    // Stays set until the next call, so a test that leaves a failure here passes it on to the next
    // one.
    compat::dinput8::InjectedFailure() = aResult;
}

} // namespace compat::testing
