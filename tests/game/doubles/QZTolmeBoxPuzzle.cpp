// Double of the stand-in QZTolmeBoxPuzzle: its Get notes "QZTolmeBoxPuzzle".
#include "Doubles.h"
#include "puzzles/tolmebox/QZTolmeBoxPuzzle.h"

QZTolmeBoxPuzzle* QZTolmeBoxPuzzle::Get()
{
    return doubles::Single<QZTolmeBoxPuzzle>("QZTolmeBoxPuzzle");
}
