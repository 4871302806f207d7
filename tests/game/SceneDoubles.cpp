// Recording doubles of the scene for the shell's tests: the scene manager
// holds no scene unless a test asks for one, and the operations the shell
// calls note themselves. Tests put their own screens on the stack where a
// scene would be.
#include "Doubles.h"

#include "TestText.h"

#include <cstdio>

#include "scene/QZCharacter.h"
#include "scene/QZCloseUp.h"
#include "scene/QZNavigation.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "scene/QZVoiceLine.h"
#include "LVector2.h"
#include "QZScreenManager.h"
#include "TestEnd.h"

using doubles::Single;

namespace doubles {

bool& HasScene()
{
    static bool sHasScene = false;
    return sHasScene;
}

namespace {
bool sSceneInput = true;
} // namespace

void SetSceneLoaded(bool aLoaded)
{
    HasScene() = aLoaded;
    sSceneInput = true;
}

bool SceneInputEnabled()
{
    return sSceneInput;
}

} // namespace doubles

void QZScene::SetInputEnabled(bool aEnabled)
{
    doubles::sSceneInput = aEnabled;
    doubles::Calls().push_back("QZScene::SetInputEnabled(" + std::to_string(aEnabled) + ")");
}

namespace {

// The double's one manager once made, reached without noting a first use.
QZSceneManager* sManagerMade = nullptr;

} // namespace

QZSceneManager* QZSceneManager::Get()
{
    static QZSceneManager sManager;
    doubles::NoteFirstGet("QZSceneManager");
    return &sManager;
}

QZSceneManager::QZSceneManager() : fpPlayerPosition(nullptr), fpPlayerDirection(nullptr), fpCurrentScene(nullptr)
{
    sManagerMade = this;
}

QZSceneManager::~QZSceneManager() {}

LString QZSceneManager::ToString() const
{
    return FormatDump("QZSceneManager", this);
}

int QZSceneManager::UnloadScene()
{
    fpCurrentScene = nullptr;
    return 1;
}

int QZSceneManager::LoadScene(const LString&, const LString&)
{
    return 0;
}

namespace {

std::string Number(float aValue)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", aValue);
    return text;
}

} // namespace

namespace doubles {

std::string& LoadableScene()
{
    static std::string sScene;
    return sScene;
}

int& StackAtLoad()
{
    static int sCount = -1;
    return sCount;
}

} // namespace doubles

int QZSceneManager::LoadScene(const LString& aSceneId, bool aReplaceTop, bool aSkipPlacard)
{
    QZScreenManager* screens = QZScreenManager::Get();
    doubles::Calls().push_back("QZSceneManager::LoadScene(" + Narrow(aSceneId) + "," + std::to_string(aReplaceTop) + ","
                               + std::to_string(aSkipPlacard) + ")");
    doubles::StackAtLoad() = screens != nullptr ? screens->GetCount() : -1;
    if (doubles::HasScene())
        return 1;
    if (Narrow(aSceneId) != doubles::LoadableScene())
        return 0;
    static QZScene sScene;
    fpCurrentScene = &sScene;
    return 1;
}

void QZSceneManager::ShowAfterFailedLoad()
{
    doubles::Calls().push_back("QZSceneManager::ShowAfterFailedLoad");
}

void QZSceneManager::SetPlayerPosition(const LVector2& aPosition)
{
    doubles::Calls().push_back("QZSceneManager::SetPlayerPosition " + Number(aPosition.x) + " " + Number(aPosition.y));
}

void QZSceneManager::SetPlayerDirection(const LVector2& aDirection)
{
    doubles::Calls().push_back("QZSceneManager::SetPlayerDirection " + Number(aDirection.x) + " "
                               + Number(aDirection.y));
}

int QZScene::SetViewpoint(const LString& aViewpointId)
{
    doubles::Calls().push_back("QZScene::SetViewpoint(" + Narrow(aViewpointId) + ")");
    return 1;
}

namespace {

// Between the tests of one program the scene manager double starts as in a
// new process: no scene current, none loadable.
void ResetSceneDoubles()
{
    doubles::SetSceneLoaded(false);
    doubles::LoadableScene().clear();
    doubles::StackAtLoad() = -1;
    if (sManagerMade != nullptr)
        sManagerMade->UnloadScene();
}

const bool kResetAdded = testsupport::AddTestEndStep(&ResetSceneDoubles);

} // namespace

QZScene* QZSceneManager::GetCurrentScene()
{
    static QZScene sScene;
    return doubles::HasScene() ? &sScene : fpCurrentScene;
}

void QZScene::GoToViewpoint(const LString& aViewpointId)
{
    doubles::Calls().push_back("QZScene::GoToViewpoint(" + Narrow(aViewpointId) + ")");
}

void QZScene::StopAudio()
{
    doubles::Calls().push_back("QZScene::StopAudio");
}

void QZScene::StartAudio()
{
    doubles::Calls().push_back("QZScene::StartAudio");
}

void QZScene::SetHotspotsEnabled(bool aEnabled)
{
    doubles::Calls().push_back("QZScene::SetHotspotsEnabled(" + std::to_string(aEnabled) + ")");
}

void QZScene::SetKeepAudio(bool aKeep)
{
    doubles::Calls().push_back("QZScene::SetKeepAudio(" + std::to_string(aKeep) + ")");
}

int QZSceneManager::Update()
{
    doubles::Calls().push_back("QZSceneManager::Update");
    return 1;
}

int QZSceneManager::Render()
{
    doubles::Calls().push_back("QZSceneManager::Render");
    return 1;
}

// The rest of the scene does nothing in the shell's tests.
QZScene::QZScene()
    : fpDepthMesh(nullptr), fpDescription(nullptr), fpCamera(nullptr), fpHotspots(nullptr), fpEvidence(nullptr),
      fpCloseUps(nullptr), fpCloseUpFile(nullptr), fpHotspotFile(nullptr), fpCurrentCloseUp(nullptr),
      fpCharacters(nullptr), fpDisplayMembers(nullptr), fKeepAudio(false), fpPlayer(nullptr), fInterviewPose(false)
{
}
QZScene::~QZScene() {}
LString QZScene::ToString() const
{
    return FormatDump("QZScene", this);
}
void QZScene::Deactivate() {}
void QZScene::Exit() {}
void QZScene::Enter() {}
void QZScene::OnDoubleClick(int) {}
void QZScene::OnButtonDown(int) {}
void QZScene::OnMouseMove(const LVector2&) {}
void QZScene::OnButtonUp(int) {}
void QZScene::OnWheel(float) {}
void QZScene::OnWalkDone(const LString&) {}
void QZScene::OnWalkNear(const LString&) {}
void QZScene::AtBlack(int) {}
void QZScene::AfterBlack(int) {}
void QZScene::OnPDAEvent(int) {}
void QZScene::OnInterviewEvent(int) {}
int QZScene::SetCut(const LString& aCutId)
{
    doubles::Calls().push_back("QZScene::SetCut(" + Narrow(aCutId) + ")");
    return 1;
}
void QZScene::EndInterview()
{
    doubles::Calls().push_back("QZScene::EndInterview");
}

// The interviews reach the characters; the shell's tests make none.
QZCharacter::~QZCharacter() {}
LString QZCharacter::ToString() const
{
    return FormatDump("QZCharacter", this);
}
bool QZCharacter::Render()
{
    return true;
}
bool QZCharacter::Create(const LPropertyList&, const LString*)
{
    return false;
}
bool QZCharacter::Update()
{
    return true;
}
void QZCharacter::PlayAction(int, QZHotspot*) {}
void QZCharacter::SetAmbientPaused(bool) {}
bool QZCharacter::SetInterviewPose(bool, QZHotspot*)
{
    return false;
}
void QZCharacter::SetPocketAnimation(const LString&, int) {}


// The PDA and its map tags reach these; the shell's tests never make a
// close-up or the navigation, so only their class records are needed.
void QZCloseUp::SetHotspotsEnabled(bool) {}
void QZCloseUp::Close() {}
QZCloseUp::~QZCloseUp() {}
void QZCloseUp::Deactivate() {}
void QZCloseUp::Exit() {}
void QZCloseUp::Enter() {}
void QZCloseUp::OnStateUpdated(LIState*) {}
void QZCloseUp::OnButtonEvent(const LString&, int) {}
void QZCloseUp::OnSoundDone(const LString&) {}
void QZCloseUp::OnFrame() {}
void QZCloseUp::AtBlack(int) {}
LString QZCloseUp::ToString() const
{
    return FormatDump("QZCloseUp", this);
}

QZNavigation* QZNavigation::sInstance = nullptr;
QZNavigation::~QZNavigation() {}
void QZNavigation::OnNavigationStopped() {}
void QZNavigation::OnFrame() {}

// The puzzles' voice lines: no subtitle in the shell's tests.
bool QZVoiceLine::ShowSubtitle(const LString&)
{
    return false;
}

bool QZVoiceLine::ShowSubtitle(const LString&, const LString&, bool)
{
    return false;
}

void QZVoiceLine::HideSubtitle(bool) {}
