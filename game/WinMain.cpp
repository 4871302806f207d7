// The game program's entry.
#include "Entry.h"

int WinMain(HINSTANCE__* apInstance, HINSTANCE__*, char* apCommandLine, int aShowCommand)
{
    return GameMain(apInstance, apCommandLine, aShowCommand);
}
