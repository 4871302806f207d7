#include "dinput8/x11_clock.h"

#include <cstdint>

namespace compat::dinput8 {

DWORD X11Clock::Local(DWORD aServer, DWORD aRead)
{
    const DWORD lag = aRead - aServer;
    if (fKnown)
    {
        // The bound held grows by its age since it was last raised, in whole
        // milliseconds; the remainder waits for the next read.
        const int32_t age = static_cast<int32_t>(aRead - fSince);
        if (age > 0)
        {
            const DWORD steps = static_cast<DWORD>(age) / kRelaxMs;
            fOffset += steps;
            fSince += steps * kRelaxMs;
        }
    }
    if (!fKnown || static_cast<int32_t>(lag - fOffset) < 0)
    {
        fOffset = lag;
        fSince = aRead;
        fKnown = true;
    }
    return aServer + fOffset;
}

} // namespace compat::dinput8
