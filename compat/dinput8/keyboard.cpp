#include "dinput8/keyboard.h"

#include "dinput8/scancodes.h"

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
    if (code != 0)
        fKeys[code] = aEvent.type == SDL_KEYDOWN ? 0x80 : 0;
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
