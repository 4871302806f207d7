/*
 * Writes each message box to standard error, records it for the tests and shows it through SDL
 * only when a display is present. The environment is read again for each box.
 */
#include "win32/messagebox.h"

#include "win32/testing.h"
#include "win32/text.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A variable set to an empty text counts as not set.
bool IsSet(const char* apName)
{
    const char* value = std::getenv(apName);
    return value != nullptr && value[0] != 0;
}

bool HasDisplay()
{
    // The driver is asked first, since DISPLAY may be set while SDL draws offscreen.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        return false;
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

Uint32 BoxKind(UINT aType)
{
    // The mask keeps the icon bits alone: 0x30 gives a warning, while 0x40 or no icon gives
    // information.
    switch (aType & 0xF0u)
    {
    case MB_ICONERROR: return SDL_MESSAGEBOX_ERROR;
    case MB_ICONWARNING: return SDL_MESSAGEBOX_WARNING;
    default: return SDL_MESSAGEBOX_INFORMATION;
    }
}

// What was shown, as "caption: text", for the tests.
std::vector<std::string> sShown;

} // namespace

int MessageBoxA(HWND, LPCSTR apText, LPCSTR apCaption, UINT aType)
{
    std::string text = compat::AnsiToHost(apText);
    std::string caption = compat::AnsiToHost(apCaption);
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    // Flushed before the box, which blocks until the user closes it.
    std::fflush(stderr);
    sShown.push_back(caption + ": " + text);
    // SDL's simple box stands on its own; the owner is not passed on.
    if (HasDisplay())
        SDL_ShowSimpleMessageBox(BoxKind(aType), caption.c_str(), text.c_str(), nullptr);
    return IDOK;
}

namespace compat {
namespace testing {

// Swapping empties the record, so each box is handed out once.
std::vector<std::string> TakeMessageBoxes()
{
    std::vector<std::string> shown;
    shown.swap(sShown);
    return shown;
}

} // namespace testing
} // namespace compat
