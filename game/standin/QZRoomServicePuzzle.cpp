// Stand-in, replaced by the puzzles issue: made and registered as the real one, with no behaviour.
#include "puzzles/roomservice/QZRoomServicePuzzle.h"

#include "memory/LMemoryManager.h"
#include "util/QZCleaner.h"

QZRoomServicePuzzle* QZRoomServicePuzzle::Get()
{
    static QZRoomServicePuzzle* sInstance = nullptr;
    if (sInstance == nullptr) {
        sInstance = LNEW QZRoomServicePuzzle();
        if (sInstance != nullptr && QZCleaner::Get() != nullptr)
            QZCleaner::Get()->AddInstance(sInstance);
    }
    return sInstance;
}
