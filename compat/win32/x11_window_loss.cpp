#include "win32/x11_window_loss.h"

#include "win32/sdl_window.h"
#include "win32/testing.h"

#include <SDL_syswm.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

struct Watched
{
    SDL_Window* fpSdl;
    Display* fpDisplay;
    Window fWindow;
    bool fLost;
};

std::vector<Watched>& WatchedWindows()
{
    static std::vector<Watched> sWatched;
    return sWatched;
}

XErrorHandler sPrevious = nullptr;

bool IsMissingWindow(const XErrorEvent* apError)
{
    return apError->error_code == BadWindow || apError->error_code == BadDrawable;
}

int OnError(Display* apDisplay, XErrorEvent* apError)
{
    bool lostHere = false;
    for (Watched& watched : WatchedWindows())
    {
        if (watched.fpDisplay != apDisplay)
            continue;
        lostHere = lostHere || watched.fLost;
        if (watched.fWindow != apError->resourceid)
            continue;
        // Once the window is gone every request on it fails, whatever the
        // error's kind; none of them is news.
        if (watched.fLost || IsMissingWindow(apError))
        {
            watched.fLost = true;
            return 0;
        }
    }
    // After a window is lost, SDL's event handling goes on with what its
    // failed queries about it left behind (a window attribute query that
    // failed leaves the root and parent ids unset), so requests that name
    // some other, missing window follow. They are echoes of the same loss.
    if (lostHere && IsMissingWindow(apError))
        return 0;
    return sPrevious != nullptr ? sPrevious(apDisplay, apError) : 0;
}

// The X display and window of an SDL window under SDL's x11 driver; false
// under other drivers.
bool X11Info(SDL_Window* apWindow, SDL_SysWMinfo& oInfo)
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (apWindow == nullptr || driver == nullptr || std::strcmp(driver, "x11") != 0)
        return false;
    SDL_VERSION(&oInfo.version);
    return SDL_GetWindowWMInfo(apWindow, &oInfo) == SDL_TRUE && oInfo.subsystem == SDL_SYSWM_X11;
}

} // namespace

namespace compat::win32 {

void WatchX11Window(SDL_Window* apWindow)
{
    SDL_SysWMinfo info;
    if (!X11Info(apWindow, info))
        return;
    // Installed after SDL's video start-up, which installed its own handler.
    static bool sInstalled = false;
    if (!sInstalled)
    {
        sPrevious = XSetErrorHandler(OnError);
        sInstalled = true;
    }
    WatchedWindows().push_back(Watched{apWindow, info.info.x11.display, info.info.x11.window, false});
}

void ForgetX11Window(SDL_Window* apWindow)
{
    auto& watched = WatchedWindows();
    auto found = std::find_if(watched.begin(), watched.end(), [&](const Watched& w) { return w.fpSdl == apWindow; });
    if (found == watched.end())
        return;
    // The handler, which runs inside XSync, only reads the list.
    XSync(found->fpDisplay, False);
    watched.erase(found);
}

bool X11WindowLost(SDL_Window* apWindow)
{
    for (const Watched& watched : WatchedWindows())
        if (watched.fpSdl == apWindow)
            return watched.fLost;
    return false;
}

} // namespace compat::win32

namespace compat::testing {

void TranslateX11Point(HWND apWindow, unsigned long aOther)
{
    SDL_SysWMinfo info;
    if (!X11Info(compat::win32::SdlWindow(apWindow), info))
        return;
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(info.info.x11.display, aOther, info.info.x11.window, 0, 0, &x, &y, &child);
    XSync(info.info.x11.display, False);
}

} // namespace compat::testing
