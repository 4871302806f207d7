// Stand-in, replaced by the puzzles issue: made and registered as the real one, with no behaviour.
#include "puzzles/baseballbat/QZBaseballBatPuzzle.h"

#include "memory/LMemoryManager.h"
#include "util/QZCleaner.h"

QZBaseballBatPuzzle* QZBaseballBatPuzzle::Get()
{
    static QZBaseballBatPuzzle* sInstance = nullptr;
    if (sInstance == nullptr) {
        sInstance = LNEW QZBaseballBatPuzzle();
        if (sInstance != nullptr && QZCleaner::Get() != nullptr)
            QZCleaner::Get()->AddInstance(sInstance);
    }
    return sInstance;
}
