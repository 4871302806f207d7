// The exclusive mouse's relative motion on a real X display: pointer motion
// is sent by the X server's test extension (XTest), as the server's own input
// devices send it, in quick bursts of equal moves, and the DirectInput mouse
// of a window under the pointer reads it.
#include "d3d9/d3d9.h"
#include "dinput8/dinput.h"
#include "display_server.h"
#include "win32/message.h"

#include <gtest/gtest.h>

// After gtest: Xlib's macros (None, Bool) clash with its names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

// Bursts of equal moves, each burst sent at once, as a quick hand on a fast
// mouse sends them: the server stamps most moves of a burst with the same
// millisecond. Every move counts. The raw motion of the input extension,
// which SDL's relative mode reads by default, took such a move for a copy of
// the one before it and dropped it, so the mouse moved by a fraction of the
// burst.
TEST(RelativeMotionTest, EveryMoveOfAQuickBurstCounts)
{
    displaytest::WindowAndDevice opened;
    ASSERT_TRUE(displaytest::Open("RelativeMotion", displaytest::PlainProcedure, 800, 600, true, opened));
    Display* display = XOpenDisplay(displaytest::Server().Name().c_str());
    ASSERT_NE(display, nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    ASSERT_TRUE(XTestQueryExtension(display, &event, &error, &major, &minor));
    // The pointer over the window's middle: without a window manager the
    // window under the pointer has the keyboard's focus.
    XTestFakeMotionEvent(display, -1, 400, 300, CurrentTime);
    XSync(display, False);

    void* out = nullptr;
    ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8W, &out, nullptr), DI_OK);
    IDirectInput8W* input = static_cast<IDirectInput8W*>(out);
    IDirectInputDevice8W* mouse = nullptr;
    ASSERT_EQ(input->CreateDevice(GUID_SysMouse, &mouse, nullptr), DI_OK);
    ASSERT_EQ(mouse->SetCooperativeLevel(opened.fWindow, DISCL_EXCLUSIVE | DISCL_FOREGROUND), DI_OK);
    ASSERT_EQ(mouse->SetDataFormat(&c_dfDIMouse), DI_OK);
    // The server gives the window its focus in its own time.
    HRESULT acquired = E_FAIL;
    for (int i = 0; i < 200 && acquired != DI_OK; ++i)
    {
        displaytest::PumpMessages();
        acquired = mouse->Acquire();
        if (acquired != DI_OK)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(acquired, DI_OK);

    // What the server still sends (the pointer's move to the window's
    // middle on acquiring) goes, and a first move gives SDL the pointer's
    // place to count from.
    DIMOUSESTATE state;
    XTestFakeRelativeMotionEvent(display, 1, 1, CurrentTime);
    XSync(display, False);
    for (int i = 0; i < 10; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        displaytest::PumpMessages();
        mouse->GetDeviceState(sizeof(state), &state);
    }

    // Five bursts of 20 moves each, each read as the game reads (once a
    // frame) until it has all come or two seconds have passed, then for a
    // few frames more in case more comes.
    struct Burst
    {
        int fDx, fDy;
    };
    const Burst bursts[] = {{4, 0}, {0, 3}, {-4, 0}, {0, -3}, {2, 2}};
    for (const Burst& burst : bursts)
    {
        for (int i = 0; i < 20; ++i)
            XTestFakeRelativeMotionEvent(display, burst.fDx, burst.fDy, CurrentTime);
        XSync(display, False);
        LONG x = 0, y = 0;
        const auto read = [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            displaytest::PumpMessages();
            ASSERT_EQ(mouse->GetDeviceState(sizeof(state), &state), DI_OK);
            x += state.lX;
            y += state.lY;
        };
        for (int i = 0; i < 400 && (x != 20 * burst.fDx || y != 20 * burst.fDy); ++i)
            ASSERT_NO_FATAL_FAILURE(read());
        for (int i = 0; i < 6; ++i)
            ASSERT_NO_FATAL_FAILURE(read());
        EXPECT_EQ(x, 20 * burst.fDx) << "burst " << burst.fDx << ", " << burst.fDy;
        EXPECT_EQ(y, 20 * burst.fDy) << "burst " << burst.fDx << ", " << burst.fDy;
    }

    mouse->Unacquire();
    mouse->Release();
    input->Release();
    XCloseDisplay(display);
    displaytest::Close(opened);
    EXPECT_EQ(displaytest::TakeStrayXErrors(), std::vector<std::string>());
}

} // namespace VEXA_FILE_NAMESPACE
