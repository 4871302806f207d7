// The platform's message box. Runs headless as well as on a desktop: the
// caption and text always go to standard error as "caption: text", and a
// box is shown (and waited for) only when a display is there to show it on.
#pragma once

#include "win32/types.h"

constexpr UINT MB_OK = 0x00000000u;
constexpr UINT MB_ICONERROR = 0x00000010u;
constexpr UINT MB_ICONWARNING = 0x00000030u;
constexpr UINT MB_ICONINFORMATION = 0x00000040u;

constexpr int IDOK = 1;

// Texts are 8-bit (Latin-1). Only the OK button is offered; answers IDOK.
// There is no display when SDL_VIDEODRIVER names a driver without one
// ("offscreen", "dummy") or when neither DISPLAY nor WAYLAND_DISPLAY is set.
int MessageBoxA(HWND apOwner, LPCSTR apText, LPCSTR apCaption, UINT aType);
