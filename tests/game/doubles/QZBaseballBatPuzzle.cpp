// Double of the stand-in QZBaseballBatPuzzle: its Get notes "QZBaseballBatPuzzle".
#include "Doubles.h"
#include "puzzles/baseballbat/QZBaseballBatPuzzle.h"

QZBaseballBatPuzzle* QZBaseballBatPuzzle::Get()
{
    return doubles::Single<QZBaseballBatPuzzle>("QZBaseballBatPuzzle");
}
