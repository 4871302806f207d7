// LMouseDX9: the platform's reader of the system mouse. Each read turns the
// device's buffered events (or, unbuffered, its immediate state) into the
// application's calls: button 1 to 3 down and up for "mouse" (1 and 2
// swapped while the system swaps the buttons), "mouse" moves with the
// accumulated position and "wheel" moves with the running wheel total. The
// position is passed by reference: what the application writes back is
// where later movement continues from. The accumulators are the program's,
// shared by every reader. While the platform is inactive a failing read is
// reported once, not on every pass.
#pragma once

#include "LVector2.h"

#include "win32/types.h"

class IDirectInputDevice8W;
class LApp;
class LInputDX9;

class LMouseDX9
{
public:
    // Makes the device for the window (see Create); a failure is reported
    // and leaves a reader that reads nothing. The engine reads buffered.
    LMouseDX9(LInputDX9* apOwner, HWND apWindow, bool aExclusive, bool aForeground, bool aBuffered);
    // Unacquires and releases the device.
    ~LMouseDX9();
    LMouseDX9(const LMouseDX9&) = delete;
    LMouseDX9& operator=(const LMouseDX9&) = delete;

    // Only for test programs that run many tests in one process: the shared
    // accumulators start again as in a new process.
    static void ResetAccumulators();

    bool Create(HWND apWindow);
    // False when nothing could be read or no application is set.
    bool Read();
    bool Acquire();
    // The next read acquires the device again.
    void Unacquire();

private:
    bool ReadBuffered();
    bool ReadImmediate();
    // Acquires after a failed read; false when the pass must give up.
    bool Recover(HRESULT aResult);
    bool IsPlatformInactive() const;
    void ReportReadFailure(const char16_t* apWhat, HRESULT aResult);
    int ButtonNumber(int aDeviceButton) const;
    void DeliverPosition(LApp* apApp);
    void DeliverWheel(LApp* apApp);

    LVector2 fPosition;
    float fWheel;
    LInputDX9* fpOwner;
    unsigned char fButtons[3];
    bool fSwapped;
    bool fExclusive;
    bool fForeground;
    bool fBuffered;
    IDirectInputDevice8W* fpDevice;
    bool fQuietUntilActive; // a failure was reported while the platform was inactive

    static LVector2 sBufferedPosition;
    static float sBufferedWheel;
    static bool sSeeded;
    static LVector2 sImmediatePosition;
};
