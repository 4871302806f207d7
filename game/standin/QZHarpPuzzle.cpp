// Stand-in, replaced by the puzzles issue: made and registered as the real one, with no behaviour.
#include "puzzles/harppuzzle/QZHarpPuzzle.h"

#include "memory/LMemoryManager.h"
#include "util/QZCleaner.h"

QZHarpPuzzle* QZHarpPuzzle::Get()
{
    static QZHarpPuzzle* sInstance = nullptr;
    if (sInstance == nullptr) {
        sInstance = LNEW QZHarpPuzzle();
        if (sInstance != nullptr && QZCleaner::Get() != nullptr)
            QZCleaner::Get()->AddInstance(sInstance);
    }
    return sInstance;
}
