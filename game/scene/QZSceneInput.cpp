// The scene's input and screen slots: the mouse, Enter and Exit, fades, the PDA and interviews.
#include "scene/QZScene.h"

#include "Gdi/LCursor.h"
#include "Gdi/LDisplayGroup.h"
#include "Input/LMouse.h"
#include "LVector2.h"
#include "QZScreenManager.h"
#include "Render/LNodeGroup.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewManager.h"
#include "memory/LMemoryManager.h"
#include "multicursor/QZMultiCursor.h"
#include "pda/QZPDA.h"
#include "pda/QZPDAMinimized.h"
#include "scene/QZAmbientAnimPlayer.h"
#include "scene/QZCharacter.h"
#include "scene/QZNavigation.h"
#include "scene/QZPicker.h"
#include "scene/QZSceneAudio.h"
#include "scene/QZShadowSimple.h"
#include "stdlib/LLog.h"
#include "ui/QZCursor.h"
#include "util/QZBuildVersion.h"

// ---------------------------------------------------------------- input

// Input is taken only while the scene is entered, no screen pushed over it
// is on the stack and its own viewpoint fade does not run.
bool QZScene::MayTakeInput()
{
    if (!fEntered)
        return false;
    QZScreenManager* screens = QZScreenManager::GetExisting();
    if (screens != nullptr && screens->FindScreen(this) >= 0 && screens->GetTopScreen() != this)
        return false;
    // The full PDA holds the input until it shrinks back to the bar (the end
    // of a stand-up under it must not wake the scene).
    QZPDA* pda = QZPDA::GetExisting();
    if (pda != nullptr && pda->IsOpen())
        return false;
    // The move to another viewpoint holds the input until its fade-in ends.
    return !(fFadingOut || fFadingIn);
}

bool QZScene::IsShownAlone()
{
    QZScreenManager* screens = QZScreenManager::GetExisting();
    if (screens == nullptr)
        return true;
    // A change of the screens under way counts too: the move starts from the
    // scene as the player sees it.
    if (!screens->IsIdle())
        return false;
    return screens->FindScreen(this) < 0 || (fEntered && screens->GetTopScreen() == this);
}

void QZScene::SetInputEnabled(bool aEnabled)
{
    if (aEnabled == fInputEnabled)
        return;
    if (aEnabled && !MayTakeInput())
        return;
    fInputEnabled = aEnabled;
    if (fMouseListening != aEnabled) {
        fMouseListening = aEnabled;
        if (LMouse* mouse = LMouse::Get()) {
            if (aEnabled)
                mouse->AddListener(this, kScenePriority);
            else
                mouse->RemoveListener(this);
        }
    }
    SetHotspotsEnabled(aEnabled);
    // The pointer may have come to rest over a thing while the scene took no
    // input (under a close-up, a puzzle or a fade): the things hear where it
    // stands now, so its pointer lights without waiting for a move.
    if (aEnabled)
        if (LMouse* mouse = LMouse::Get())
            mouse->FireMouseEvent(LMouse::kMove, 0);
}

void QZScene::SetMouseLock(bool aLocked)
{
    LMouse* mouse = LMouse::Get();
    if (mouse == nullptr)
        return;
    if (aLocked) {
        if (mouse->Lock(this))
            fMouseLocked = true;
    } else {
        mouse->Unlock(this);
        fMouseLocked = false;
    }
}

void QZScene::OnButtonDown(int aButton)
{
    Click(aButton, false);
}

void QZScene::OnDoubleClick(int aButton)
{
    Click(aButton, true);
}

void QZScene::Click(int aButton, bool aDoubleClick)
{
    LMouse* mouse = LMouse::Get();
    if (fMouseLocked && mouse != nullptr)
        mouse->Consume();
    if (!fInputEnabled)
        return;
    if (fpCursor != nullptr && fpCursor->GetCurrentKind() == QZCursor::kHeldItem) {
        fpCursor->SetDefaultCursor(0);
        fpCursor->RestoreCursor(LString());
        if (mouse != nullptr)
            mouse->Consume();
        UpdateHotspots();
        return;
    }
    // A left click on open ground walks the player there (a double click
    // runs); the event stays unconsumed. The minimized bar is no ground.
    if (aButton == 1 && fpPicker != nullptr && mouse != nullptr) {
        const LVector2 position = mouse->GetPosition();
        QZPDAMinimized* bar = QZPDAMinimized::GetExisting();
        if (bar != nullptr && bar->Covers(position)) {
            mouse->Consume();
            return;
        }
        fpPicker->Pick(static_cast<int>(position.x), static_cast<int>(position.y), aDoubleClick);
    }
}

void QZScene::OnButtonUp(int)
{
    if (fMouseLocked)
        if (LMouse* mouse = LMouse::Get())
            mouse->Consume();
}

void QZScene::OnMouseMove(const LVector2& aPosition)
{
    if (LCursor* cursor = LCursor::Get())
        cursor->OnMouseMove(aPosition);
}

void QZScene::OnWheel(float) {}

void QZScene::OnWalkDone(const LString&) {}

void QZScene::OnWalkNear(const LString&) {}

// ---------------------------------------------------------------- screen slots

void QZScene::Enter()
{
    // The plain pointer first: the things light it again below, as they
    // hear where it stands.
    if (fpCursor != nullptr) {
        fpCursor->ShowCursor(true);
        fpCursor->RestoreCursor(LString());
    }
    if (QZBuildVersion* version = QZBuildVersion::Get())
        version->SetViewDescription(fViewpointId);
    fEntered = true;
    if (!fInterviewPose)
        SetInputEnabled(true);
    // Back on top (after a close-up, a puzzle or another screen): no action
    // cursor opened before stays drawn or holds the next click.
    if (QZMultiCursor* cursor = QZMultiCursor::GetExisting())
        cursor->Dismiss();
    if (LMouse* mouse = LMouse::Get())
        mouse->Unlock(this);
    fMouseLocked = false;
    if (fpDisplayMembers != nullptr) {
        fpDisplayMembers->SetActive(true);
        fpDisplayMembers->SetEnabled(true);
    }
    if (fpNodeGroup != nullptr)
        fpNodeGroup->SetActive(true);
    // Back on top under an interview that still runs (a screen it brought,
    // such as the map, has gone): the bar goes off again, as a close-up shows
    // it over its picture, and a phone call's shrunk PDA stays as it is.
    QZInterviewManager* interviews = QZInterviewManager::GetExisting();
    QZInterview* interview = interviews != nullptr ? interviews->GetCurrentInterview() : nullptr;
    const bool underInterview = fInterviewPose || (interview != nullptr && interview->IsRunning());
    // Its talk takes its keys and clicks again.
    QZInterview::CoverRunning(false);
    if (QZPDA* pda = QZPDA::Get()) {
        pda->SetListener(this);
        if (!underInterview)
            pda->Minimize(false);
    }
    if (QZPDAMinimized* bar = QZPDAMinimized::Get()) {
        if (underInterview)
            bar->Hide();
        else
            bar->Show();
    }
    if (fpPlayer != nullptr)
        fpPlayer->ResetAmbient();
    for (int i = 0; i < fNPCCount; ++i)
        if (fppNPCs[i] != nullptr)
            fppNPCs[i]->ResetAmbient();
    ApplyCharacterVisibility();
    fSimpleShadowOn = OptionSet(kOptionSimpleShadow);
    if (fSimpleShadowOn && fpSimpleShadow == nullptr)
        fpSimpleShadow = LNEW QZShadowSimple();
    if (fpAudio == nullptr)
        MakeAudio();
    // The ambient movies start afresh at every Enter.
    delete fpAmbientPlayer;
    fpAmbientPlayer = QZAmbientAnimPlayer::CreateForViewpoint(fpAmbientList, fViewpointId);
}

void QZScene::StopMouse()
{
    if (!fMouseListening)
        return;
    fMouseListening = false;
    if (LMouse* mouse = LMouse::GetExisting())
        mouse->RemoveListener(this);
}

void QZScene::Deactivate()
{
    SetInputEnabled(false);
    StopMouse();
    if (fpDisplayMembers != nullptr)
        fpDisplayMembers->SetEnabled(false);
}

void QZScene::Exit()
{
    if (QZBuildVersion* version = QZBuildVersion::Get())
        version->SetViewDescription(LString());
    // Covered by another screen, its talk takes no key or click meanwhile.
    QZInterview::CoverRunning(true);
    SetInputEnabled(false);
    StopMouse();
    if (LMouse* mouse = LMouse::Get())
        mouse->Unlock(this);
    fMouseLocked = false;
    if (fpDisplayMembers != nullptr)
        fpDisplayMembers->SetActive(false);
    if (fpNodeGroup != nullptr)
        fpNodeGroup->SetActive(false);
    fEntered = false;
    if (fpPlayer != nullptr)
        fpPlayer->StopAnimations();
    for (int i = 0; i < fNPCCount; ++i)
        if (fppNPCs[i] != nullptr)
            fppNPCs[i]->StopAnimations();
    if (fpCurrentCloseUp == nullptr && !fKeepAudio && fpAudio != nullptr) {
        fpAudio->Stop();
        delete fpAudio;
        fpAudio = nullptr;
    }
    fKeepAudio = false;
}

void QZScene::AtBlack(int)
{
    fFadingOut = false;
    if (QZNavigation* navigation = QZNavigation::Get())
        navigation->Clear();
    fFadingIn = true;
    if (SetViewpoint(fPendingViewpoint) == 0)
        LASSERT_FAILURE(u"SetViewpoint failure.");
}

void QZScene::AfterBlack(int)
{
    fFadingIn = false;
    SetInputEnabled(true);
}

void QZScene::OnPDAEvent(int aCode)
{
    if (aCode == 1)
        SetInputEnabled(true);
    else if (aCode == 4)
        SetInputEnabled(false);
}

void QZScene::OnInterviewEvent(int aCode)
{
    if (aCode == 0)
        SetInputEnabled(false);
    else if (aCode == 1)
        SetInputEnabled(true);
}

QZCharacter* QZScene::FindWitness()
{
    QZInterviewManager* interviews = QZInterviewManager::Get();
    QZInterview* interview = interviews != nullptr ? interviews->GetCurrentInterview() : nullptr;
    return interview != nullptr ? FindCharacter(interview->GetWitness()) : nullptr;
}

int QZScene::StartInterview()
{
    QZInterviewManager* interviews = QZInterviewManager::Get();
    QZInterview* interview = interviews != nullptr ? interviews->GetCurrentInterview() : nullptr;
    QZCharacter* witness = FindWitness();
    if (witness != nullptr)
        witness->SetAmbientPaused(true);
    if (fpPlayer != nullptr)
        fpPlayer->SetAmbientPaused(true);
    if (interview != nullptr) {
        interview->SetListener(this);
        // A witness called earlier is talked to in person now.
        interview->SetPhoneCall(false);
    }
    if (interviews == nullptr || !interviews->StartInterview()) {
        LERROR(u"StartInterview failure.");
        return 0;
    }
    fInterviewPose = true;
    if (witness != nullptr) {
        witness->SetLookAtTarget(fpPlayer);
        witness->SetLookAt(true);
    }
    if (fpPlayer != nullptr) {
        fpPlayer->SetLookAtTarget(witness);
        fpPlayer->SetLookAt(true);
    }
    return 1;
}

void QZScene::EndInterview()
{
    QZCharacter* witness = FindWitness();
    if (witness != nullptr)
        witness->SetAmbientPaused(false);
    if (fpPlayer != nullptr)
        fpPlayer->SetAmbientPaused(false);
    if (witness != nullptr)
        witness->SetLookAt(false);
    if (fpPlayer != nullptr)
        fpPlayer->SetLookAt(false);
    fInterviewPose = false;
    SetHotspotsEnabled(true);
}
