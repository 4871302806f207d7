// Stand-in, replaced by the cut-scene issue: made and registered as the real one, with no behaviour.
#include "ui/QZCutScenePlayer.h"

#include "memory/LMemoryManager.h"
#include "util/QZCleaner.h"

QZCutScenePlayer* QZCutScenePlayer::Get()
{
    static QZCutScenePlayer* sInstance = nullptr;
    if (sInstance == nullptr) {
        sInstance = LNEW QZCutScenePlayer();
        if (sInstance != nullptr && QZCleaner::Get() != nullptr)
            QZCleaner::Get()->AddInstance(sInstance);
    }
    return sInstance;
}
