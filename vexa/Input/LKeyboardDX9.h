// LKeyboardDX9: the platform's reader of the system keyboard. Each poll reads
// the key events the device buffered since the last one and calls the
// application's OnKeyDown or OnKeyUp for each, in the order they were made,
// so a key pressed and let go between two polls (a quick tap during a long
// frame) is told both ways. Then it reads the 256-byte key state and tells,
// in ascending scan-code order, every change the events did not (events lost
// to a full buffer, keys held while the remembered keys were cleared). The
// device is acquired at the first read that needs it. While the platform is
// inactive a failing read is reported once, not on every pass.
#pragma once

#include "win32/types.h"

class IDirectInputDevice8W;
struct DIDEVICEOBJECTDATA;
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

    // Non-exclusive and foreground for the window, buffering 64 key events;
    // false (the reader then reads nothing) when the device cannot be made
    // or set up. Without a buffer it reads the key state alone.
    bool Create(HWND apWindow);
    // False when nothing could be read or no application is set.
    bool Poll();
    // Forgets the remembered keys.
    void ClearState();
    bool IsKeyDown(int aScanCode) const;

private:
    // The buffered events (none without a buffer), then the key state.
    HRESULT Read(DIDEVICEOBJECTDATA* apEvents, DWORD& aCount, unsigned char* apState);
    bool IsPlatformInactive() const;
    void ReportReadFailure(const char16_t* apWhat, HRESULT aResult);

    IDirectInputDevice8W* fpDevice;
    unsigned char fKeys[256];
    LInputDX9* fpOwner;
    bool fQuietUntilActive; // a failure was reported while the platform was inactive
    bool fBuffered;         // the device keeps key events between reads
};
