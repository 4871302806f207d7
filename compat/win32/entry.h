// The GUI program entry. A program defines WinMain and links the library
// compat_winmain, whose process entry calls WinMain with the program's
// instance, no previous instance, the command line after the program name and
// SW_SHOWNORMAL, and ends the process with WinMain's result.
#pragma once

#include "win32/types.h"

#include <string>

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);

namespace compat::win32 {

// The command line after the program name as 8-bit text. The host hands over
// separate arguments with their quotes already removed, so the arguments
// after the first are joined with single blanks; characters outside Latin-1
// become '?'.
std::string CommandLineAfterProgram(int aCount, const char* const* apArguments);

// The running program's instance handle: non-null, the same on every call.
HINSTANCE ProgramInstance();

} // namespace compat::win32
