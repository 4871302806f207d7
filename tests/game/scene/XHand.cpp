/*
 * Moves and clicks the X server's pointer through the XTest extension, over a display connection
 * separate from SDL's. Open comes first, then Enter to focus the window and place the pointer;
 * Move and Left act from wherever it then is. Each ends in XSync, so the server has processed the
 * events on return.
 */
#include "XHand.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>

XHand::~XHand()
{
    if (fpDisplay != nullptr)
        XCloseDisplay(static_cast<Display*>(fpDisplay));
}

bool XHand::Open()
{
    const char* name = std::getenv("DISPLAY");
    Display* display = XOpenDisplay(name);
    if (display == nullptr)
        return false;
    // Stored before the extension query, so the destructor closes it even if that fails.
    fpDisplay = display;
    int event = 0, error = 0, major = 0, minor = 0;
    return XTestQueryExtension(display, &event, &error, &major, &minor) != 0;
}

bool XHand::Enter(SDL_Window* apWindow, int aX, int aY)
{
    auto* display = static_cast<Display*>(fpDisplay);
    SDL_SysWMinfo info;
    // SDL reads this version before filling info, so it must be set first.
    SDL_VERSION(&info.version);
    if (display == nullptr || apWindow == nullptr || !SDL_GetWindowWMInfo(apWindow, &info) ||
        info.subsystem != SDL_SYSWM_X11)
        return false;
    const Window window = info.info.x11.window;
    XRaiseWindow(display, window);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    int x = 0, y = 0;
    Window child = 0;
    // aX and aY count from the window's corner; the fake motion needs root coordinates.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), aX, aY, &x, &y, &child);
    XTestFakeMotionEvent(display, -1, x, y, 0);
    XSync(display, False);
    return true;
}

void XHand::Move(int aDx, int aDy)
{
    auto* display = static_cast<Display*>(fpDisplay);
    if (display == nullptr)
        return;
    XTestFakeRelativeMotionEvent(display, aDx, aDy, 0);
    XSync(display, False);
}

void XHand::Left(bool aDown)
{
    auto* display = static_cast<Display*>(fpDisplay);
    if (display == nullptr)
        return;
    XTestFakeButtonEvent(display, 1, aDown ? True : False, 0);
    XSync(display, False);
}
