/*
 * Clears a file's read-only attribute, then provides a plain Win32 window and the loop that serves
 * it. The class must be registered before the window is created, since both refer to the same
 * class name. Closing runs through the window procedure: destroying the window posts the quit
 * message, which ends the loop and supplies its return value.
 */
#include "Relmark.h"

#include "win32/files.h"
#include "win32/message.h"
#include "win32/messagebox.h"

namespace {

constexpr int kTextSize = 100;

HINSTANCE gInstance = nullptr;
// Nothing fills these: the class and the window are made under empty texts.
char gTitle[kTextSize];
char gWindowClass[kTextSize];

} // namespace

ATOM RegisterMainClass(HINSTANCE apInstance)
{
    WNDCLASSEXA windowClass;
    windowClass.cbSize = sizeof(WNDCLASSEXA);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MainWindowProcedure;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = apInstance;
    windowClass.hIcon = LoadIconA(apInstance, MAKEINTRESOURCEA(IDI_RELMARK));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // Win32 takes a system colour in place of a brush when it is given as the colour index plus
    // one.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(uintptr_t(COLOR_WINDOW + 1));
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = gWindowClass;
    windowClass.hIconSm = LoadIconA(windowClass.hInstance, MAKEINTRESOURCEA(IDI_SMALL));
    return RegisterClassExA(&windowClass);
}

bool ClearReadOnly(LPCSTR apPath)
{
    DWORD attributes = GetFileAttributesA(apPath);
    // The failure value has all bits set, so it is ruled out before masking. Attributes 0x21
    // (archive and read-only) become 0x20.
    if (attributes != INVALID_FILE_ATTRIBUTES && SetFileAttributesA(apPath, attributes & ~FILE_ATTRIBUTE_READONLY))
        return true;
    MessageBoxA(nullptr, "An error occurred while trying to patch the game.", "Error", MB_ICONERROR);
    return false;
}

bool CreateMainWindow(HINSTANCE apInstance, int aShowCommand)
{
    gInstance = apInstance;
    HWND window = CreateWindowExA(0, gWindowClass, gTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0,
        nullptr, nullptr, apInstance, nullptr);
    if (window == nullptr)
        return false;
    ShowWindow(window, aShowCommand);
    UpdateWindow(window);
    return true;
}

LRESULT MainWindowProcedure(HWND apWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam)
{
    switch (aMessage)
    {
    case WM_COMMAND:
        // The low word holds the command id; the high word tells where the command came from.
        if (LOWORD(aWParam) != IDM_EXIT)
            return DefWindowProcA(apWindow, aMessage, aWParam, aLParam);
        DestroyWindow(apWindow);
        return 0;
    case WM_PAINT:
    {
        PAINTSTRUCT paint;
        // BeginPaint marks the window as painted; without this pair Windows would keep sending
        // WM_PAINT.
        BeginPaint(apWindow, &paint);
        EndPaint(apWindow, &paint);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(apWindow, aMessage, aWParam, aLParam);
    }
}

int RunMessageLoop()
{
    MSG message;
    // GetMessageA returns 0 for WM_QUIT, whose wParam carries the code given to PostQuitMessage.
    while (GetMessageA(&message, nullptr, 0, 0))
    {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}
