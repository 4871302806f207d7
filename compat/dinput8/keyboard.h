// Inside the DirectInput stand-in: the system keyboard. Its state is kept
// from the key events taken from SDL's queue (SDL's own keyboard state never
// sees events that tests push), by DirectInput scan code; it empties when
// the window loses the focus, since the key releases go elsewhere then.
// While acquired, once a buffer size is set, every change of a key's state
// is also kept as a buffered event (a key's auto-repeat changes nothing).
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
    void OnAcquired() override;
    HRESULT ReadState(void* apData) override;

    BYTE fKeys[256] = {};
};

} // namespace compat::dinput8
