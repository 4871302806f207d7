// Stand-in, replaced by the puzzles issue: made and registered as the real one, with no behaviour.
#include "puzzles/pobox/QZPOBoxPuzzle.h"

#include "memory/LMemoryManager.h"
#include "util/QZCleaner.h"

QZPOBoxPuzzle* QZPOBoxPuzzle::Get()
{
    static QZPOBoxPuzzle* sInstance = nullptr;
    if (sInstance == nullptr) {
        sInstance = LNEW QZPOBoxPuzzle();
        if (sInstance != nullptr && QZCleaner::Get() != nullptr)
            QZCleaner::Get()->AddInstance(sInstance);
    }
    return sInstance;
}
