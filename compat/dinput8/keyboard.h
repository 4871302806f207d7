// Inside the DirectInput stand-in: the system keyboard. Its state is kept
// from the key events taken from SDL's queue (SDL's own keyboard state never
// sees events that tests push), by DirectInput scan code; it empties when
// the window loses the focus, since the key releases go elsewhere then.
#pragma once

#include "dinput8/device.h"

namespace compat::dinput8 {

class Keyboard : public Device
{
public:
    Keyboard();
    ~Keyboard() override;

private:
    void OnEvent(const SDL_Event& aEvent) override;
    void OnFocusLost() override;
    HRESULT ReadState(void* apData) override;

    BYTE fKeys[256] = {};
};

} // namespace compat::dinput8
