// Double of the stand-in QZHotelWindowPuzzle: its Get notes "QZHotelWindowPuzzle".
#include "Doubles.h"
#include "puzzles/hotelwindow/QZHotelWindowPuzzle.h"

QZHotelWindowPuzzle* QZHotelWindowPuzzle::Get()
{
    return doubles::Single<QZHotelWindowPuzzle>("QZHotelWindowPuzzle");
}
