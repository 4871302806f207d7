// Inside the DirectInput stand-in: when an X input event was made, for the
// stamps of buffered events. SDL hands the raw X event over (as an
// SDL_SYSWMEVENT) just before the event it makes of it, so a press read late,
// after the program was busy for a long frame, still carries the moment the
// server took it rather than the moment it was read.
//
// The server's millisecond clock is put on timeGetTime's count by an
// X11Clock (x11_clock.h): a stamp is never later than the event's arrival,
// and comes within a millisecond or two of the truth once an event has
// arrived without delay, on a local server or a remote one whose clock
// drifts. Buttons and keys tell the times; so does motion where it comes as
// core events (with XInput 2, SDL reads it as generic events whose data is
// gone by the time the stand-in reads SDL's queue). While a test drives the
// clock by hand, events are stamped on arrival.
#pragma once

#include "win32/basetypes.h"

#include <SDL.h>

namespace compat::dinput8 {

// Asks SDL for the raw events of the window system, once SDL's events run.
void WatchX11Events();

enum class X11Input
{
    kNone,   // not a raw X input event
    kButton, // a press or release of a button SDL reports as a button
    kOther,  // motion, a key, or a wheel's button
};

// The kind of a raw X input event and, for an input event, in oTime when it
// was made on timeGetTime's count.
X11Input X11InputTime(const SDL_Event& aEvent, DWORD& oTime);

} // namespace compat::dinput8
