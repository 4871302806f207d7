// Stand-in, replaced by the puzzles issue: made and registered as the real one, with no behaviour.
#include "puzzles/pc_desktop/QZPCDesktopPuzzle.h"

#include "memory/LMemoryManager.h"
#include "util/QZCleaner.h"

QZPCDesktopPuzzle* QZPCDesktopPuzzle::Get()
{
    static QZPCDesktopPuzzle* sInstance = nullptr;
    if (sInstance == nullptr) {
        sInstance = LNEW QZPCDesktopPuzzle();
        if (sInstance != nullptr && QZCleaner::Get() != nullptr)
            QZCleaner::Get()->AddInstance(sInstance);
    }
    return sInstance;
}
