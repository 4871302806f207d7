/*
 * Supplies WinMain's command line and instance handle, which the host does not provide in that
 * form.
 */
#include "win32/entry.h"

#include "win32/text.h"

namespace compat::win32 {

std::string CommandLineAfterProgram(int aCount, const char* const* apArguments)
{
    std::string line;
    // Index 0 is the program's name: "game", "-w", "a b" gives "-w a b".
    for (int i = 1; i < aCount; ++i)
    {
        if (i > 1)
            line += ' ';
        line += apArguments[i];
    }
    return HostToAnsi(line);
}

HINSTANCE ProgramInstance()
{
    static char sInstance;
    return reinterpret_cast<HINSTANCE>(&sInstance);
}

} // namespace compat::win32
