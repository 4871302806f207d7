// Windows over SDL: window classes, top-level windows, their procedures, the
// cursor count and the system keys. Every window is an SDL window able to hold
// an OpenGL context; a window without WS_VISIBLE starts hidden.
#pragma once

#include "win32/types.h"

typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);

// Messages a window procedure receives.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_ENTERMENULOOP = 0x0211;
constexpr UINT WM_ENTERSIZEMOVE = 0x0231;
constexpr UINT WM_HOTKEY = 0x0312;

// Low word of WM_ACTIVATE's wParam; the high word is non-zero while minimised.
constexpr WORD WA_INACTIVE = 0;
constexpr WORD WA_ACTIVE = 1;

constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr DWORD WS_POPUP = 0x80000000u;
constexpr DWORD WS_VISIBLE = 0x10000000u;
constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000u;

// For x: the system places the window; for the width: the system sizes it,
// and the height is ignored.
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;

constexpr int BLACK_BRUSH = 4;
// System colour indices; a class takes "index + 1" as its background brush.
constexpr int COLOR_WINDOW = 5;
constexpr UINT MOD_ALT = 0x0001;

constexpr BYTE VK_TAB = 0x09;
constexpr BYTE VK_RETURN = 0x0D;
constexpr BYTE VK_SHIFT = 0x10;
constexpr BYTE VK_LWIN = 0x5B;
constexpr BYTE VK_RWIN = 0x5C;
constexpr BYTE VK_LMENU = 0xA4;
constexpr BYTE VK_RMENU = 0xA5;

// A numbered resource passed where a resource name is expected.
inline LPCSTR MAKEINTRESOURCEA(WORD aId) { return reinterpret_cast<LPCSTR>(uintptr_t(aId)); }

// Resource ids of the standard icon and arrow cursor.
inline const LPCSTR IDI_APPLICATION = reinterpret_cast<LPCSTR>(uintptr_t(32512));
inline const LPCSTR IDC_ARROW = reinterpret_cast<LPCSTR>(uintptr_t(32512));

struct WNDCLASSEXA
{
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
    HICON hIconSm;
};

// Registers a class by name; 0 when the record is malformed, the name is
// empty or the name is taken. Only the size, procedure and name are used.
ATOM RegisterClassExA(const WNDCLASSEXA* apClass);

// Opens an SDL window of the given size (CW_USEDEFAULT: 640 x 480 where SDL
// places it). Before returning it sends WM_NCCREATE and WM_CREATE (either
// refusing aborts the creation) and one WM_ACTIVATE (active) to the class's
// procedure. Null on failure, and for a class that is not registered.
HWND CreateWindowExA(DWORD aExStyle, LPCSTR apClassName, LPCSTR apWindowName, DWORD aStyle, int aX, int aY,
    int aWidth, int aHeight, HWND apParent, HMENU apMenu, HINSTANCE apInstance, void* apParam);

// Sends WM_DESTROY to the window's procedure, closes the SDL window and drops
// the messages still queued for it; the handle is unknown afterwards. FALSE
// for an unknown handle.
BOOL DestroyWindow(HWND apWindow);

BOOL ShowWindow(HWND apWindow, int aCommand);
// TRUE for a known window; no WM_PAINT is sent, since nothing is drawn
// through device contexts.
BOOL UpdateWindow(HWND apWindow);

// The default handling: WM_NCCREATE lets the creation go on (TRUE), every
// other message answers 0. The 8-bit and wide forms are the same.
LRESULT DefWindowProcW(HWND apWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam);
LRESULT DefWindowProcA(HWND apWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam);

// Painting through a device context is accepted and draws nothing: windows
// show only what the graphics device presents into them.
struct HDC__;
typedef HDC__* HDC;
struct PAINTSTRUCT
{
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
// A device context for a known window, with rcPaint its whole client area;
// null for an unknown handle.
HDC BeginPaint(HWND apWindow, PAINTSTRUCT* apPaint);
BOOL EndPaint(HWND apWindow, const PAINTSTRUCT* apPaint);

HICON LoadIconA(HINSTANCE apInstance, LPCSTR apName);
HCURSOR LoadCursorA(HINSTANCE apInstance, LPCSTR apName);
HGDIOBJ GetStockObject(int aObject);

// The display count: the cursor is shown while it is 0 or more. Returns the
// new count.
int ShowCursor(BOOL aShow);

// Hot keys and key injection are accepted and do nothing: the system's key
// handling is not reproduced.
BOOL RegisterHotKey(HWND apWindow, int aId, UINT aModifiers, UINT aKey);
BOOL UnregisterHotKey(HWND apWindow, int aId);
void keybd_event(BYTE aKey, BYTE aScan, DWORD aFlags, ULONG_PTR aExtra);
