// Double of the stand-in QZCigarBandPuzzle: its Get notes "QZCigarBandPuzzle".
#include "Doubles.h"
#include "puzzles/cigarband/QZCigarBandPuzzle.h"

QZCigarBandPuzzle* QZCigarBandPuzzle::Get()
{
    return doubles::Single<QZCigarBandPuzzle>("QZCigarBandPuzzle");
}
