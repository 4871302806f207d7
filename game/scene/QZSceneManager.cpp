#include "scene/QZSceneManager.h"

#include "LVector2.h"
#include "LVector3.h"
#include "QZScreen.h"
#include "QZScreenManager.h"
#include "container/LVector.h"
#include "container/LVectorString.h"
#include "event/LEventManager.h"
#include "interview/QZInterviewManager.h"
#include "memory/LMemoryManager.h"
#include "pda/QZPDA.h"
#include "menu/QZMainMenu.h"
#include "scene/QZCharacter.h"
#include "scene/QZCloseUp.h"
#include "scene/QZPlacard.h"
#include "scene/QZScene.h"
#include "stdlib/LLog.h"
#include "util/QZCleaner.h"

namespace {

QZSceneManager* sInstance = nullptr;

// A scene id names a folder under "//scenes/"; one that is empty or climbs
// out with a ".." piece (ids also come from save files) names no scene.
bool IsSceneIdUsable(const LString& aId)
{
    if (aId.GetLength() == 0)
        return false;
    LString path(aId);
    path.Replace(u"\\", u"/", true);
    LVectorString pieces;
    path.Split(LString(u"/"), pieces);
    for (int i = 0; i < pieces.GetCount(); ++i) {
        LString piece;
        if (pieces.GetAt(i, piece) && piece.Equals(u"..", false))
            return false;
    }
    return true;
}

// Before a scene is deleted: every interview lets go of it (a talk in it
// ends, and nothing goes on playing on its characters), and the cached
// interviews, made for its viewpoint, go.
void ReleaseInterviews(QZScene* apScene)
{
    if (QZInterviewManager* interviews = QZInterviewManager::GetExisting()) {
        interviews->LetGoOfScene(apScene);
        interviews->ClearCache();
    }
}

} // namespace

QZSceneManager* QZSceneManager::Get()
{
    if (sInstance == nullptr) {
        sInstance = LNEW QZSceneManager();
        if (sInstance == nullptr) {
            LERROR(u"QZSceneManager creation failure.");
            return nullptr;
        }
        if (QZCleaner* cleaner = QZCleaner::Get())
            cleaner->AddInstance(sInstance);
    }
    return sInstance;
}

QZSceneManager::QZSceneManager() : fpPlayerPosition(nullptr), fpPlayerDirection(nullptr), fpCurrentScene(nullptr) {}

QZSceneManager::~QZSceneManager()
{
    if (fpCurrentScene != nullptr)
        ReleaseInterviews(fpCurrentScene);
    delete fpCurrentScene;
    fpCurrentScene = nullptr;
    delete fpPlayerPosition;
    fpPlayerPosition = nullptr;
    delete fpPlayerDirection;
    fpPlayerDirection = nullptr;
    if (sInstance == this)
        sInstance = nullptr;
}

int QZSceneManager::LoadScene(const LString& aSceneId, const LString& aViewpointId)
{
    if (LoadScene(aSceneId, true, true) == 0)
        return 0;
    if (aViewpointId.GetLength() > 0 && fpCurrentScene != nullptr)
        fpCurrentScene->SetViewpoint(aViewpointId);
    return 1;
}

int QZSceneManager::LoadScene(const LString& aSceneId, bool aReplaceTop, bool aSkipPlacard)
{
    if (!IsSceneIdUsable(aSceneId)) {
        LERROR(u"LoadScene failure. Invalid scene id.");
        return 0;
    }

    delete fpPlayerPosition;
    fpPlayerPosition = nullptr;
    delete fpPlayerDirection;
    fpPlayerDirection = nullptr;

    // The last piece of the id names the visited event; a first visit raises
    // it (before the title card, so a visit that shows the card counts).
    LVectorString pieces;
    aSceneId.Split(LString(u"/"), pieces);
    LString last;
    if (pieces.GetCount() == 0 || !pieces.GetAt(pieces.GetCount() - 1, last))
        last = aSceneId;
    const LString visited = LString(u"evt_") + last + u"_visited";
    if (LEventManager* events = LEventManager::Get())
        if (!events->IsEventSet(visited))
            events->AddEvent(visited, 0, true);

    // Title card: a first visit of a scene that has one shows it instead;
    // the card loads the scene itself when its chime has ended.
    if (!aSkipPlacard) {
        LEventManager* events = LEventManager::Get();
        const bool shown = events != nullptr && events->IsEventSet(aSceneId + u"_placard");
        QZPlacard* card = shown ? nullptr : QZPlacard::Get();
        if (card != nullptr && card->Show(aSceneId) != 0)
            return 1;
    }

    // Where the player was: a scene that cannot be loaded brings him back.
    LString previousScene;
    LString previousViewpoint;
    LVector2 previousPosition;
    bool hasPreviousPosition = false;
    QZScreenManager* screens = QZScreenManager::Get();
    // The old scene's place on the stack, which the new one takes (none
    // when a change on its way takes the old scene off).
    const int place = fpCurrentScene != nullptr && screens != nullptr && screens->IsComing(fpCurrentScene)
                          ? screens->FindScreen(fpCurrentScene)
                          : -1;
    if (fpCurrentScene != nullptr) {
        previousScene = fpCurrentScene->GetSceneId();
        previousViewpoint = fpCurrentScene->GetViewpoint();
        if (QZCharacter* player = fpCurrentScene->GetPlayer()) {
            const LVector3 at = player->GetPosition();
            previousPosition = LVector2(at.x, at.z);
            hasPreviousPosition = true;
        }
        UnloadScene();
    }

    fpCurrentScene = LNEW QZScene();
    if (fpCurrentScene == nullptr || fpCurrentScene->Load(aSceneId) == 0) {
        // Its viewpoint may have made interviews of its characters.
        if (fpCurrentScene != nullptr)
            ReleaseInterviews(fpCurrentScene);
        delete fpCurrentScene;
        fpCurrentScene = nullptr;
        LERROR(LString(u"LoadScene failure. Load failed:") + aSceneId);
        if (previousScene.GetLength() > 0 && !previousScene.Equals(aSceneId, true)
            && LoadScene(previousScene, false, true) != 0 && fpCurrentScene != nullptr) {
            if (hasPreviousPosition)
                SetPlayerPosition(previousPosition);
            if (previousViewpoint.GetLength() > 0)
                fpCurrentScene->SetViewpoint(previousViewpoint);
        }
        return 0;
    }

    if (screens == nullptr)
        return 1;
    if (aReplaceTop) {
        // Shown at once: the screens over the old scene's place (all of them
        // when it was not on the stack) leave with it, exited when shown, so
        // that none lies buried under the new scene.
        const int from = place >= 0 ? place : 0;
        while (screens->GetCount() > from && screens->GetTopScreen() != nullptr)
            screens->Discard(screens->GetTopScreen());
        screens->PutScreen(fpCurrentScene, from);
        screens->ShowTop();
        return 1;
    }
    if (place >= 0) {
        // The new scene takes the old one's place: the screens over it stay
        // over it, and it comes in when they leave.
        screens->PutScreen(fpCurrentScene, place);
        return 1;
    }
    // Pushed: it comes in with the caller's next faded change, or on the
    // next frame.
    screens->PushScreen(fpCurrentScene);
    return 1;
}

void QZSceneManager::ShowAfterFailedLoad()
{
    QZScreenManager* screens = QZScreenManager::Get();
    if (screens == nullptr)
        return;
    screens->Clear();
    QZScreen* screen = fpCurrentScene;
    if (screen == nullptr)
        screen = QZMainMenu::Get();
    if (screen != nullptr)
        screens->PushFade(screen);
}

int QZSceneManager::UnloadScene()
{
    if (fpCurrentScene == nullptr)
        return 1;
    if (QZPDA* pda = QZPDA::Get())
        pda->RemoveListener(fpCurrentScene);
    fpCurrentScene->StopAudio();
    // Off the stack at once, exited first when it is the screen shown: the
    // scene's close-ups (which go with it) before the scene itself.
    if (QZScreenManager* screens = QZScreenManager::Get()) {
        if (LVector* closeUps = fpCurrentScene->GetCloseUps()) {
            for (int i = 0; i < closeUps->GetCount(); ++i)
                screens->Discard(static_cast<QZCloseUp*>((*closeUps)[i]));
        }
        screens->Discard(fpCurrentScene);
    }
    // The interviews hold the scene's characters (their sequences play
    // gestures, lip sync and voices on them), the cached ones and those made
    // outside the cache (a phone call's) alike: they let go before the scene
    // goes.
    ReleaseInterviews(fpCurrentScene);
    delete fpCurrentScene;
    fpCurrentScene = nullptr;
    return 1;
}

void QZSceneManager::SetPlayerPosition(const LVector2& aPosition)
{
    delete fpPlayerPosition;
    fpPlayerPosition = LNEW LVector2(aPosition);
}

void QZSceneManager::SetPlayerDirection(const LVector2& aDirection)
{
    delete fpPlayerDirection;
    fpPlayerDirection = LNEW LVector2(aDirection);
}

QZScene* QZSceneManager::GetCurrentScene()
{
    return fpCurrentScene;
}

int QZSceneManager::Update()
{
    return fpCurrentScene != nullptr ? fpCurrentScene->Update() : 1;
}

int QZSceneManager::Render()
{
    return fpCurrentScene != nullptr ? fpCurrentScene->Render() : 1;
}

LString QZSceneManager::ToString() const
{
    return FormatDump("QZSceneManager", this);
}
