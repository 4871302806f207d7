// Double of the stand-in QZRoomServicePuzzle: its Get notes "QZRoomServicePuzzle".
#include "Doubles.h"
#include "puzzles/roomservice/QZRoomServicePuzzle.h"

QZRoomServicePuzzle* QZRoomServicePuzzle::Get()
{
    return doubles::Single<QZRoomServicePuzzle>("QZRoomServicePuzzle");
}
