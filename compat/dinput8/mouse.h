// Inside the DirectInput stand-in: the system mouse. While acquired it
// collects relative motion, buttons 0 to 3 (left, right, middle, first extra)
// and the wheel (120 per notch) both as counts for GetDeviceState and, once a
// buffer size is set, as buffered events. An exclusive mouse asks SDL for
// relative mode while acquired (on X11 the pointer-warping kind, which loses
// no motion); where SDL refuses it (the offscreen driver), motion is the
// difference between the positions of successive events. A button's
// buffered event is stamped with the moment it was pressed or let go, which
// under X is the server's time of the raw event (x11_time.h).
#pragma once

#include "dinput8/device.h"


namespace compat::dinput8 {

class Mouse : public Device
{
public:
    Mouse();
    ~Mouse() override;

private:
    void OnEvent(const SDL_Event& aEvent) override;
    void OnAcquired() override;
    void OnUnacquired() override;
    void OnFocusLost() override;
    HRESULT ReadState(void* apData) override;

    void OnMotion(const SDL_MouseMotionEvent& aEvent);
    void OnButton(const SDL_MouseButtonEvent& aEvent, DWORD aMade);
    void OnWheel(const SDL_MouseWheelEvent& aEvent);
    void Record(DWORD aOffset, DWORD aData, DWORD aSequence, DWORD aMade);
    // Adds motion to the full buffer's newest event of its axis; false
    // when it cannot be.
    bool Fold(DWORD aOffset, DWORD aData);
    // Makes SDL's relative mode on X11 warp the pointer (see mouse.cpp).
    static void UseWarpedMotionOnX11();

    LONG fCounts[3] = {}; // x, y, z since the last GetDeviceState
    BYTE fButtons[4] = {};
    bool fRelativeMode = false;
    bool fHasPosition = false;
    int fLastX = 0;
    int fLastY = 0;
    // When the next button event was made, told by the raw X event before it.
    DWORD fPressMade = 0;
    bool fHasPressMade = false;
};

} // namespace compat::dinput8
