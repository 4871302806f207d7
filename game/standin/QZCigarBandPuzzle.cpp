// Stand-in, replaced by the puzzles issue: made and registered as the real one, with no behaviour.
#include "puzzles/cigarband/QZCigarBandPuzzle.h"

#include "memory/LMemoryManager.h"
#include "util/QZCleaner.h"

QZCigarBandPuzzle* QZCigarBandPuzzle::Get()
{
    static QZCigarBandPuzzle* sInstance = nullptr;
    if (sInstance == nullptr) {
        sInstance = LNEW QZCigarBandPuzzle();
        if (sInstance != nullptr && QZCleaner::Get() != nullptr)
            QZCleaner::Get()->AddInstance(sInstance);
    }
    return sInstance;
}
