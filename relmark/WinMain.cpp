// Entry of the attribute utility: the whole command line after the program
// name is the path of the file whose read-only attribute is cleared. The
// outcome of that step never changes the exit code.
#include "Relmark.h"

#include "win32/entry.h"

int WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow)
{
    RegisterMainClass(hInstance);
    ClearReadOnly(lpCmdLine);
    if (!CreateMainWindow(hInstance, nCmdShow))
        return 0;
    return RunMessageLoop();
}
