#include "puzzles/QZPuzzle.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LLayoutBuilder.h"
#include "Input/LMouse.h"
#include "QZScreen.h"
#include "QZScreenManager.h"
#include "Render/LTextureManager.h"
#include "Sound/LISoundManager.h"
#include "Sound/LISoundPlayer.h"
#include "container/LPropertyList.h"
#include "event/LEventManager.h"
#include "pda/QZInventoryPanel.h"
#include "pda/QZPDA.h"
#include "pda/QZPDAMinimized.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "scene/QZVoiceLine.h"
#include "container/LVectorString.h"
#include "state/LState.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LITimer.h"
#include "ui/QZCutScenePlayer.h"
#include "ui/QZCursor.h"
#include "util/QZOptions.h"

#include <cmath>

namespace {

constexpr int kHandCursor = 1;
constexpr int kTargetCursor = 4;

} // namespace

bool QZPuzzle::ReadActivation(const LIState* apState, const LString& aId, bool& aValue)
{
    if (apState == nullptr || !(apState->GetId() == aId))
        return false;
    const void* value = apState->GetType() == LIState::TYPE_BOOLEAN ? apState->GetValue() : nullptr;
    aValue = value != nullptr && *static_cast<const bool*>(value);
    return true;
}

bool QZPuzzle::Open(QZScreen* apPuzzle)
{
    QZScreenManager* screens = QZScreenManager::Get();
    if (screens == nullptr || apPuzzle == nullptr)
        return false;
    // Pushed twice, the puzzle would be entered again over its built screen.
    if (screens->FindScreen(apPuzzle) >= 0 || screens->IsBusy())
        return false;
    QZSceneManager* scenes = QZSceneManager::Get();
    if (QZScene* scene = scenes != nullptr ? scenes->GetCurrentScene() : nullptr)
        scene->SetKeepAudio(true);
    return screens->PushFade(apPuzzle);
}

bool QZPuzzle::OpenOrClose(QZScreen* apPuzzle, const LIState* apState, const LString& aId)
{
    bool value = false;
    if (!ReadActivation(apState, aId, value))
        return false;
    if (value)
        Open(apPuzzle);
    else
        CloseIfTop(apPuzzle);
    return true;
}

bool QZPuzzle::CloseIfTop(QZScreen* apPuzzle)
{
    QZScreenManager* screens = QZScreenManager::Get();
    if (screens == nullptr || apPuzzle == nullptr || screens->GetTopScreen() != apPuzzle || screens->IsBusy())
        return false;
    QZScreen* leaving = nullptr;
    return screens->PopFade(&leaving);
}

void QZPuzzle::OnBackButton(QZScreen* apPuzzle, const LString& aButtonId, int aEvent)
{
    if (aEvent == kButtonClicked && aButtonId.EqualsIgnoreCase(kBackButtonId))
        CloseIfTop(apPuzzle);
}

LString QZPuzzle::SwapTextureRoot(const LString& aFolder)
{
    LTextureManager* textures = LTextureManager::Get();
    if (textures == nullptr)
        return LString();
    const LString saved = textures->GetRoot();
    textures->SetRoot(aFolder);
    return saved;
}

bool QZPuzzle::AddBackButton(const LPropertyList* apLayout, const LString& aKey, LButtonListener* apListener,
                             LDisplayGroup* apRoot)
{
    LPropertyList* entry = apLayout != nullptr ? apLayout->GetList(aKey) : nullptr;
    LButton* back = entry != nullptr ? LLayoutBuilder::BuildButton(entry, apListener) : nullptr;
    if (back == nullptr)
        return false;
    if (apRoot == nullptr || !apRoot->AddMember(back, true)) {
        delete back;
        return false;
    }
    return true;
}

void QZPuzzle::ShowRoot(LDisplayGroup* apRoot)
{
    LDisplayManager* display = LDisplayManager::Get();
    if (display != nullptr && apRoot != nullptr)
        display->AddMember(apRoot);
}

void QZPuzzle::DeleteRoot(LDisplayGroup*& aRoot)
{
    if (aRoot == nullptr)
        return;
    if (LDisplayManager* display = LDisplayManager::Get())
        display->RemoveMember(aRoot);
    delete aRoot;
    aRoot = nullptr;
}

void QZPuzzle::DisableRoot(LDisplayGroup* apRoot)
{
    if (apRoot == nullptr)
        return;
    apRoot->SetEnabled(false);
    apRoot->UpdateAll();
}

void QZPuzzle::ListenToFrames(LFrameListener* apListener, bool aListen, bool& aListening)
{
    if (aListen == aListening)
        return;
    LFrameManager* frames = aListen ? LFrameManager::Get() : LFrameManager::GetExisting();
    if (frames == nullptr)
        return;
    if (aListen) {
        aListening = frames->AddListener(apListener, 0.0f);
    } else {
        frames->RemoveListener(apListener);
        aListening = false;
    }
}

bool QZPuzzle::ListenToMouse(LMouseListener* apListener, bool aListen, float aPriority, bool& aListening)
{
    if (aListen == aListening)
        return true;
    LMouse* mouse = aListen ? LMouse::Get() : LMouse::GetExisting();
    if (mouse == nullptr)
        return true;
    if (!aListen) {
        mouse->RemoveListener(apListener);
        aListening = false;
        return true;
    }
    aListening = mouse->AddListener(apListener, aPriority);
    return aListening;
}

void QZPuzzle::HidePDAShowHand()
{
    if (QZPDAMinimized* bar = QZPDAMinimized::Get())
        bar->Hide();
    if (QZCursor* cursor = QZCursor::Get())
        cursor->SetCursor(kHandCursor, LString());
}

void QZPuzzle::RestoreCursorShowPDA()
{
    if (QZCursor* cursor = QZCursor::Get())
        cursor->RestoreCursor(LString());
    if (QZPDAMinimized* bar = QZPDAMinimized::Get())
        bar->Show();
}

bool QZPuzzle::PlayLine(LISoundPlayer*& aPlayer, LSoundListener* apListener, const LString& aLine,
                        const LString& aSoundId, const char16_t* apFontId, bool aSkipNextHide)
{
    delete aPlayer;
    aPlayer = nullptr;
    LISoundManager* sounds = LISoundManager::Get();
    if (sounds != nullptr)
        aPlayer = sounds->CreateStream(aSoundId, LString(u"//sounds/") + aLine + u".ogg");
    if (aPlayer == nullptr)
        return false;
    aPlayer->SetListener(apListener);
    if (QZOptions* options = QZOptions::Get())
        aPlayer->SetVolume(options->volume);
    // A missing subtitle file or key only leaves the subtitle out.
    QZVoiceLine::ShowSubtitle(aLine, LString(apFontId), aSkipNextHide);
    aPlayer->Play();
    return true;
}

bool QZPuzzle::PlayFirstOpenLine(LISoundPlayer*& aPlayer, LSoundListener* apListener, const LString& aEvent,
                                 const LString& aHintLine, const LString& aCaseLine)
{
    LEventManager* events = LEventManager::Get();
    if (events == nullptr || events->IsEventSet(aEvent))
        return true;
    events->AddEvent(aEvent, 0, true);
    QZOptions* options = QZOptions::Get();
    const bool easy = options != nullptr && options->GetSkill() == 0;
    return PlayLine(aPlayer, apListener, easy ? aHintLine : aCaseLine, LString(u"hintAudio"));
}

void QZPuzzle::EndLine(LISoundPlayer*& aPlayer)
{
    delete aPlayer;
    aPlayer = nullptr;
    QZVoiceLine::HideSubtitle();
}

bool QZPuzzle::AddInventoryItem(const LString& aItemId)
{
    QZPDA* pda = QZPDA::Get();
    QZInventoryPanel* inventory = pda != nullptr ? pda->GetInventoryPanel() : nullptr;
    return inventory != nullptr && inventory->AddItem(aItemId);
}

void QZPuzzle::TrackHeldItemCursor(const LString& aOwner)
{
    QZCursor* cursor = QZCursor::Get();
    if (cursor == nullptr)
        return;
    if (cursor->GetCurrentKind() == QZCursor::kHeldItem) {
        cursor->SetCursor(QZCursor::kHeldItemHilight, aOwner);
        return;
    }
    QZPDA* pda = QZPDA::GetExisting();
    LDisplayGroup* group = pda != nullptr ? pda->GetGroup() : nullptr;
    if (cursor->GetCurrentKind() != QZCursor::kHeldItemHilight && (group == nullptr || !group->IsActive()))
        cursor->SetCursor(kTargetCursor, aOwner);
}

bool QZPuzzle::LeaveForCutScene(QZScreen* apPuzzle, const LString& aScene, const LString& aViewpoint,
                                const LString& aState, const LString& aMovie)
{
    QZScreenManager* screens = QZScreenManager::Get();
    if (screens == nullptr || apPuzzle == nullptr || screens->IsBusy() || screens->GetTopScreen() != apPuzzle)
        return false;
    // The state opens a close-up, which fades in itself.
    StartCutScene(aScene, aViewpoint, aState, true, apPuzzle, aMovie);
    return true;
}

float QZPuzzle::Now()
{
    LITimer* timer = LITimer::Get();
    return timer != nullptr ? timer->GetTime() : 0.0f;
}

bool QZPuzzle::MoreThanSince(float aSince, float aSeconds)
{
    return std::lround((Now() - aSince) * 1000.0f) > std::lround(aSeconds * 1000.0f);
}

void QZPuzzle::StartCutScene(const LString& aScene, const LString& aViewpoint, const LString& aState,
                             bool aStayBlack, QZScreen* apLeaving, const LString& aMovie)
{
    QZSceneManager* scenes = QZSceneManager::Get();
    if (QZScene* scene = scenes != nullptr ? scenes->GetCurrentScene() : nullptr)
        scene->StopAudio();
    QZCutScenePlayer* player = QZCutScenePlayer::Get();
    if (player != nullptr) {
        player->SetTarget(aScene, aViewpoint);
        if (aState.GetLength() > 0) {
            LVectorString changes;
            changes.Add(aState);
            changes.Add(LString(u"boolean"));
            changes.Add(LString(u"true"));
            player->SetStateChanges(changes);
            player->stayBlack = aStayBlack;
        }
    }
    if (apLeaving != nullptr) {
        if (QZScreenManager* screens = QZScreenManager::Get()) {
            QZScreen* popped = nullptr;
            screens->PopScreen(&popped);
        }
        apLeaving->Exit();
    }
    if (player != nullptr)
        player->PlayMovie(aMovie);
}
