// Double of the stand-in QZSurveillanceTapePuzzle: its Get notes "QZSurveillanceTapePuzzle".
#include "Doubles.h"
#include "puzzles/surveillancetape/QZSurveillanceTapePuzzle.h"

QZSurveillanceTapePuzzle* QZSurveillanceTapePuzzle::Get()
{
    return doubles::Single<QZSurveillanceTapePuzzle>("QZSurveillanceTapePuzzle");
}
