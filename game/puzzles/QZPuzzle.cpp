#include "puzzles/QZPuzzle.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LLayoutBuilder.h"
#include "Input/LMouse.h"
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
#include "state/LState.h"
#include "ui/QZCursor.h"
#include "util/QZOptions.h"

namespace {

constexpr int kHandCursor = 1;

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
                        const LString& aSoundId)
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
    QZVoiceLine::ShowSubtitle(aLine);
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
