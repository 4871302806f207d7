// LKeyboardDX9: the platform's reader of the system keyboard. Each poll reads
// the 256-byte key state and calls the application's OnKeyDown or OnKeyUp for
// every scan code whose state changed, in ascending scan-code order. The
// device is acquired at the first read that needs it. While the platform is
// inactive a failing read is reported once, not on every pass.
#pragma once

#include "win32/types.h"

class IDirectInputDevice8W;
class LInputDX9;
class LString;

class LKeyboardDX9
{
public:
    // Makes the device for the window (see Create).
    LKeyboardDX9(LInputDX9* apOwner, HWND apWindow);
    // Unacquires and releases the device.
    virtual ~LKeyboardDX9();
    LKeyboardDX9(const LKeyboardDX9&) = delete;
    LKeyboardDX9& operator=(const LKeyboardDX9&) = delete;

    // Non-exclusive and foreground for the window; false (the reader then
    // reads nothing) when the device cannot be made or set up.
    bool Create(HWND apWindow);
    // False when nothing could be read or no application is set.
    bool Poll();
    // Forgets the remembered keys.
    void ClearState();
    bool IsKeyDown(int aScanCode) const;

private:
    bool IsPlatformInactive() const;
    void ReportReadFailure(const char16_t* apWhat, HRESULT aResult);

    IDirectInputDevice8W* fpDevice;
    unsigned char fKeys[256];
    LInputDX9* fpOwner;
    bool fQuietUntilActive; // a failure was reported while the platform was inactive
};
