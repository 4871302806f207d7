// The mouse's buffered button events on a real X display, pressed through
// the server's XTest extension as a hand presses: each is stamped with the
// moment the server took it, not the moment the program read it, so a press
// made while the program was busy (a long frame) keeps its own time.
#include "dinput8/dinput.h"
#include "display_server.h"
#include "win32/message.h"
#include "winmm/timeapi.h"

#include <gtest/gtest.h>

// After gtest: Xlib's macros (None, Bool) clash with its names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

std::vector<DIDEVICEOBJECTDATA> Read(IDirectInputDevice8W* apMouse)
{
    DIDEVICEOBJECTDATA items[64];
    DWORD count = 64;
    std::vector<DIDEVICEOBJECTDATA> read;
    if (apMouse->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), items, &count, 0) == DI_OK)
        read.assign(items, items + count);
    return read;
}

TEST(InputTimeTest, APressMadeWhileTheProgramIsBusyKeepsTheMomentTheServerTookIt)
{
    displaytest::WindowAndDevice opened;
    ASSERT_TRUE(displaytest::Open("InputTime", displaytest::PlainProcedure, 320, 240, true, opened));
    void* out = nullptr;
    ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8W, &out, nullptr), DI_OK);
    auto* input = static_cast<IDirectInput8W*>(out);
    IDirectInputDevice8W* mouse = nullptr;
    ASSERT_EQ(input->CreateDevice(GUID_SysMouse, &mouse, nullptr), DI_OK);
    ASSERT_EQ(mouse->SetDataFormat(&c_dfDIMouse), DI_OK);
    // In the background: the window need not have the focus on a server
    // without a window manager.
    ASSERT_EQ(mouse->SetCooperativeLevel(opened.fWindow, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND), DI_OK);
    DIPROPDWORD size{};
    size.diph.dwSize = sizeof(DIPROPDWORD);
    size.diph.dwHeaderSize = sizeof(DIPROPHEADER);
    size.diph.dwHow = DIPH_DEVICE;
    size.dwData = 64;
    ASSERT_EQ(mouse->SetProperty(DIPROP_BUFFERSIZE, &size.diph), DI_OK);
    ASSERT_EQ(mouse->Acquire(), DI_OK);

    Display* hand = XOpenDisplay(displaytest::Server().Name().c_str());
    ASSERT_NE(hand, nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    ASSERT_TRUE(XTestQueryExtension(hand, &event, &error, &major, &minor));
    // The pointer brought over the window in small moves, each read at once.
    for (int i = 0; i < 20; ++i)
    {
        XTestFakeMotionEvent(hand, -1, 100 + i, 100, 0);
        XSync(hand, False);
        displaytest::PumpMessages();
        Read(mouse);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    struct Press
    {
        DWORD before, after; // timeGetTime around the press reaching the server
        DWORD read;          // when it was read
    };
    // A press read at once, then one made while the program is busy for 0.4
    // s and read after it, each held 0.1 s.
    for (int busy : {0, 400})
    {
        Press press{};
        press.before = timeGetTime();
        XTestFakeButtonEvent(hand, 1, True, 0);
        XSync(hand, False);
        press.after = timeGetTime();
        std::this_thread::sleep_for(std::chrono::milliseconds(busy));
        press.read = timeGetTime();
        std::vector<DIDEVICEOBJECTDATA> items = Read(mouse);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        XTestFakeButtonEvent(hand, 1, False, 0);
        XSync(hand, False);
        const DWORD released = timeGetTime();
        std::vector<DIDEVICEOBJECTDATA> more = Read(mouse);
        items.insert(items.end(), more.begin(), more.end());
        std::vector<DIDEVICEOBJECTDATA> buttons;
        for (const DIDEVICEOBJECTDATA& item : items)
            if (item.dwOfs == DIMOFS_BUTTON0)
                buttons.push_back(item);
        ASSERT_EQ(buttons.size(), 2u) << "busy " << busy << " ms";
        EXPECT_EQ(buttons[0].dwData, 0x80u);
        // Stamped between the press's sending and the server's answer, give
        // or take the few milliseconds by which the server's clock and the
        // least delay of an event are known: long before it was read.
        const int32_t afterSent = static_cast<int32_t>(buttons[0].dwTimeStamp - press.before);
        const int32_t beforeAnswer = static_cast<int32_t>(press.after - buttons[0].dwTimeStamp);
        EXPECT_GE(afterSent, -5) << "busy " << busy << " ms";
        EXPECT_GE(beforeAnswer, -20) << "busy " << busy << " ms";
        if (busy > 0)
            EXPECT_GE(static_cast<int32_t>(press.read - buttons[0].dwTimeStamp), busy - 20);
        // The release, made after the read, is stamped after it.
        EXPECT_EQ(buttons[1].dwData, 0u);
        EXPECT_GE(static_cast<int32_t>(buttons[1].dwTimeStamp - press.read), -5);
        EXPECT_GE(static_cast<int32_t>(released - buttons[1].dwTimeStamp), -20);
    }
    XCloseDisplay(hand);
    mouse->Unacquire();
    mouse->Release();
    input->Release();
    displaytest::Close(opened);
}

} // namespace VEXA_FILE_NAMESPACE
