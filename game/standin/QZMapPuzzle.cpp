// Stand-in, replaced by the puzzles issue: made and registered as the real one, with no behaviour.
#include "puzzles/map_puzzle/QZMapPuzzle.h"

#include "memory/LMemoryManager.h"
#include "util/QZCleaner.h"

QZMapPuzzle* QZMapPuzzle::Get()
{
    static QZMapPuzzle* sInstance = nullptr;
    if (sInstance == nullptr) {
        sInstance = LNEW QZMapPuzzle();
        if (sInstance != nullptr && QZCleaner::Get() != nullptr)
            QZCleaner::Get()->AddInstance(sInstance);
    }
    return sInstance;
}
