// Double of the stand-in QZSlideBoxPuzzle: its Get notes "QZSlideBoxPuzzle".
#include "Doubles.h"
#include "puzzles/slidebox/QZSlideBoxPuzzle.h"

QZSlideBoxPuzzle* QZSlideBoxPuzzle::Get()
{
    return doubles::Single<QZSlideBoxPuzzle>("QZSlideBoxPuzzle");
}
