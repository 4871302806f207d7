// Link-time double of the scene manager for the scene tests until the real
// one is built: LoadScene notes "QZSceneManager::LoadScene(<id>,<0|1>,<0|1>)"
// in doubles::Calls() and pushes the screen a test set with
// SceneManagerScreen() (without calls, as the real one pushes a scene that
// is not entered). No scene is ever current.
#include "Doubles.h"
#include "QZScreenManager.h"
#include "SceneManagerDouble.h"
#include "TestText.h"
#include "scene/QZSceneManager.h"

QZScreen*& SceneManagerScreen()
{
    static QZScreen* sScreen = nullptr;
    return sScreen;
}

QZSceneManager* QZSceneManager::Get()
{
    static QZSceneManager sInstance;
    return &sInstance;
}

int QZSceneManager::LoadScene(const LString&, const LString&)
{
    return 0;
}

int QZSceneManager::LoadScene(const LString& aSceneId, bool aReplaceTop, bool aSkipPlacard)
{
    doubles::Calls().push_back("QZSceneManager::LoadScene(" + Narrow(aSceneId) + "," +
                               std::to_string(aReplaceTop) + "," + std::to_string(aSkipPlacard) + ")");
    if (SceneManagerScreen() == nullptr)
        return 0;
    QZScreenManager::Get()->PushScreen(SceneManagerScreen());
    return 1;
}

void QZSceneManager::SetPlayerPosition(const LVector2&) {}

void QZSceneManager::SetPlayerDirection(const LVector2&) {}

QZScene* QZSceneManager::GetCurrentScene()
{
    return nullptr;
}

void QZSceneManager::Update() {}

bool QZSceneManager::Render()
{
    return true;
}
