#include "dinput8/mouse.h"

#include "dinput8/x11_time.h"
#include "winmm/timeapi.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr LONG kWheelUnit = 120;

} // namespace

namespace compat::dinput8 {

Mouse::Mouse() : Device(c_dfDIMouse) {}

Mouse::~Mouse()
{
    Unacquire();
}

void Mouse::OnEvent(const SDL_Event& aEvent)
{
    switch (aEvent.type)
    {
    case SDL_SYSWMEVENT: {
        DWORD made = 0;
        if (X11InputTime(aEvent, made) == X11Input::kButton)
        {
            fPressMade = made;
            fHasPressMade = true;
        }
        break;
    }
    case SDL_MOUSEMOTION:
        if (aEvent.motion.which != SDL_TOUCH_MOUSEID && IsOurs(aEvent.motion.windowID) && TakesInput())
            OnMotion(aEvent.motion);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // The raw event just before this one, when there was one, tells when
        // the button was pressed or let go; otherwise it is now.
        const DWORD made = fHasPressMade ? fPressMade : timeGetTime();
        fHasPressMade = false;
        if (aEvent.button.which != SDL_TOUCH_MOUSEID && IsOurs(aEvent.button.windowID) && TakesInput())
            OnButton(aEvent.button, made);
        break;
    }
    case SDL_MOUSEWHEEL:
        if (aEvent.wheel.which != SDL_TOUCH_MOUSEID && IsOurs(aEvent.wheel.windowID) && TakesInput())
            OnWheel(aEvent.wheel);
        break;
    default:
        break;
    }
}

void Mouse::OnMotion(const SDL_MouseMotionEvent& aEvent)
{
    int dx = aEvent.xrel;
    int dy = aEvent.yrel;
    if (!fRelativeMode && fHasPosition)
    {
        dx = aEvent.x - fLastX;
        dy = aEvent.y - fLastY;
    }
    fHasPosition = true;
    fLastX = aEvent.x;
    fLastY = aEvent.y;
    if (!IsAcquired() || (dx == 0 && dy == 0))
        return;
    fCounts[0] += dx;
    fCounts[1] += dy;
    DWORD sequence = NextSequence();
    if (dx != 0)
        Record(DIMOFS_X, static_cast<DWORD>(dx), sequence, timeGetTime());
    if (dy != 0)
        Record(DIMOFS_Y, static_cast<DWORD>(dy), sequence, timeGetTime());
}

void Mouse::OnButton(const SDL_MouseButtonEvent& aEvent, DWORD aMade)
{
    int button;
    switch (aEvent.button)
    {
    case SDL_BUTTON_LEFT: button = 0; break;
    case SDL_BUTTON_RIGHT: button = 1; break;
    case SDL_BUTTON_MIDDLE: button = 2; break;
    case SDL_BUTTON_X1: button = 3; break;
    default: return;
    }
    BYTE state = aEvent.state == SDL_PRESSED ? 0x80 : 0;
    if (fButtons[button] == state)
        return;
    fButtons[button] = state;
    if (IsAcquired())
        Record(DIMOFS_BUTTON0 + button, state, NextSequence(), aMade);
}

void Mouse::OnWheel(const SDL_MouseWheelEvent& aEvent)
{
    LONG notches = aEvent.direction == SDL_MOUSEWHEEL_FLIPPED ? -aEvent.y : aEvent.y;
    if (!IsAcquired() || notches == 0)
        return;
    fCounts[2] += notches * kWheelUnit;
    Record(DIMOFS_Z, static_cast<DWORD>(notches * kWheelUnit), NextSequence(), timeGetTime());
}

void Mouse::Record(DWORD aOffset, DWORD aData, DWORD aSequence, DWORD aMade)
{
    if (fBufferSize == 0)
        return;
    if (fBuffer.size() >= fBufferSize)
    {
        if (!Fold(aOffset, aData))
            fOverflow = true;
        return;
    }
    DIDEVICEOBJECTDATA item{};
    item.dwOfs = aOffset;
    item.dwData = aData;
    item.dwTimeStamp = aMade;
    item.dwSequence = aSequence;
    fBuffer.push_back(item);
}

bool Mouse::Fold(DWORD aOffset, DWORD aData)
{
    // A full buffer adds further motion of an axis to its newest event of
    // that axis, as long as only motion follows that event: the motion of
    // a burst longer than the buffer still adds up, and stays on its side of
    // every button. Anything else is lost, as the device's buffer loses it.
    if (aOffset != DIMOFS_X && aOffset != DIMOFS_Y && aOffset != DIMOFS_Z)
        return false;
    for (auto item = fBuffer.rbegin(); item != fBuffer.rend(); ++item)
    {
        if (item->dwOfs == aOffset)
        {
            item->dwData = static_cast<DWORD>(static_cast<LONG>(item->dwData) + static_cast<LONG>(aData));
            return true;
        }
        if (item->dwOfs != DIMOFS_X && item->dwOfs != DIMOFS_Y && item->dwOfs != DIMOFS_Z)
            return false;
    }
    return false;
}

void Mouse::OnAcquired()
{
    ClearBuffer();
    std::fill(std::begin(fCounts), std::end(fCounts), 0);
    if (IsExclusive())
    {
        UseWarpedMotionOnX11();
        fRelativeMode = SDL_SetRelativeMouseMode(SDL_TRUE) == 0;
    }
}

void Mouse::UseWarpedMotionOnX11()
{
    // On X11, SDL's relative mode reads the raw motion of the input
    // extension and drops a raw event that carries the same time (in
    // milliseconds) and the same motion as the one before it, taking it for
    // a copy. Several equal moves within one millisecond (a quick hand on a
    // fast mouse, or input sent by another program) then move the pointer
    // by one of them. With the pointer kept at the window's middle instead,
    // every motion event the server sends counts. Set at the normal
    // priority: SDL_MOUSE_RELATIVE_MODE_WARP in the environment still
    // decides.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::strcmp(driver, "x11") == 0)
        SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_MODE_WARP, "1");
}

void Mouse::OnUnacquired()
{
    if (fRelativeMode)
        SDL_SetRelativeMouseMode(SDL_FALSE);
    fRelativeMode = false;
}

void Mouse::OnFocusLost()
{
    // The releases of buttons held now go to another window.
    std::fill(std::begin(fButtons), std::end(fButtons), BYTE(0));
}

HRESULT Mouse::ReadState(void* apData)
{
    DIMOUSESTATE state{};
    state.lX = fCounts[0];
    state.lY = fCounts[1];
    state.lZ = fCounts[2];
    std::memcpy(state.rgbButtons, fButtons, sizeof(fButtons));
    std::memcpy(apData, &state, sizeof(state));
    std::fill(std::begin(fCounts), std::end(fCounts), 0);
    return DI_OK;
}

} // namespace compat::dinput8
