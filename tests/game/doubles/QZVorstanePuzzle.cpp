// Double of the stand-in QZVorstanePuzzle: its Get notes "QZVorstanePuzzle".
#include "Doubles.h"
#include "puzzles/vorstane/QZVorstanePuzzle.h"

QZVorstanePuzzle* QZVorstanePuzzle::Get()
{
    return doubles::Single<QZVorstanePuzzle>("QZVorstanePuzzle");
}
