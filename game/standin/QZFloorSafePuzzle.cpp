// Stand-in, replaced by the puzzles issue: made and registered as the real one, with no behaviour.
#include "puzzles/floorsafe/QZFloorSafePuzzle.h"

#include "memory/LMemoryManager.h"
#include "util/QZCleaner.h"

QZFloorSafePuzzle* QZFloorSafePuzzle::Get()
{
    static QZFloorSafePuzzle* sInstance = nullptr;
    if (sInstance == nullptr) {
        sInstance = LNEW QZFloorSafePuzzle();
        if (sInstance != nullptr && QZCleaner::Get() != nullptr)
            QZCleaner::Get()->AddInstance(sInstance);
    }
    return sInstance;
}
