#include "win32/x11_window_loss.h"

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

int OnError(Display* apDisplay, XErrorEvent* apError)
{
    for (Watched& watched : WatchedWindows())
    {
        if (watched.fpDisplay != apDisplay || watched.fWindow != apError->resourceid)
            continue;
        // Once the window is gone every request on it fails, whatever the
        // error's kind; none of them is news.
        if (watched.fLost || apError->error_code == BadWindow || apError->error_code == BadDrawable)
        {
            watched.fLost = true;
            return 0;
        }
    }
    return sPrevious != nullptr ? sPrevious(apDisplay, apError) : 0;
}

} // namespace

namespace compat::win32 {

void WatchX11Window(SDL_Window* apWindow)
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (apWindow == nullptr || driver == nullptr || std::strcmp(driver, "x11") != 0)
        return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(apWindow, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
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
