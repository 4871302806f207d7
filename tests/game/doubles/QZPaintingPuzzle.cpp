// Double of the stand-in QZPaintingPuzzle: its Get notes "QZPaintingPuzzle".
#include "Doubles.h"
#include "puzzles/painting/QZPaintingPuzzle.h"

QZPaintingPuzzle* QZPaintingPuzzle::Get()
{
    return doubles::Single<QZPaintingPuzzle>("QZPaintingPuzzle");
}
