// Stand-in, replaced by the puzzles issue: made and registered as the real one, with no behaviour.
#include "puzzles/selbreyphotopuzzle/QZSelbreyPhotoPuzzle.h"

#include "memory/LMemoryManager.h"
#include "util/QZCleaner.h"

QZSelbreyPhotoPuzzle* QZSelbreyPhotoPuzzle::Get()
{
    static QZSelbreyPhotoPuzzle* sInstance = nullptr;
    if (sInstance == nullptr) {
        sInstance = LNEW QZSelbreyPhotoPuzzle();
        if (sInstance != nullptr && QZCleaner::Get() != nullptr)
            QZCleaner::Get()->AddInstance(sInstance);
    }
    return sInstance;
}
