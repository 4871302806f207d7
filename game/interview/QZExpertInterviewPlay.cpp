// How an expert interview runs once started: its greeting, the notepad over
// the scene or the expert computer, the topics, the farewell and its input.
#include "interview/QZExpertInterview.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LScrollBar.h"
#include "Input/LMouse.h"
#include "QZScreenManager.h"
#include "container/LHashKeyList.h"
#include "container/LPropertyList.h"
#include "crt/crt.h"
#include "interview/QZExpertComputer.h"
#include "interview/QZExpertTopicArea.h"
#include "interview/QZInterviewScrollBar.h"
#include "interview/QZInterviewSequence.h"
#include "interview/QZInterviewTopic.h"
#include "memory/LMemoryManager.h"
#include "pda/QZPDAMinimized.h"
#include "scene/QZCharacter.h"
#include "scene/QZScene.h"
#include "stdlib/LLog.h"
#include "ui/QZCursor.h"
#include "ui/QZCutScenePlayer.h"

namespace {

constexpr int kExpertMode = 3;
// QZInterviewTopic sends the outcome of this route to the expert.
constexpr int kExpertRoute = 1;

} // namespace

int QZExpertInterview::Start()
{
    // The greeting's subtitles are not to lie under the bar.
    if (QZPDAMinimized* minimized = QZPDAMinimized::GetExisting())
        minimized->Hide();
    for (int i = 0; fpCharacters != nullptr && i < fpCharacters->GetCount(); ++i) {
        if (QZCharacter* character = static_cast<QZCharacter*>(fpCharacters->GetAt(i)))
            character->SetInterviewPose(true, nullptr);
    }
    // The talk runs from here on: while a screen other than its scene (or
    // its own computer) covers it, it holds no lock and hears no click.
    fRunning = true;
    fCovered = IsTalkCovered(CurrentScene());
    fCoverLock = false;
    fCoverListening = false;
    fCoverInterface = false;
    NotifyListener(0);
    // A notepad kept from an earlier talk opens on its first row again.
    ScrollTopicsToStart();
    QZExpertTopicArea* area = GetExpertTopicArea();
    if (area != nullptr)
        area->Refresh();
    if (area != nullptr && area->GetReadyCount() > 0)
        PlayIntros();
    else if (area != nullptr && area->GetPendingCount() > 0)
        PlayPending();
    else
        PlayNoInfos();
    return 1;
}

bool QZExpertInterview::PlayRecord(const LPropertyList* apRecord)
{
    delete fpSequence;
    fpSequence = nullptr;
    if (apRecord == nullptr)
        return false;
    fpSequence = LNEW QZInterviewSequence();
    if (fpSequence == nullptr)
        return false;
    // Greetings and the farewell raise no event of their own.
    fpSequence->Create(LString(), apRecord, this);
    HoldMouse(true);
    fBusy = true;
    fpSequence->Play(this);
    return true;
}

void QZExpertInterview::PlayGreeting(const char16_t* apKey, const char16_t* apMissing)
{
    const LPropertyList* list = fpData != nullptr ? fpData->GetList(LString(apKey)) : nullptr;
    if (list == nullptr)
        LASSERT_FAILURE(apMissing);
    // An empty list draws nothing (there is no entry to take a modulo of).
    const int count = list != nullptr ? list->GetCount() : 0;
    const LPropertyList* entry = count > 0 ? list->GetListAt(std::rand() % count) : nullptr;
    fFinishAfterSequence = false;
    if (PlayRecord(entry)) {
        fShowAfterSequence = true;
        return;
    }
    fShowAfterSequence = false;
    ShowInterface();
}

void QZExpertInterview::PlayIntros()
{
    PlayGreeting(u"intros", u"'intros' not found.");
}

void QZExpertInterview::PlayPending()
{
    PlayGreeting(u"pending", u"'pending' not found.");
}

void QZExpertInterview::PlayNoInfos()
{
    const LPropertyList* list = fpData != nullptr ? fpData->GetList(LString(u"noinfos")) : nullptr;
    if (list == nullptr)
        LASSERT_FAILURE(u"'noinfos' not found.");
    const LPropertyList* entry = list != nullptr ? DrawEntry(list) : nullptr;
    if (list != nullptr && entry == nullptr)
        LASSERT_FAILURE(u"");
    const bool played = PlayRecord(entry);
    QZExpertTopicArea* area = GetExpertTopicArea();
    fShowAfterSequence = area != nullptr && area->GetViewedCount() > 0;
    fFinishAfterSequence = !fShowAfterSequence;
    // Nothing to play: what would follow the greeting comes now.
    if (!played)
        OnSequenceDone();
}

void QZExpertInterview::ShowInterface()
{
    QZExpertTopicArea* area = GetExpertTopicArea();
    if (area == nullptr || (area->GetReadyCount() == 0 && area->GetViewedCount() == 0)) {
        // Nothing to show: the interview is over once the pose has ended,
        // and the scene gets its input back.
        if (QZScene* scene = CurrentScene())
            scene->EndInterview();
        Finish();
        return;
    }
    ListenToMouse();
    HoldDoubleClicks();
    if (fpInterfaceGroup == nullptr)
        SetupNotepad();
    // Rows the notepad refused (its layout took the area's id) are not shown
    // and take no clicks.
    if (area->GetGroup() != nullptr)
        area->SetMouseEnabled(true);
    if (fpInterfaceGroup != nullptr) {
        // A notepad shown before still has the interview as its exit's
        // listener: it is set anew, not refused as a second one.
        if (LButton* exit = dynamic_cast<LButton*>(fpInterfaceGroup->GetMember(LString(u"btn_exit")))) {
            exit->RemoveListener();
            exit->SetListener(this);
        }
        LDisplayManager* display = LDisplayManager::Get();
        if (display != nullptr && fpInterfaceGroup->GetGroup() == nullptr)
            display->AddMember(fpInterfaceGroup);
    }
    if (QZPDAMinimized* minimized = QZPDAMinimized::Get())
        minimized->Hide();
    if (fKind == kOther) {
        // Covered, the notepad shows once the scene is shown again.
        if (fCovered)
            fCoverInterface = true;
        else if (fpInterfaceGroup != nullptr)
            fpInterfaceGroup->SetActive(true);
    } else {
        if (QZScene* scene = CurrentScene())
            scene->SetKeepAudio(true);
        // The computer's Enter moves the notepad aside and activates it.
        if (QZExpertComputer* computer = QZExpertComputer::Get())
            computer->Open(fKind, this);
    }
    if (QZCursor* cursor = QZCursor::Get())
        cursor->SetCursor(1, LString());
}

int QZExpertInterview::SelectTopic(int aMode)
{
    if (fSelectedTopic.GetLength() == 0)
        return 1;
    HoldMouse(true);
    QZInterviewTopic* topic = GetTopic(fSelectedTopic);
    if (fKind != kOther) {
        LPropertyList* info = GetInfo(fSelectedTopic);
        QZExpertComputer* computer = info != nullptr ? QZExpertComputer::Get() : nullptr;
        if (computer != nullptr)
            computer->ShowResult(info, fpSubtitles);
    }
    fBusy = true;
    if (topic != nullptr)
        topic->PlayMode(aMode, this, kExpertRoute);
    // A topic without its mode plays nothing: it ends at once rather than
    // keep the mouse.
    if (topic == nullptr || topic->GetSequence() == nullptr) {
        ReleaseMouse();
        OnTopicDone();
    }
    return 1;
}

void QZExpertInterview::OnTopicDone()
{
    fSelectedTopic.Clear();
    fBusy = false;
    if (QZExpertTopicArea* area = GetExpertTopicArea())
        area->Refresh();
}

void QZExpertInterview::PlayExit()
{
    if (fExitInProgress)
        return;
    fExitInProgress = true;
    const LPropertyList* farewell = fpData != nullptr ? fpData->GetList(LString(u"exit")) : nullptr;
    if (farewell == nullptr) {
        LeaveScene();
        return;
    }
    fShowAfterSequence = false;
    fFinishAfterSequence = true;
    PlayRecord(farewell);
}

void QZExpertInterview::LeaveScene()
{
    HideSubtitle();
    Finish();
    // The notepad leaves the screen with the interview: every expert's
    // notepad has the same id, and the next one shown would be refused.
    if (fpInterfaceGroup != nullptr && fpInterfaceGroup->GetGroup() != nullptr)
        if (LDisplayManager* display = LDisplayManager::Get())
            display->RemoveMember(fpInterfaceGroup);
    if (QZPDAMinimized* minimized = QZPDAMinimized::Get())
        minimized->Show();
    if (QZScene* scene = CurrentScene()) {
        scene->SetCut(LString(u"-"));
        scene->EndInterview();
    }
    if (QZCutScenePlayer* cutScenes = QZCutScenePlayer::Get())
        cutScenes->TriggerInterview(fName);
    fExitInProgress = false;
}

void QZExpertInterview::LetGoOfScene(QZScene* apScene)
{
    QZInterview::LetGoOfScene(apScene);
    fExitInProgress = false;
    if (fpInterfaceGroup != nullptr && fpInterfaceGroup->GetGroup() != nullptr)
        if (LDisplayManager* display = LDisplayManager::Get())
            display->RemoveMember(fpInterfaceGroup);
}

void QZExpertInterview::OnSequenceDone()
{
    ReleaseMouse();
    fSelectedTopic.Clear();
    delete fpSequence;
    fpSequence = nullptr;
    fBusy = false;
    if (QZExpertTopicArea* area = GetExpertTopicArea())
        area->Refresh();
    if (fFinishAfterSequence) {
        fFinishAfterSequence = false;
        LeaveScene();
    } else if (fShowAfterSequence) {
        fShowAfterSequence = false;
        HideSubtitle();
        ShowInterface();
    }
}

void QZExpertInterview::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    if (aButtonId == LString(u"btn_exit")) {
        if (aEvent != 4 || fBusy)
            return;
        // The notepad closes now; the interview itself finishes once, after
        // the farewell (for kinds 0 to 2 the computer starts it when the
        // scene is back).
        if (LMouse* mouse = LMouse::Get())
            mouse->RemoveListener(this);
        fCoverListening = false;
        if (fpTopicArea != nullptr)
            fpTopicArea->SetMouseEnabled(false);
        if (fpInterfaceGroup != nullptr)
            fpInterfaceGroup->SetActive(false);
        if (fKind == kOther) {
            PlayExit();
            return;
        }
        if (QZScene* scene = CurrentScene())
            scene->EndInterview();
        // A computer on the stack, or still on its way there, leaves first.
        QZExpertComputer* computer = QZExpertComputer::GetExisting();
        QZScreenManager* screens = QZScreenManager::GetExisting();
        if (computer != nullptr && screens != nullptr && screens->IsComing(computer))
            computer->Close();
        else
            PlayExit();
        return;
    }
    if (aButtonId == LString(u"btn_drag")) {
        if (aEvent == 0)
            StartDrag();
        return;
    }
    if (aEvent != 4 || fBusy)
        return;
    fSelectedTopic = aButtonId;
    SelectTopic(kExpertMode);
    if (QZExpertTopicArea* area = GetExpertTopicArea())
        area->Refresh();
}

void QZExpertInterview::OnMouseMove(const LVector2& aPosition)
{
    // The witness interview's mode tooltips do not exist here.
    FollowBusyOrDrag(aPosition);
}

void QZExpertInterview::OnWheel(float aDelta)
{
    LScrollBar* bar = fpScrollBar != nullptr ? fpScrollBar->GetScrollBar() : nullptr;
    if (bar == nullptr)
        return;
    if (aDelta < 0.0f)
        bar->ScrollDown();
    else
        bar->ScrollUp();
}
