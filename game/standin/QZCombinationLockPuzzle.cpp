// Stand-in, replaced by the puzzles issue: made and registered as the real one, with no behaviour.
#include "puzzles/combination/QZCombinationLockPuzzle.h"

#include "memory/LMemoryManager.h"
#include "util/QZCleaner.h"

QZCombinationLockPuzzle* QZCombinationLockPuzzle::Get()
{
    static QZCombinationLockPuzzle* sInstance = nullptr;
    if (sInstance == nullptr) {
        sInstance = LNEW QZCombinationLockPuzzle();
        if (sInstance != nullptr && QZCleaner::Get() != nullptr)
            QZCleaner::Get()->AddInstance(sInstance);
    }
    return sInstance;
}
