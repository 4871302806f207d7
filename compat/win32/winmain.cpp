// The process entry of GUI programs, in the library compat_winmain only: a
// program that links it defines WinMain instead of main.
#include "win32/entry.h"
#include "win32/window.h"

#include <string>

int main(int argc, char** argv)
{
    std::string line = compat::win32::CommandLineAfterProgram(argc, argv);
    return WinMain(compat::win32::ProgramInstance(), nullptr, line.data(), SW_SHOWNORMAL);
}
