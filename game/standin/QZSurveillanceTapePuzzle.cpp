// Stand-in, replaced by the puzzles issue: made and registered as the real one, with no behaviour.
#include "puzzles/surveillancetape/QZSurveillanceTapePuzzle.h"

#include "memory/LMemoryManager.h"
#include "util/QZCleaner.h"

QZSurveillanceTapePuzzle* QZSurveillanceTapePuzzle::Get()
{
    static QZSurveillanceTapePuzzle* sInstance = nullptr;
    if (sInstance == nullptr) {
        sInstance = LNEW QZSurveillanceTapePuzzle();
        if (sInstance != nullptr && QZCleaner::Get() != nullptr)
            QZCleaner::Get()->AddInstance(sInstance);
    }
    return sInstance;
}
