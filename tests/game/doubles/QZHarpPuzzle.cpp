// Double of the stand-in QZHarpPuzzle: its Get notes "QZHarpPuzzle".
#include "Doubles.h"
#include "puzzles/harppuzzle/QZHarpPuzzle.h"

QZHarpPuzzle* QZHarpPuzzle::Get()
{
    return doubles::Single<QZHarpPuzzle>("QZHarpPuzzle");
}
