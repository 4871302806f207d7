// Double of the stand-in QZMapPuzzle: its Get notes "QZMapPuzzle".
#include "Doubles.h"
#include "puzzles/map_puzzle/QZMapPuzzle.h"

QZMapPuzzle* QZMapPuzzle::Get()
{
    return doubles::Single<QZMapPuzzle>("QZMapPuzzle");
}
