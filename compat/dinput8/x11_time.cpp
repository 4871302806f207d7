/*
 * Reads the server's time out of the raw X input events SDL passes on and turns it into
 * timeGetTime's count. Key, motion and wheel events give no button stamp, but they feed the same
 * sClock and so help to bound its offset.
 */
#include "dinput8/x11_time.h"

#include "dinput8/x11_clock.h"
#include "winmm/clock_listener.h"
#include "winmm/timeapi.h"

#include <SDL_syswm.h>

#include <X11/Xlib.h>

namespace {

// The one server SDL's window is on.
compat::dinput8::X11Clock sClock;

} // namespace

namespace compat::dinput8 {

void WatchX11Events()
{
    // Does nothing before SDL's events run, so a call made too early has to be repeated.
    if (SDL_WasInit(SDL_INIT_EVENTS) != 0 && SDL_EventState(SDL_SYSWMEVENT, SDL_QUERY) != SDL_ENABLE)
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

X11Input X11InputTime(const SDL_Event& aEvent, DWORD& oTime)
{
    if (aEvent.type != SDL_SYSWMEVENT || aEvent.syswm.msg == nullptr ||
        aEvent.syswm.msg->subsystem != SDL_SYSWM_X11)
        return X11Input::kNone;
    const XEvent& event = aEvent.syswm.msg->msg.x11.event;
    Time made = 0;
    X11Input kind = X11Input::kOther;
    switch (event.type)
    {
    case ButtonPress:
    case ButtonRelease:
        made = event.xbutton.time;
        // Buttons 4 to 7 are the wheels' turns.
        if (event.xbutton.button < 4 || event.xbutton.button > 7)
            kind = X11Input::kButton;
        break;
    case MotionNotify:
        made = event.xmotion.time;
        break;
    case KeyPress:
    case KeyRelease:
        made = event.xkey.time;
        break;
    default:
        return X11Input::kNone;
    }
    // If the first event has server time 1000 and is read at 5003, the offset is 4003; one stamped
    // 2000 and read at 6050 then gets 6003.
    const DWORD arrived = timeGetTime();
    // Returns before sClock sees the event, since a hand-driven count would leave a false offset
    // for later ones.
    if (ManualClockOn())
    {
        oTime = arrived;
        return kind;
    }
    // X's times are 32-bit milliseconds in a long.
    oTime = sClock.Local(static_cast<DWORD>(made), arrived);
    return kind;
}

} // namespace compat::dinput8
