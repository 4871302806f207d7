// Double of the stand-in QZCrossWordPuzzle: its Get notes "QZCrossWordPuzzle".
#include "Doubles.h"
#include "puzzles/crossword/QZCrossWordPuzzle.h"

QZCrossWordPuzzle* QZCrossWordPuzzle::Get()
{
    return doubles::Single<QZCrossWordPuzzle>("QZCrossWordPuzzle");
}
