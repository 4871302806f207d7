// Stand-in, replaced by the puzzles issue: made and registered as the real one, with no behaviour.
#include "puzzles/vorstane/QZVorstanePuzzle.h"

#include "memory/LMemoryManager.h"
#include "util/QZCleaner.h"

QZVorstanePuzzle* QZVorstanePuzzle::Get()
{
    static QZVorstanePuzzle* sInstance = nullptr;
    if (sInstance == nullptr) {
        sInstance = LNEW QZVorstanePuzzle();
        if (sInstance != nullptr && QZCleaner::Get() != nullptr)
            QZCleaner::Get()->AddInstance(sInstance);
    }
    return sInstance;
}
