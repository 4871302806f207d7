/*
 * Gives the display tests one virtual X server and opens and closes a window with a Direct3D 9
 * device on it. Open gets the server first, so the X error handler is in place and the environment
 * points at the server before any window is created. Errors that reach the handler gather in one
 * list shared by the whole process, which stays filled from test to test until TakeStrayXErrors
 * empties it.
 */
#include "display_server.h"

#include "testing.h"
#include "win32/message.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <memory>

namespace {

std::vector<std::string> sStrayErrors;

// Returning lets the program go on after the error, as Xlib ignores the value. Error 3 on resource
// 0x1F is recorded as "3 on 0x1f".
int RecordError(Display*, XErrorEvent* apError)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%d on 0x%lx", int(apError->error_code), apError->resourceid);
    sStrayErrors.push_back(text);
    return 0;
}

} // namespace

namespace displaytest {

const xtest::VirtualDisplay& Server()
{
    // A server that failed to start is kept too: the pointer is then set, so later calls return
    // the same failure instead of trying again.
    static std::unique_ptr<xtest::VirtualDisplay> sServer;
    if (sServer == nullptr)
    {
        XSetErrorHandler(RecordError);
        sServer = std::make_unique<xtest::VirtualDisplay>(kScreenWidth, kScreenHeight);
    }
    return *sServer;
}

::testing::AssertionResult Open(
    const char* aName, WNDPROC aProcedure, UINT aWidth, UINT aHeight, bool aWindowed, WindowAndDevice& oOpened)
{
    const xtest::VirtualDisplay& server = Server();
    if (server.Name().empty())
        return ::testing::AssertionFailure() << "Xvfb did not start: " << server.Failure();
    setenv("DISPLAY", server.Name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);

    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = aProcedure;
    windowClass.lpszClassName = aName;
    if (RegisterClassExA(&windowClass) == 0)
        return ::testing::AssertionFailure() << "RegisterClassExA failed";
    // From here on, a failed step leaves in oOpened what was already made; Close skips the members
    // that are still null.
    oOpened.fWindow = CreateWindowExA(0, aName, aName, WS_POPUP | WS_VISIBLE, 0, 0, int(aWidth), int(aHeight),
        nullptr, nullptr, nullptr, nullptr);
    if (oOpened.fWindow == nullptr)
        return ::testing::AssertionFailure() << "CreateWindowExA failed";
    oOpened.fpDirect3D = Direct3DCreate9(D3D_SDK_VERSION);
    if (oOpened.fpDirect3D == nullptr)
        return ::testing::AssertionFailure() << "Direct3DCreate9 failed";
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = aWidth;
    parameters.BackBufferHeight = aHeight;
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    parameters.BackBufferCount = 1;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.hDeviceWindow = oOpened.fWindow;
    parameters.Windowed = aWindowed ? TRUE : FALSE;
    parameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    HRESULT created = oOpened.fpDirect3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, oOpened.fWindow,
        D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters, &oOpened.fpDevice);
    if (created != D3D_OK)
        return ::testing::AssertionFailure() << "CreateDevice failed: " << created;
    return ::testing::AssertionSuccess();
}

void Close(WindowAndDevice& aOpened)
{
    if (aOpened.fpDevice != nullptr)
    {
        // Release returns the references left, so anything but 0 means that something still holds
        // the device.
        EXPECT_EQ(aOpened.fpDevice->Release(), 0u);
    }
    if (aOpened.fpDirect3D != nullptr)
        aOpened.fpDirect3D->Release();
    if (aOpened.fWindow != nullptr)
    {
        EXPECT_TRUE(DestroyWindow(aOpened.fWindow));
    }
    aOpened = WindowAndDevice{};
    compat::testing::EndWindows();
}

std::vector<std::string> TakeStrayXErrors()
{
    std::vector<std::string> errors;
    // The swap leaves the shared list empty for the next caller.
    errors.swap(sStrayErrors);
    return errors;
}

LRESULT PlainProcedure(HWND apWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam)
{
    return DefWindowProcW(apWindow, aMessage, aWParam, aLParam);
}

void PumpMessages()
{
    MSG message;
    // The null window takes in messages of all the thread's windows; a WM_QUIT is removed too,
    // without the caller being told.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
}

} // namespace displaytest
