// Double of the stand-in QZPOBoxPuzzle: its Get notes "QZPOBoxPuzzle".
#include "Doubles.h"
#include "puzzles/pobox/QZPOBoxPuzzle.h"

QZPOBoxPuzzle* QZPOBoxPuzzle::Get()
{
    return doubles::Single<QZPOBoxPuzzle>("QZPOBoxPuzzle");
}
