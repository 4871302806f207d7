// A window that another program destroys (XDestroyWindow from a connection
// of its own, as `xdotool windowclose` does) on a real X display: the window
// closes as if the user had closed it, through WM_DESTROY, and the X errors
// that the window layer's and the device's requests on it now meet end
// nothing. Xlib's own answer to them is to end the process.
#include "d3d9/d3d9.h"
#include "display_server.h"
#include "win32/message.h"
#include "win32/testing.h"

#include <gtest/gtest.h>

// After gtest: Xlib's macros (None, Bool) clash with its names.
#include <X11/Xlib.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

int sDestroys = 0;

LRESULT Procedure(HWND apWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam)
{
    if (aMessage == WM_DESTROY)
    {
        ++sDestroys;
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(apWindow, aMessage, aWParam, aLParam);
}

// One pass of a main loop: the window's messages, then a present. True
// when the pump met WM_QUIT.
bool Pass(IDirect3DDevice9* apDevice)
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    {
        if (message.message == WM_QUIT)
            return true;
        DispatchMessageW(&message);
    }
    EXPECT_EQ(apDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    return false;
}

TEST(LostWindowTest, AWindowThatAnotherProgramDestroysClosesThroughWM_DESTROYOnce)
{
    sDestroys = 0;
    displaytest::WindowAndDevice opened;
    ASSERT_TRUE(displaytest::Open("LostWindow", Procedure, 320, 240, true, opened));
    IDirect3DDevice9* device = opened.fpDevice;
    const std::string& server = displaytest::Server().Name();
    for (int i = 0; i < 3; ++i)
        ASSERT_FALSE(Pass(device));

    ASSERT_NE(xtest::DestroyWindowNamed(server, "LostWindow"), 0u);
    // The loop goes on drawing until an error on the window reaches the
    // window layer, whose next pump delivers WM_DESTROY, whose procedure
    // posts WM_QUIT.
    bool quit = false;
    for (int i = 0; i < 250 && !quit; ++i)
    {
        quit = Pass(device);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(quit);
    EXPECT_EQ(sDestroys, 1);

    // What the program's shut-down may still do: present, show and hide the
    // cursor (which SDL applies to every window), pump, end the device and
    // the window. None of it ends the process or closes the window again.
    for (int i = 0; i < 5; ++i)
        Pass(device);
    ShowCursor(FALSE);
    ShowCursor(TRUE);
    Pass(device);
    EXPECT_EQ(sDestroys, 1);

    // SDL's own event handling goes on asking about the window: a query
    // that failed leaves the ids it should have returned (root, parent)
    // unset, and the next request names such a missing window. That echo of
    // the loss ends nothing either.
    compat::testing::TranslateX11Point(opened.fWindow, 0x1F);
    EXPECT_EQ(displaytest::TakeStrayXErrors(), std::vector<std::string>());

    displaytest::Close(opened);
    // The window layer took every error about the window.
    EXPECT_EQ(displaytest::TakeStrayXErrors(), std::vector<std::string>());

    // An error about anything else still reaches the handler that was there
    // before (here the test's recorder; by default Xlib's, which ends the
    // process).
    Display* display = XOpenDisplay(server.c_str());
    ASSERT_NE(display, nullptr);
    XMapWindow(display, 0x1F);
    XSync(display, False);
    XCloseDisplay(display);
    EXPECT_EQ(displaytest::TakeStrayXErrors(), std::vector<std::string>{"3 on 0x1f"});
}

// The requests that would draw into a window: the core image put, and
// every request of the extensions GL presents through (shared-memory image
// puts, GLX), as "<major opcode>." prefixes of the recorded errors.
std::vector<std::string> DrawingRequests(const std::string& aServer)
{
    std::vector<std::string> drawing{"72."};
    Display* display = XOpenDisplay(aServer.c_str());
    if (display == nullptr)
        return drawing;
    for (const char* extension : {"MIT-SHM", "GLX"})
    {
        int opcode = 0, event = 0, error = 0;
        if (XQueryExtension(display, extension, &opcode, &event, &error))
            drawing.push_back(std::to_string(opcode) + ".");
    }
    XCloseDisplay(display);
    return drawing;
}

// A window destroyed while the program is busy elsewhere (loading, or
// between its pump and its present): the present is the first to meet the
// loss. Nothing may draw into the window then: GL's software renderer would
// size the window's buffers by its own failed query of the window, from a
// size it never received, and allocate, clear and send up to gigabytes,
// which kept the game busy for many seconds after its window was gone.
TEST(LostWindowTest, APresentDrawsNothingIntoAWindowDestroyedSinceThePump)
{
    sDestroys = 0;
    displaytest::WindowAndDevice opened;
    // Full screen, as the game: the picture between black bars.
    ASSERT_TRUE(displaytest::Open("DestroyedBusy", Procedure, 800, 600, false, opened));
    IDirect3DDevice9* device = opened.fpDevice;
    const std::string& server = displaytest::Server().Name();
    for (int i = 0; i < 3; ++i)
        ASSERT_FALSE(Pass(device));

    ASSERT_NE(xtest::DestroyWindowNamed(server, "DestroyedBusy"), 0u);
    std::vector<std::string> sent;
    compat::testing::RecordX11LossErrors(&sent);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    compat::testing::RecordX11LossErrors(nullptr);
    EXPECT_FALSE(sent.empty()) << "the present did not find the window gone";
    for (const std::string& drawing : DrawingRequests(server))
        for (const std::string& request : sent)
            EXPECT_NE(request.rfind(drawing, 0), 0u) << "the present drew into the lost window: " << request;
    // The present found the loss: the next pump closes the window.
    EXPECT_TRUE(Pass(device));
    EXPECT_EQ(sDestroys, 1);
    displaytest::Close(opened);
    EXPECT_EQ(displaytest::TakeStrayXErrors(), std::vector<std::string>());
}

// The first error about a destroyed window may be GLX's rather than a core
// one: a swap after the window went (GL's library, looking for the screen
// of a window it has not presented to before, finds none and reports the
// window as a bad GLX drawable). It is the window's loss like any other,
// not an error to end the process with.
TEST(LostWindowTest, AGlxErrorAboutADestroyedWindowIsItsLoss)
{
    sDestroys = 0;
    displaytest::WindowAndDevice opened;
    ASSERT_TRUE(displaytest::Open("DestroyedUnswapped", Procedure, 320, 240, true, opened));
    ASSERT_NE(xtest::DestroyWindowNamed(displaytest::Server().Name(), "DestroyedUnswapped"), 0u);
    std::vector<std::string> sent;
    compat::testing::RecordX11LossErrors(&sent);
    compat::testing::SwapX11Window(opened.fWindow);
    compat::testing::RecordX11LossErrors(nullptr);
    EXPECT_FALSE(sent.empty()) << "no error about the lost window";
    EXPECT_EQ(displaytest::TakeStrayXErrors(), std::vector<std::string>());
    // Lost, it closes at the next pump.
    EXPECT_TRUE(Pass(opened.fpDevice));
    EXPECT_EQ(sDestroys, 1);
    displaytest::Close(opened);
    EXPECT_EQ(displaytest::TakeStrayXErrors(), std::vector<std::string>());
}

} // namespace VEXA_FILE_NAMESPACE
