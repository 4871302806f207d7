// Full screen on a real X display without a window manager: a virtual X
// server (Xvfb) of 1280 x 720 runs for the test, and the screen's own pixels
// are read back from the server, so what is checked is what a player sees.
#include "d3d9/d3d9.h"
#include "d3d9/gl.h"
#include "d3d9/testing.h"
#include "display_server.h"
#include "win32/message.h"

#include <gtest/gtest.h>

// After gtest: Xlib's macros (None, Bool) clash with its names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

// SDL's X11 start-up goes through D-Bus, whose library keeps a block for
// the process that nothing can free.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

namespace VEXA_FILE_NAMESPACE {

using displaytest::kScreenHeight;
using displaytest::kScreenWidth;

LRESULT Procedure(HWND apWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam)
{
    return DefWindowProcW(apWindow, aMessage, aWParam, aLParam);
}

// Pixel (x, y) of the screen as 0xRRGGBB.
uint32_t ScreenPixel(Display* apDisplay, int aX, int aY)
{
    XImage* image = XGetImage(apDisplay, DefaultRootWindow(apDisplay), aX, aY, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return 0xFFFFFFFFu;
    uint32_t pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFFu;
    XDestroyImage(image);
    return pixel;
}

// The 800 x 600 picture scaled to the 1280 x 720 screen with its aspect kept
// is 960 x 720, between black bars of 160 pixels left and right; before, the
// window stayed 800 x 600 and the picture was cut off.
TEST(FullScreenTest, ThePictureFillsTheScreenWithItsAspectKeptWithoutAWindowManager)
{
    displaytest::WindowAndDevice opened;
    ASSERT_TRUE(displaytest::Open("FullScreen", Procedure, 800, 600, false, opened));
    IDirect3DDevice9* device = opened.fpDevice;

    // The picture: blue, with a red band along its top and right edges.
    const D3DCOLOR blue = 0x2050C0, red = 0xE02010;
    device->Clear(0, nullptr, D3DCLEAR_TARGET, blue, 1.0f, 0);
    D3DRECT top{0, 0, 800, 20}, right{780, 0, 800, 600};
    device->Clear(1, &top, D3DCLEAR_TARGET, red, 1.0f, 0);
    device->Clear(1, &right, D3DCLEAR_TARGET, red, 1.0f, 0);
    Display* display = XOpenDisplay(displaytest::Server().Name().c_str());
    ASSERT_NE(display, nullptr);
    struct Expected
    {
        int fX, fY;
        uint32_t fColour;
    };
    // Inside the picture a pixel of the screen is 1.2 pixels of the picture.
    const Expected expected[] = {
        {640, 360, blue},  // centre
        {170, 700, blue},  // near the bottom-left corner
        {640, 5, red},     // the top band (24 screen rows)
        {640, 30, blue},   //
        {1110, 360, red},  // the right band (24 screen columns)
        {1090, 360, blue}, //
        {1110, 715, red},  // the bottom-right corner, beyond the window's first size
        {100, 360, 0},     // the left bar
        {1200, 360, 0},    // the right bar
    };
    // The server takes the window's move and resize in its own time (longer
    // on a loaded machine): present until the screen shows the picture, for
    // up to ten seconds.
    const auto shown = [&] {
        for (const Expected& e : expected)
            if (ScreenPixel(display, e.fX, e.fY) != e.fColour)
                return false;
        return true;
    };
    for (int i = 0; i < 500 && (i < 10 || !shown()); ++i)
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (const Expected& e : expected)
        EXPECT_EQ(ScreenPixel(display, e.fX, e.fY), e.fColour) << "at " << e.fX << ", " << e.fY;

    // With OpenGL in software the present scaled the picture on the
    // processor and sent it to the server itself; the screen shows what a
    // present through OpenGL shows (to two steps in 255 of the filtering
    // between the two, at this screen's scale). Fine detail shows any
    // misplaced row or column: a chequer of one-pixel squares in the middle,
    // written into the back buffer.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (renderer != nullptr && std::string(renderer).find("llvmpipe") != std::string::npos)
    {
        IDirect3DSurface9* surface = nullptr;
        ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface), D3D_OK);
        const RECT middle{380, 280, 420, 320};
        D3DLOCKED_RECT locked;
        ASSERT_EQ(surface->LockRect(&locked, &middle, 0), D3D_OK);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                reinterpret_cast<uint32_t*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch)[x]
                    = (x + y) % 2 != 0 ? 0xFFFFFFFFu : 0xFF000000u;
        EXPECT_EQ(surface->UnlockRect(), D3D_OK);
        surface->Release();
        // The chequer's part of the screen (it covers 48 x 48 pixels from
        // 616, 336) with a margin.
        const int left = 600, top = 320, width = 80, height = 80;
        const auto screen = [&] {
            XImage* image = XGetImage(display, DefaultRootWindow(display), left, top, width, height, AllPlanes, ZPixmap);
            std::vector<uint32_t> pixels;
            for (int y = 0; image != nullptr && y < height; ++y)
                for (int x = 0; x < width; ++x)
                    pixels.push_back(uint32_t(XGetPixel(image, x, y)) & 0xFFFFFFu);
            if (image != nullptr)
                XDestroyImage(image);
            return pixels;
        };
        // A present does not wait for the server to copy its picture; the
        // next one does, before it writes the picture again. So after two
        // the screen shows the picture (the second copy, being the same,
        // changes nothing).
        const int direct = compat::testing::DirectPresents();
        EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        EXPECT_EQ(compat::testing::DirectPresents(), direct + 2);
        const std::vector<uint32_t> sent = screen();
        compat::testing::PresentDirectly(false);
        EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        compat::testing::PresentDirectly(true);
        EXPECT_EQ(compat::testing::DirectPresents(), direct + 2);
        const std::vector<uint32_t> swapped = screen();
        ASSERT_EQ(sent.size(), swapped.size());
        ASSERT_EQ(sent.size(), size_t(width) * height);
        int differing = 0;
        for (size_t i = 0; i < sent.size(); ++i)
            for (int shift = 0; shift < 24; shift += 8)
                if (std::abs(int((sent[i] >> shift) & 0xFF) - int((swapped[i] >> shift) & 0xFF)) > 2 && ++differing <= 3)
                    ADD_FAILURE() << "pixel " << left + int(i) % width << ", " << top + int(i) / width << ": " << std::hex
                                  << sent[i] << " sent, " << swapped[i] << " through OpenGL";
        EXPECT_EQ(differing, 0);
    }
    XCloseDisplay(display);

    displaytest::Close(opened);
    EXPECT_EQ(displaytest::TakeStrayXErrors(), std::vector<std::string>());
}

} // namespace VEXA_FILE_NAMESPACE
