// Double of the stand-in QZFloorSafePuzzle: its Get notes "QZFloorSafePuzzle".
#include "Doubles.h"
#include "puzzles/floorsafe/QZFloorSafePuzzle.h"

QZFloorSafePuzzle* QZFloorSafePuzzle::Get()
{
    return doubles::Single<QZFloorSafePuzzle>("QZFloorSafePuzzle");
}
