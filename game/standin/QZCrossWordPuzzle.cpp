// Stand-in, replaced by the puzzles issue: made and registered as the real one, with no behaviour.
#include "puzzles/crossword/QZCrossWordPuzzle.h"

#include "memory/LMemoryManager.h"
#include "util/QZCleaner.h"

QZCrossWordPuzzle* QZCrossWordPuzzle::Get()
{
    static QZCrossWordPuzzle* sInstance = nullptr;
    if (sInstance == nullptr) {
        sInstance = LNEW QZCrossWordPuzzle();
        if (sInstance != nullptr && QZCleaner::Get() != nullptr)
            QZCleaner::Get()->AddInstance(sInstance);
    }
    return sInstance;
}
