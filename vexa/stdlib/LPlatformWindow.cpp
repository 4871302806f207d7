/*
 * Makes or adopts a Win32 window, pumps the thread's messages and answers them in a window
 * procedure. Register has to succeed before Create, because Create names the class that Register
 * made, both from fName. WindowProc is static and has no object at hand, so it reaches the
 * platform through LIPlatform::Get and reports focus changes through the file-wide sFocusEvent.
 */
#include "stdlib/LPlatformWindow.h"

#include "stdlib/LIPlatform.h"
#include "stdlib/LLog.h"
#include "win32/lasterror.h"
#include "win32/message.h"

namespace {

// Raised by the window procedure, read and cleared by TakeFocusEvent.
bool sFocusEvent = false;

constexpr int kAltTabHotKey = 100;

} // namespace

LPlatformWindow::LPlatformWindow(HINSTANCE apInstance, const LString& aName, int aWidth, int aHeight)
    : fWidth(aWidth), fHeight(aHeight), fpWindow(nullptr), fpInstance(apInstance), fName(aName)
{
    sFocusEvent = false;
}

LPlatformWindow::~LPlatformWindow()
{
    UnregisterHotKey(fpWindow, kAltTabHotKey);
}

ATOM LPlatformWindow::Register(HINSTANCE apInstance)
{
    char* name = nullptr;
    fName.ToAnsi(&name);
    WNDCLASSEXA windowClass;
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &LPlatformWindow::WindowProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = apInstance;
    windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = name;
    windowClass.hIconSm = LoadIconA(nullptr, IDI_APPLICATION);
    ATOM atom = RegisterClassExA(&windowClass);
    // ToAnsi leaves a buffer for the caller to delete. The system keeps its own copy of the class
    // name, so the buffer can go once registration returns.
    delete[] name;
    return atom;
}

bool LPlatformWindow::Create(HINSTANCE apInstance, int aShowCommand)
{
    (void)aShowCommand;
    fpInstance = apInstance;
    char* name = nullptr;
    fName.ToAnsi(&name);
    // WindowProc already runs during this call, while fpWindow is still unset, so it must not
    // depend on that field.
    HWND window = CreateWindowExA(0, name, name, WS_POPUP | WS_VISIBLE, 0, 0, fWidth, fHeight, nullptr, nullptr,
        apInstance, nullptr);
    delete[] name;
    if (window == nullptr) {
        LString line(u"CreateWindow failed: ");
        line += static_cast<unsigned int>(GetLastError());
        Report(line);
        return false;
    }
    fpWindow = window;
    // With the key claimed, Alt+Tab arrives as WM_HOTKEY, which WindowProc drops. A refused claim
    // is ignored and Create still succeeds.
    RegisterHotKey(fpWindow, kAltTabHotKey, MOD_ALT, VK_TAB);
    return true;
}

void LPlatformWindow::Show(int aShowCommand)
{
    ShowWindow(fpWindow, aShowCommand);
    UpdateWindow(fpWindow);
}

bool LPlatformWindow::PumpMessages()
{
    MSG message;
    // The null window takes messages for every window of this thread and those posted to the
    // thread itself, not just those for fpWindow.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            return false;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
}

bool LPlatformWindow::TakeFocusEvent()
{
    // Several events between two calls count as one.
    bool event = sFocusEvent;
    sFocusEvent = false;
    return event;
}

LRESULT LPlatformWindow::WindowProc(HWND apWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam)
{
    switch (aMessage) {
    case WM_CREATE:
    case WM_GETMINMAXINFO:
        return 0;
    case WM_NCCREATE:
        // Zero here would stop the creation and make CreateWindowExA return null.
        return 1;
    case WM_DESTROY:
        // Puts WM_QUIT in the queue, which makes PumpMessages answer false and so ends the main
        // loop.
        PostQuitMessage(0);
        return 0;
    case WM_ACTIVATE: {
        LIPlatform* platform = LIPlatform::Get();
        if (platform != nullptr) {
            // The low word holds the activation state; the high word only tells whether the window
            // is minimized.
            if (LOWORD(aWParam) == WA_INACTIVE)
                platform->Deactivate();
            else
                platform->Activate();
        }
        // Raised on gaining and on losing activation alike. The message then goes on to
        // DefWindowProcW, which gives an activated window the keyboard focus.
        sFocusEvent = true;
        break;
    }
    case WM_KEYDOWN:
        if (aWParam == VK_LWIN || aWParam == VK_RWIN || aWParam == VK_LMENU || aWParam == VK_RMENU) {
            keybd_event(VK_SHIFT, 0, 0, 0);
            return 1;
        }
        if (aWParam == VK_TAB) {
            keybd_event(VK_RETURN, 0, 0, 0);
            return 0;
        }
        break;
    case WM_HOTKEY:
        return 1;
    case WM_ENTERMENULOOP:
    case WM_ENTERSIZEMOVE:
        sFocusEvent = true;
        break;
    default:
        break;
    }
    return DefWindowProcW(apWindow, aMessage, aWParam, aLParam);
}
