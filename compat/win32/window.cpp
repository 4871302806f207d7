#include "win32/window.h"

#include "win32/message.h"
#include "win32/sdl_window.h"
#include "win32/testing.h"
#include "win32/trace.h"
#include "win32/x11_window_loss.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct HWND__
{
    SDL_Window* fpSdl = nullptr;
    WNDPROC fpProc = nullptr;
    bool fActive = false;
    bool fMinimized = false;
    // Set once the window's loss (another program destroyed it) has become
    // its WM_DESTROY.
    bool fLossDelivered = false;
};

namespace {

// Set by RequestQuit (possibly from a signal handler), cleared once the
// windows have their WM_DESTROY.
volatile sig_atomic_t sQuitRequested = 0;

std::map<std::string, WNDPROC>& Classes()
{
    static std::map<std::string, WNDPROC> sClasses;
    return sClasses;
}

// Windows live until DestroyWindow or the end of the process.
std::vector<std::unique_ptr<HWND__>>& Windows()
{
    static std::vector<std::unique_ptr<HWND__>> sWindows;
    return sWindows;
}

// ShowCursor's display count: the cursor shows while it is 0 or more.
int& CursorDisplayCount()
{
    static int sCount = 0;
    return sCount;
}

HWND FromSdl(Uint32 aWindowId)
{
    for (auto& window : Windows())
        if (SDL_GetWindowID(window->fpSdl) == aWindowId)
            return window.get();
    return nullptr;
}

void SetActive(HWND apWindow, bool aActive)
{
    if (apWindow->fActive == aActive)
        return;
    apWindow->fActive = aActive;
    WPARAM state = aActive ? WA_ACTIVE : WA_INACTIVE;
    if (apWindow->fMinimized)
        state |= WPARAM(1) << 16;
    compat::win32::PostWindowMessage(apWindow, WM_ACTIVATE, state, 0);
}

// Turns SDL's window events into the messages the window procedure expects.
void OnWindowEvent(const SDL_WindowEvent& aEvent)
{
    HWND window = FromSdl(aEvent.windowID);
    if (window == nullptr)
        return;
    switch (aEvent.event)
    {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        SetActive(window, true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        SetActive(window, false);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        window->fMinimized = true;
        SetActive(window, false);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        window->fMinimized = false;
        break;
    case SDL_WINDOWEVENT_CLOSE:
        compat::win32::PostWindowMessage(window, WM_DESTROY, 0, 0);
        break;
    default:
        break;
    }
}

} // namespace

namespace compat::win32 {

bool EnsureVideo()
{
    static bool sStarted = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    return sStarted;
}

SDL_Window* SdlWindow(HWND apWindow)
{
    for (auto& window : Windows())
        if (window.get() == apWindow)
            return window->fpSdl;
    return nullptr;
}

WNDPROC WindowProcedure(HWND apWindow)
{
    for (auto& window : Windows())
        if (window.get() == apWindow)
            return window->fpProc;
    return nullptr;
}

void HandleWindowEvent(const SDL_Event& aEvent)
{
    if (aEvent.type == SDL_WINDOWEVENT)
        OnWindowEvent(aEvent.window);
}

void CoverScreen(SDL_Window* apWindow)
{
    SDL_Rect bounds;
    int index = SDL_GetWindowDisplayIndex(apWindow);
    if (index >= 0 && SDL_GetDisplayBounds(index, &bounds) == 0)
    {
        SDL_SetWindowPosition(apWindow, bounds.x, bounds.y);
        SDL_SetWindowSize(apWindow, bounds.w, bounds.h);
    }
    SDL_SetWindowFullscreen(apWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool WindowLost(HWND apWindow)
{
    SDL_Window* sdl = SdlWindow(apWindow);
    return sdl != nullptr && X11WindowLost(sdl);
}

bool CheckWindowLost(HWND apWindow)
{
    SDL_Window* sdl = SdlWindow(apWindow);
    return sdl != nullptr && !CheckX11Window(sdl);
}

void RequestQuit()
{
    sQuitRequested = 1;
}

void DeliverQuitRequest()
{
    // A window that another program destroyed closes as if the user had
    // closed it, once.
    for (auto& window : Windows())
    {
        if (window->fLossDelivered || !X11WindowLost(window->fpSdl))
            continue;
        window->fLossDelivered = true;
        if (!IsQueued(window.get(), WM_DESTROY))
            PostWindowMessage(window.get(), WM_DESTROY, 0, 0);
    }
    if (sQuitRequested == 0 || Windows().empty())
        return;
    sQuitRequested = 0;
    // A window already closing (its close button, or SDL's own quit event
    // after the last window's close) gets no second WM_DESTROY.
    for (auto& window : Windows())
        if (!IsQueued(window.get(), WM_DESTROY))
            PostWindowMessage(window.get(), WM_DESTROY, 0, 0);
}

bool HasFocus(HWND apWindow)
{
    for (auto& window : Windows())
        if (window.get() == apWindow)
            return window->fActive && !window->fMinimized && (SDL_GetWindowFlags(window->fpSdl) & SDL_WINDOW_SHOWN) != 0
                && !X11WindowLost(window->fpSdl);
    return false;
}

} // namespace compat::win32

ATOM RegisterClassExA(const WNDCLASSEXA* apClass)
{
    if (apClass == nullptr || apClass->cbSize != sizeof(WNDCLASSEXA) || apClass->lpfnWndProc == nullptr
        || apClass->lpszClassName == nullptr || apClass->lpszClassName[0] == 0)
        return 0;
    auto inserted = Classes().emplace(apClass->lpszClassName, apClass->lpfnWndProc);
    if (!inserted.second)
        return 0;
    return static_cast<ATOM>(0xC000 + Classes().size());
}

HWND CreateWindowExA(DWORD, LPCSTR apClassName, LPCSTR apWindowName, DWORD aStyle, int aX, int aY, int aWidth,
    int aHeight, HWND, HMENU, HINSTANCE, void*)
{
    if (aX == CW_USEDEFAULT)
        aX = aY = SDL_WINDOWPOS_UNDEFINED;
    if (aWidth == CW_USEDEFAULT)
    {
        aWidth = 640;
        aHeight = 480;
    }
    if (apClassName == nullptr || aWidth <= 0 || aHeight <= 0)
        return nullptr;
    auto found = Classes().find(apClassName);
    if (found == Classes().end() || !compat::win32::EnsureVideo())
        return nullptr;

    // The graphics device renders offscreen and only copies into the window,
    // so the window's own surface needs neither depth nor stencil.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // SDL unloads the GL library with the last GL window; held once here, it
    // stays loaded while windows come and go, and what the driver keeps for
    // the process stays reachable.
    static bool sLibraryHeld = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)sLibraryHeld;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS;
    flags |= (aStyle & WS_VISIBLE) ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    SDL_Window* sdl = SDL_CreateWindow(apWindowName != nullptr ? apWindowName : "", aX, aY, aWidth, aHeight, flags);
    if (sdl == nullptr)
        return nullptr;

    compat::win32::WatchX11Window(sdl);
    auto window = std::make_unique<HWND__>();
    window->fpSdl = sdl;
    window->fpProc = found->second;
    HWND handle = window.get();
    Windows().push_back(std::move(window));

    if (handle->fpProc(handle, WM_NCCREATE, 0, 0) == 0 || handle->fpProc(handle, WM_CREATE, 0, 0) == -1)
    {
        Windows().pop_back();
        SDL_DestroyWindow(sdl);
        compat::win32::ForgetX11Window(sdl);
        return nullptr;
    }
    handle->fActive = true;
    handle->fpProc(handle, WM_ACTIVATE, WA_ACTIVE, 0);
    return handle;
}

BOOL ShowWindow(HWND apWindow, int aCommand)
{
    SDL_Window* sdl = compat::win32::SdlWindow(apWindow);
    // A lost window is not touched again.
    if (sdl == nullptr || compat::win32::X11WindowLost(sdl))
        return FALSE;
    bool wasVisible = (SDL_GetWindowFlags(sdl) & SDL_WINDOW_SHOWN) != 0;
    if (aCommand == SW_HIDE)
        SDL_HideWindow(sdl);
    else
        SDL_ShowWindow(sdl);
    return wasVisible ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND apWindow)
{
    return compat::win32::SdlWindow(apWindow) != nullptr ? TRUE : FALSE;
}

BOOL DestroyWindow(HWND apWindow)
{
    auto& windows = Windows();
    auto found = std::find_if(windows.begin(), windows.end(), [&](const auto& w) { return w.get() == apWindow; });
    if (found == windows.end())
        return FALSE;
    (*found)->fpProc(apWindow, WM_DESTROY, 0, 0);
    // The procedure may have destroyed windows itself: look the handle up again.
    found = std::find_if(windows.begin(), windows.end(), [&](const auto& w) { return w.get() == apWindow; });
    if (found == windows.end())
        return TRUE;
    SDL_Window* sdl = (*found)->fpSdl;
    SDL_DestroyWindow(sdl);
    compat::win32::ForgetX11Window(sdl);
    windows.erase(found);
    compat::win32::DiscardWindowMessages(apWindow);
    return TRUE;
}

namespace compat::testing {

void EndWindows()
{
    // No procedure is called: nothing of the program that made them runs.
    for (auto& window : Windows())
    {
        SDL_DestroyWindow(window->fpSdl);
        compat::win32::ForgetX11Window(window->fpSdl);
    }
    Windows().clear();
    Classes().clear();
    compat::win32::DiscardAllMessages();
    // A new process starts with the system cursor's display count at 0.
    CursorDisplayCount() = 0;
}

} // namespace compat::testing

LRESULT DefWindowProcW(HWND, UINT aMessage, WPARAM, LPARAM)
{
    return aMessage == WM_NCCREATE ? TRUE : 0;
}

LRESULT DefWindowProcA(HWND apWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam)
{
    return DefWindowProcW(apWindow, aMessage, aWParam, aLParam);
}

HDC BeginPaint(HWND apWindow, PAINTSTRUCT* apPaint)
{
    SDL_Window* sdl = compat::win32::SdlWindow(apWindow);
    if (sdl == nullptr || apPaint == nullptr)
        return nullptr;
    std::memset(apPaint, 0, sizeof(*apPaint));
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(sdl, &width, &height);
    apPaint->rcPaint = RECT{0, 0, width, height};
    // One context per window: its handle is the window's own address.
    apPaint->hdc = reinterpret_cast<HDC>(apWindow);
    return apPaint->hdc;
}

BOOL EndPaint(HWND apWindow, const PAINTSTRUCT* apPaint)
{
    return compat::win32::SdlWindow(apWindow) != nullptr && apPaint != nullptr ? TRUE : FALSE;
}

// Icons, cursors and brushes are never drawn; the handles only need to be
// distinct and non-null.
HICON LoadIconA(HINSTANCE, LPCSTR)
{
    static HICON__* sIcon = reinterpret_cast<HICON__*>(uintptr_t(0x1001));
    return sIcon;
}

HCURSOR LoadCursorA(HINSTANCE, LPCSTR)
{
    static HICON__* sCursor = reinterpret_cast<HICON__*>(uintptr_t(0x1002));
    return sCursor;
}

HGDIOBJ GetStockObject(int aObject)
{
    return aObject == BLACK_BRUSH ? reinterpret_cast<HGDIOBJ>(uintptr_t(0x1003)) : nullptr;
}

int ShowCursor(BOOL aShow)
{
    int& count = CursorDisplayCount();
    count += aShow ? 1 : -1;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        SDL_ShowCursor(count >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return count;
}

BOOL RegisterHotKey(HWND, int, UINT, UINT)
{
    return TRUE;
}

BOOL UnregisterHotKey(HWND, int)
{
    compat::win32::TraceCall("UnregisterHotKey");
    return TRUE;
}

void keybd_event(BYTE, BYTE, DWORD, ULONG_PTR) {}
