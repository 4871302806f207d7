// Double of the stand-in QZPCDesktopPuzzle: its Get notes "QZPCDesktopPuzzle".
#include "Doubles.h"
#include "puzzles/pc_desktop/QZPCDesktopPuzzle.h"

QZPCDesktopPuzzle* QZPCDesktopPuzzle::Get()
{
    return doubles::Single<QZPCDesktopPuzzle>("QZPCDesktopPuzzle");
}
