// LKeyboardListener: told of the key events that LKeyboard hands out, by
// DirectInput scan code 0..255. A listener may call LKeyboard::Consume to
// keep the event from listeners of higher priority. Listeners are not
// deleted through this interface.
#pragma once

class LKeyboardListener
{
public:
    virtual void OnKeyDown(int aScanCode) = 0;
    virtual void OnKeyUp(int aScanCode) = 0;

protected:
    ~LKeyboardListener() = default;
};
