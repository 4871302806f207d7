// Stand-in, replaced by the puzzles issue: made and registered as the real one, with no behaviour.
#include "puzzles/tolmebox/QZTolmeBoxPuzzle.h"

#include "memory/LMemoryManager.h"
#include "util/QZCleaner.h"

QZTolmeBoxPuzzle* QZTolmeBoxPuzzle::Get()
{
    static QZTolmeBoxPuzzle* sInstance = nullptr;
    if (sInstance == nullptr) {
        sInstance = LNEW QZTolmeBoxPuzzle();
        if (sInstance != nullptr && QZCleaner::Get() != nullptr)
            QZCleaner::Get()->AddInstance(sInstance);
    }
    return sInstance;
}
