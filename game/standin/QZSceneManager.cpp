// Stand-in, replaced by the scene-manager issue: made and registered as the real one; never holds a scene.
#include "scene/QZSceneManager.h"

#include "memory/LMemoryManager.h"
#include "util/QZCleaner.h"

// A failed creation leaves the pointer null, so the next call tries again. Registration with the
// cleaner happens only in the call that makes the instance.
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

QZSceneManager::QZSceneManager() : fpPlayerPosition(nullptr), fpPlayerDirection(nullptr), fpCurrentScene(nullptr) {}

QZSceneManager::~QZSceneManager() {}

LString QZSceneManager::ToString() const
{
    return FormatDump("QZSceneManager", this);
}

int QZSceneManager::UnloadScene()
{
    return 1;
}

// Reports 0 where UnloadScene, Update and Render report 1: no scene results from the call, in line
// with the null from GetCurrentScene.
int QZSceneManager::LoadScene(const LString&, const LString&)
{
    return 0;
}

// Null at all times, even after a LoadScene call, so callers must test the result before using it.
QZScene* QZSceneManager::GetCurrentScene()
{
    return nullptr;
}

int QZSceneManager::Update()
{
    return 1;
}

int QZSceneManager::Render()
{
    return 1;
}

int QZSceneManager::LoadScene(const LString&, bool, bool)
{
    return 0;
}

void QZSceneManager::SetPlayerPosition(const LVector2&) {}

void QZSceneManager::SetPlayerDirection(const LVector2&) {}
