// Stand-in, replaced by the puzzles issue: made and registered as the real one, with no behaviour.
#include "puzzles/painting/QZPaintingPuzzle.h"

#include "memory/LMemoryManager.h"
#include "util/QZCleaner.h"

QZPaintingPuzzle* QZPaintingPuzzle::Get()
{
    static QZPaintingPuzzle* sInstance = nullptr;
    if (sInstance == nullptr) {
        sInstance = LNEW QZPaintingPuzzle();
        if (sInstance != nullptr && QZCleaner::Get() != nullptr)
            QZCleaner::Get()->AddInstance(sInstance);
    }
    return sInstance;
}
