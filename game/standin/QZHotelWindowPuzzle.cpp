// Stand-in, replaced by the puzzles issue: made and registered as the real one, with no behaviour.
#include "puzzles/hotelwindow/QZHotelWindowPuzzle.h"

#include "memory/LMemoryManager.h"
#include "util/QZCleaner.h"

QZHotelWindowPuzzle* QZHotelWindowPuzzle::Get()
{
    static QZHotelWindowPuzzle* sInstance = nullptr;
    if (sInstance == nullptr) {
        sInstance = LNEW QZHotelWindowPuzzle();
        if (sInstance != nullptr && QZCleaner::Get() != nullptr)
            QZCleaner::Get()->AddInstance(sInstance);
    }
    return sInstance;
}
