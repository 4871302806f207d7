// LInputDX9: the DirectInput 8 interface and the platform's two input readers,
// the system keyboard and the system mouse. Once per main-loop pass the
// platform polls them, keyboard first; each reader calls the platform's
// application once for every change it finds. It owns both readers.
#pragma once

#include "win32/types.h"

class IDirectInput8W;
class IDirectInputDevice8W;
class LIPlatform;
class LKeyboardDX9;
class LMouseDX9;

class LInputDX9
{
public:
    explicit LInputDX9(LIPlatform* apPlatform);
    // Deletes the keyboard reader, then the mouse reader, then releases the
    // DirectInput interface.
    ~LInputDX9();
    LInputDX9(const LInputDX9&) = delete;
    LInputDX9& operator=(const LInputDX9&) = delete;

    // Makes the DirectInput interface and the readers asked for. False when
    // the interface or a reader's allocation fails; a reader whose device
    // could not be set up stays in place and reads nothing.
    bool Create(HINSTANCE apInstance, HWND apWindow, bool aKeyboard, bool aMouse);
    // The keyboard's poll, then the mouse's read; true when both succeeded
    // (a missing reader counts as success).
    bool Poll();

    IDirectInput8W* GetDirectInput() const { return fpDirectInput; }
    LKeyboardDX9* GetKeyboard() const { return fpKeyboard; }
    LMouseDX9* GetMouse() const { return fpMouse; }
    LIPlatform* GetPlatform() const { return fpPlatform; }

    // Both forget the keyboard's remembered keys (held keys are reported
    // down again at the next poll) and acquire or unacquire the mouse.
    void Acquire();
    void Unacquire();

    // Asks a device to keep up to aEvents buffered events between reads;
    // the device's answer.
    static HRESULT SetBufferSize(IDirectInputDevice8W* apDevice, DWORD aEvents);

private:
    void ReleaseDirectInput();

    IDirectInput8W* fpDirectInput;
    LKeyboardDX9* fpKeyboard;
    LMouseDX9* fpMouse;
    LIPlatform* fpPlatform;
};
