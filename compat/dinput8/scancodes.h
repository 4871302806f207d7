// Inside the DirectInput stand-in: the host's keys as DirectInput scan codes.
#pragma once

#include "win32/basetypes.h"

#include <SDL.h>

namespace compat::dinput8 {

// The DirectInput scan code of an SDL scan code; 0 for a key DirectInput
// has no code for.
BYTE ScanCodeFromSdl(SDL_Scancode aScanCode);

} // namespace compat::dinput8
