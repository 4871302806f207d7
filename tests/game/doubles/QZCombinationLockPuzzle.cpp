// Double of the stand-in QZCombinationLockPuzzle: its Get notes "QZCombinationLockPuzzle".
#include "Doubles.h"
#include "puzzles/combination/QZCombinationLockPuzzle.h"

QZCombinationLockPuzzle* QZCombinationLockPuzzle::Get()
{
    return doubles::Single<QZCombinationLockPuzzle>("QZCombinationLockPuzzle");
}
