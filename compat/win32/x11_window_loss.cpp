#include "win32/x11_window_loss.h"

#include "win32/sdl_window.h"
#include "win32/testing.h"

#include <SDL_syswm.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Watched
{
    SDL_Window* fpSdl;
    Display* fpDisplay;
    Window fWindow;
    // The first error code of the display's GLX extension; -1 without it.
    int fGlxErrorBase;
    bool fLost;
};

std::vector<Watched>& WatchedWindows()
{
    static std::vector<Watched> sWatched;
    return sWatched;
}

XErrorHandler sPrevious = nullptr;

// Set by compat::testing::RecordX11LossErrors.
std::vector<std::string>* sLossErrors = nullptr;

// Takes an error as a sign of a lost window; a test may ask for a note of it.
int TakeError(const XErrorEvent* apError)
{
    if (sLossErrors != nullptr)
        sLossErrors->push_back(std::to_string(apError->request_code) + "." + std::to_string(apError->minor_code));
    return 0;
}

// The GLX extension's errors about drawables, counted from the extension's
// first error code (as the GLX protocol numbers them; its header is not
// included, since its Xmd types clash with the Win32 ones).
constexpr int kGlxBadDrawable = 2;
constexpr int kGlxBadCurrentWindow = 5;
constexpr int kGlxBadCurrentDrawable = 11;
constexpr int kGlxBadWindow = 12;

// An error that says a window or drawable does not exist: the core ones, and
// the GLX extension's, which GL's presents on the window meet (its library
// may also make one up itself, naming the window, when it cannot find the
// window's screen any more).
bool IsMissingWindow(const XErrorEvent* apError, int aGlxErrorBase)
{
    const int code = apError->error_code;
    if (code == BadWindow || code == BadDrawable)
        return true;
    if (aGlxErrorBase < 0)
        return false;
    const int glx = code - aGlxErrorBase;
    return glx == kGlxBadDrawable || glx == kGlxBadWindow || glx == kGlxBadCurrentDrawable
        || glx == kGlxBadCurrentWindow;
}

int OnError(Display* apDisplay, XErrorEvent* apError)
{
    bool lostHere = false;
    bool missing = false;
    for (Watched& watched : WatchedWindows())
    {
        if (watched.fpDisplay != apDisplay)
            continue;
        lostHere = lostHere || watched.fLost;
        missing = missing || IsMissingWindow(apError, watched.fGlxErrorBase);
        if (watched.fWindow != apError->resourceid)
            continue;
        // Once the window is gone every request on it fails, whatever the
        // error's kind; none of them is news.
        if (watched.fLost || IsMissingWindow(apError, watched.fGlxErrorBase))
        {
            watched.fLost = true;
            return TakeError(apError);
        }
    }
    // After a window is lost, SDL's event handling goes on with what its
    // failed queries about it left behind (a window attribute query that
    // failed leaves the root and parent ids unset), so requests that name
    // some other, missing window follow. They are echoes of the same loss,
    // as are GLX's errors about the lost drawable that name no window.
    if (lostHere && missing)
        return TakeError(apError);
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
    int opcode = 0, firstEvent = 0, firstError = -1;
    if (XQueryExtension(info.info.x11.display, "GLX", &opcode, &firstEvent, &firstError) == False)
        firstError = -1;
    WatchedWindows().push_back(Watched{apWindow, info.info.x11.display, info.info.x11.window, firstError, false});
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

bool CheckX11Window(SDL_Window* apWindow)
{
    for (const Watched& watched : WatchedWindows())
    {
        if (watched.fpSdl != apWindow)
            continue;
        if (watched.fLost)
            return false;
        // On a window that no longer exists the query fails with BadDrawable,
        // which the handler takes as the window's loss before the answer
        // returns. The handler only sets the flag: the list stays as it is.
        Window root = 0;
        int x = 0, y = 0;
        unsigned int width = 0, height = 0, border = 0, depth = 0;
        XGetGeometry(watched.fpDisplay, watched.fWindow, &root, &x, &y, &width, &height, &border, &depth);
        return !watched.fLost;
    }
    return true;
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

void SwapX11Window(HWND apWindow)
{
    SDL_SysWMinfo info;
    SDL_Window* window = compat::win32::SdlWindow(apWindow);
    if (!X11Info(window, info))
        return;
    SDL_GL_SwapWindow(window);
    XSync(info.info.x11.display, False);
}

void RecordX11LossErrors(std::vector<std::string>* apRecord)
{
    sLossErrors = apRecord;
}

} // namespace compat::testing
