// Double of the stand-in QZSelbreyPhotoPuzzle: its Get notes "QZSelbreyPhotoPuzzle".
#include "Doubles.h"
#include "puzzles/selbreyphotopuzzle/QZSelbreyPhotoPuzzle.h"

QZSelbreyPhotoPuzzle* QZSelbreyPhotoPuzzle::Get()
{
    return doubles::Single<QZSelbreyPhotoPuzzle>("QZSelbreyPhotoPuzzle");
}
