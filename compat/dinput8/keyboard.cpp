/*
 * Keeps a table of 0x80 or 0 by scan code from SDL's key events and, while acquired with a buffer
 * size set, queues the changes. The table is written before the acquisition check, so a key
 * pressed earlier can already read as down after Acquire.
 */
#include "dinput8/keyboard.h"

#include "dinput8/scancodes.h"
#include "winmm/timeapi.h"

#include <algorithm>
#include <cstring>

namespace compat::dinput8 {

Keyboard::Keyboard() : Device(c_dfDIKeyboard) {}

Keyboard::~Keyboard()
{
    Unacquire();
}

void Keyboard::OnEvent(const SDL_Event& aEvent)
{
    if (aEvent.type != SDL_KEYDOWN && aEvent.type != SDL_KEYUP)
        return;
    if (!IsOurs(aEvent.key.windowID) || !TakesInput())
        return;
    BYTE code = ScanCodeFromSdl(aEvent.key.keysym.scancode);
    if (code == 0)
        return;
    const BYTE state = aEvent.type == SDL_KEYDOWN ? 0x80 : 0;
    if (fKeys[code] == state)
        return;
    fKeys[code] = state;
    if (!IsAcquired() || fBufferSize == 0)
        return;
    // With a size of 16, the 17th unread change is dropped and takes no sequence number.
    if (fBuffer.size() >= fBufferSize)
    {
        // Lost, as the device's buffer loses it; the state still has it.
        fOverflow = true;
        return;
    }
    DIDEVICEOBJECTDATA item{};
    item.dwOfs = code;
    item.dwData = state;
    item.dwTimeStamp = timeGetTime();
    item.dwSequence = NextSequence();
    fBuffer.push_back(item);
}

void Keyboard::OnAcquired()
{
    // Drops events left from an earlier acquisition; fKeys stays, so held keys still read as down.
    ClearBuffer();
}

void Keyboard::OnFocusLost()
{
    std::memset(fKeys, 0, sizeof(fKeys));
}

HRESULT Keyboard::ReadState(void* apData)
{
    std::memcpy(apData, fKeys, sizeof(fKeys));
    return DI_OK;
}

} // namespace compat::dinput8
