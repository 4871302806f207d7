// Stand-in, replaced by the scene-manager issue: made and registered as the real one; never holds a scene.
#include "scene/QZSceneManager.h"

#include "memory/LMemoryManager.h"
#include "util/QZCleaner.h"

QZSceneManager* QZSceneManager::Get()
{
    static QZSceneManager* sInstance = nullptr;
    if (sInstance == nullptr) {
        sInstance = LNEW QZSceneManager();
        if (sInstance != nullptr && QZCleaner::Get() != nullptr)
            QZCleaner::Get()->AddInstance(sInstance);
    }
    return sInstance;
}

int QZSceneManager::LoadScene(const LString&, const LString&)
{
    return 0;
}

QZScene* QZSceneManager::GetCurrentScene()
{
    return nullptr;
}

void QZSceneManager::Update() {}

bool QZSceneManager::Render()
{
    return true;
}

int QZSceneManager::LoadScene(const LString&, bool, bool)
{
    return 0;
}
