// Inside the DirectInput stand-in: puts an X server's millisecond clock on
// this machine's (timeGetTime's count), from the server times of the events
// read and the moments they were read. It knows no X itself, so that it is
// tested with made-up clocks (x11_time.h feeds it the real ones).
//
// An event's lag, its read minus its server time, is the offset between the
// clocks plus the time the event waited to be read, so every read bounds the
// offset from above. The offset used is the least of those bounds, each
// raised by a millisecond for every 4 s since its read (250 ppm, more than
// two clocks drift apart). Hence:
//   - a stamp is never later than the event's read and, while the clocks
//     drift apart by less than 250 ppm, never more than a millisecond
//     before its making (the server counts whole milliseconds);
//   - a read after a long frame raises no bound, however late it is (but
//     after a quiet spell of n seconds without reads, a late read's stamp
//     may come up to n / 4 ms late);
//   - a server clock running fast (lags shrink) is followed at once, one
//     running slow (lags grow) within the relaxing rate.
// Times are compared by their 32-bit differences (modulo 2^32): either clock
// may wrap, and the two may be any distance apart.
#pragma once

#include "win32/basetypes.h"

namespace compat::dinput8 {

class X11Clock
{
public:
    // Milliseconds of this machine per millisecond by which a bound relaxes.
    static constexpr DWORD kRelaxMs = 4000;

    // This machine's count at which an event the server stamped aServer was
    // made, given that it was read at aRead (this machine's count; reads come
    // in order). Never later than aRead.
    DWORD Local(DWORD aServer, DWORD aRead);

private:
    bool fKnown = false;
    // The least bound on the offset, relaxed up to fSince.
    DWORD fOffset = 0;
    DWORD fSince = 0;
};

} // namespace compat::dinput8
