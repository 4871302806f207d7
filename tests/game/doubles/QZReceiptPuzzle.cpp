// Double of the stand-in QZReceiptPuzzle: its Get notes "QZReceiptPuzzle".
#include "Doubles.h"
#include "puzzles/receipt/QZReceiptPuzzle.h"

QZReceiptPuzzle* QZReceiptPuzzle::Get()
{
    return doubles::Single<QZReceiptPuzzle>("QZReceiptPuzzle");
}
