// Stand-in, replaced by the puzzles issue: made and registered as the real one, with no behaviour.
#include "puzzles/slidebox/QZSlideBoxPuzzle.h"

#include "memory/LMemoryManager.h"
#include "util/QZCleaner.h"

QZSlideBoxPuzzle* QZSlideBoxPuzzle::Get()
{
    static QZSlideBoxPuzzle* sInstance = nullptr;
    if (sInstance == nullptr) {
        sInstance = LNEW QZSlideBoxPuzzle();
        if (sInstance != nullptr && QZCleaner::Get() != nullptr)
            QZCleaner::Get()->AddInstance(sInstance);
    }
    return sInstance;
}
