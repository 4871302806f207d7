// Inside the DirectInput stand-in: what the keyboard and the mouse share,
// the cooperative level, the data format, acquisition and the foreground
// rules. Each device takes SDL's events of its window through an event sink
// of the message queue, in queue order with the window's focus changes.
#pragma once

#include "dinput8/dinput.h"

#include <SDL.h>

#include <deque>

namespace compat::dinput8 {

class Device : public IDirectInputDevice8W
{
public:
    HRESULT Acquire() override;
    HRESULT Unacquire() override;
    HRESULT Poll() override;
    HRESULT GetDeviceState(DWORD aSize, void* apData) override;
    HRESULT GetDeviceData(DWORD aItemSize, DIDEVICEOBJECTDATA* apItems, DWORD* apCount, DWORD aFlags) override;
    HRESULT SetDataFormat(const DIDATAFORMAT* apFormat) override;
    HRESULT SetCooperativeLevel(HWND apWindow, DWORD aFlags) override;
    HRESULT SetProperty(REFGUID aProperty, const DIPROPHEADER* apHeader) override;

protected:
    explicit Device(const DIDATAFORMAT& aFormat);
    // A device kind's destructor unacquires first, while its own part exists.
    ~Device() override;

    bool IsAcquired() const { return fAcquired; }
    // The sequence number of the next buffered event (or of one movement's
    // events); the numbers grow across all devices.
    static DWORD NextSequence();
    bool IsExclusive() const { return (fLevel & DISCL_EXCLUSIVE) != 0; }
    // True while events of the window reach this device: a foreground device
    // only while its window has the focus.
    bool TakesInput() const;
    // An input event of this device's window (or of no window).
    bool IsOurs(Uint32 aWindowId) const;

    // Device kinds fill in these.
    virtual void OnEvent(const SDL_Event& aEvent) = 0;
    virtual void OnAcquired() {}
    virtual void OnUnacquired() {}
    virtual void OnFocusLost() {}
    virtual HRESULT ReadState(void* apData) = 0;

    // The buffered events, oldest first, once a buffer size is set: a read
    // takes the oldest and reports an overflow once, since the last read;
    // a smaller size drops the newest.
    HRESULT ReadBuffer(DIDEVICEOBJECTDATA* apItems, DWORD* apCount);
    HRESULT SetBufferSize(DWORD aSize);
    void ClearBuffer();

    DWORD fBufferSize = 0;
    std::deque<DIDEVICEOBJECTDATA> fBuffer;
    bool fOverflow = false;

private:
    // Drains SDL's queue into every device; a failure of the stand-in's
    // own set-up when SDL cannot start.
    static bool TakeEvents();
    static void Sink(const SDL_Event& aEvent, void* apContext);
    HRESULT CheckRead();
    // Names the call and this device's kind in a test's trace.
    void Trace(const char* apCall) const;

    const DIDATAFORMAT& fFormat;
    HWND fpWindow = nullptr;
    DWORD fLevel = 0;
    bool fFormatSet = false;
    bool fAcquired = false;
};

// Failure answered by every acquire and read while set (test support).
HRESULT& InjectedFailure();

} // namespace compat::dinput8
