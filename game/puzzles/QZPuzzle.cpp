/*
 * Carries a puzzle screen from the state change that opens it to its removal from the screen
 * stack. A matching state ends in a fade request to the screen manager; Enter, Deactivate and Exit
 * then move fPhase, which decides whether input is taken and whether a solution may still be
 * shown. A solution asked for during a fade waits on a frame listener that calls
 * ShowSolutionWhenIdle again until the stack is idle. The mouse listener, voice player and root
 * group are kept in members, so that stopping input, leaving and destruction can undo what was set
 * up. The static helpers do the same bookkeeping through a flag the caller owns.
 */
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
#include "container/LVectorString.h"
#include "event/LEventManager.h"
#include "multicursor/QZMultiCursor.h"
#include "pda/QZInventoryPanel.h"
#include "pda/QZPDA.h"
#include "pda/QZPDAMinimized.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "scene/QZVoiceLine.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LITimer.h"
#include "ui/QZCutScenePlayer.h"
#include "ui/QZCursor.h"
#include "ui/QZSubtitle.h"
#include "util/QZCleaner.h"
#include "util/QZOptions.h"

#include <cmath>

namespace {

constexpr int kHandCursor = 1;
constexpr int kTargetCursor = 4;

} // namespace

QZPuzzle::QZPuzzle(const char* apClassName, const char16_t* apActivationState)
    : fpRoot(nullptr), fpVoice(nullptr), fpClassName(apClassName), fActivationState(apActivationState),
      fPhase(kClosed), fpMouseListener(nullptr), fMousePriority(0.0f), fpStoppedMouseListener(nullptr),
      fIdleWait(*this), fWaiting(false), fOnStates(false), fForget(nullptr)
{
}

QZPuzzle::~QZPuzzle()
{
    // A later Get (a new start in the same process) makes a new puzzle.
    if (fForget != nullptr)
        fForget(this);
    // The flag is true only if the state manager accepted the listener in Install, so a puzzle
    // that was never registered skips the removal.
    if (fOnStates) {
        if (LStateManager* states = LStateManager::GetExisting())
            states->RemoveListener(this);
        fOnStates = false;
    }
    // With no listener held this does nothing, since the member overload returns early on null.
    ListenToMouse(fpMouseListener, false);
    Wait(false);
    delete fpVoice;
    fpVoice = nullptr;
    DeleteRoot(fpRoot);
}

void QZPuzzle::Install(void (*aForget)(const QZPuzzle*))
{
    // Single calls this once, right after construction. Until then fForget is null, which is why
    // the destructor tests it.
    fForget = aForget;
    if (LStateManager* states = LStateManager::Get())
        fOnStates = states->AddListener(this, 0.0f);
    if (QZCleaner* cleaner = QZCleaner::Get())
        cleaner->AddInstance(this);
}

void QZPuzzle::Enter()
{
    // The action cursor that opened the puzzle is not drawn over it.
    if (QZMultiCursor* cursor = QZMultiCursor::GetExisting())
        cursor->Dismiss();
    // The phase is set before the puzzle's own steps run. If EnterPuzzle asks for a solution while
    // the stack is busy, the phase becomes kHeldBack, and setting kOpen afterwards would overwrite
    // that.
    fPhase = kOpen;
    EnterPuzzle();
}

void QZPuzzle::Exit()
{
    // Ends the frame wait first, so that no later frame tries to show a solution for a closed
    // puzzle.
    Wait(false);
    // However the puzzle goes, a line it still plays cannot go on without
    // it: cut short, its subtitle leaves too. The back button took its line
    // along already, as the fade began.
    if (fpVoice != nullptr)
        EndLine(true);
    ExitPuzzle();
    fPhase = kClosed;
    // A listener stopped during this opening must not be registered again in the next one.
    fpStoppedMouseListener = nullptr;
}

void QZPuzzle::Deactivate()
{
    Wait(false);
    // Only an open puzzle still has input to stop. From kHeldBack, StopInput has already run, so
    // it is not repeated here. The new phase is set before the call, so TakesInput already answers
    // false inside an override.
    const bool taking = fPhase == kOpen;
    fPhase = kLeaving;
    if (taking)
        StopInput();
}

void QZPuzzle::StopInput()
{
    DisableRoot(fpRoot);
    // Copied before the removal, because a successful removal sets fpMouseListener to null and
    // ResumeInput would have nothing to register.
    fpStoppedMouseListener = fpMouseListener;
    ListenToMouse(fpMouseListener, false);
}

void QZPuzzle::ResumeInput()
{
    if (fpRoot != nullptr) {
        fpRoot->SetEnabled(true);
        fpRoot->UpdateAll();
    }
    // The mouse took this listener when the puzzle opened: it takes it again.
    LMouseListener* listener = fpStoppedMouseListener;
    // Cleared before registering, so one stop is answered by one resume. A puzzle that had no
    // mouse listener passes null on, which ListenToMouse ignores.
    fpStoppedMouseListener = nullptr;
    ListenToMouse(listener, true, fMousePriority);
}

void QZPuzzle::OnStateUpdated(LIState* apState)
{
    OnActivation(apState, true);
}

void QZPuzzle::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    if (aEvent == kButtonClicked && aButtonId.EqualsIgnoreCase(kBackButtonId))
        LeaveBack();
}

void QZPuzzle::OnSoundDone(const LString&)
{
    EndLine();
}

LString QZPuzzle::ToString() const
{
    return FormatDump(fpClassName, this);
}

bool QZPuzzle::ReadActivation(const LIState* apState, bool& aValue) const
{
    return ReadActivation(apState, fActivationState, aValue);
}

// The result tells whether the state was this puzzle's, not whether the screen opened or closed: a
// matching state answers true even when the request below is refused.
bool QZPuzzle::OnActivation(const LIState* apState, bool aCloseOnFalse)
{
    bool value = false;
    if (!ReadActivation(apState, value))
        return false;
    if (value)
        OpenWithFade();
    else if (aCloseOnFalse)
        CloseIfTop();
    return true;
}

bool QZPuzzle::OpenWithFade()
{
    QZScreenManager* screens = QZScreenManager::Get();
    if (screens == nullptr)
        return false;
    // Pushed twice, the puzzle would be entered again over its built screen.
    if (screens->IsComing(this))
        return false;
    // Reached only after the duplicate check, so an ignored activation leaves the scene's audio
    // setting alone.
    QZSceneManager* scenes = QZSceneManager::Get();
    if (QZScene* scene = scenes != nullptr ? scenes->GetCurrentScene() : nullptr)
        scene->SetKeepAudio(true);
    return screens->PushFade(this);
}

bool QZPuzzle::CloseIfTop()
{
    QZScreenManager* screens = QZScreenManager::Get();
    if (screens == nullptr || screens->GetComingTop() != this)
        return false;
    return screens->LeaveFade(this);
}

bool QZPuzzle::LeaveBack()
{
    QZScreenManager* screens = QZScreenManager::Get();
    if (screens == nullptr || screens->GetComingTop() != this)
        return false;
    return screens->Ask(QZScreenRequest::Back(this));
}

bool QZPuzzle::ListenToMouse(LMouseListener* apListener, bool aListen, float aPriority)
{
    if (apListener == nullptr)
        return true;
    // The static overload works on a flag, so one is derived from the held pointer and turned back
    // into a pointer afterwards. If the mouse refuses a new listener, the flag stays false, the
    // field becomes null and the call answers false. One listener is tracked at a time: remove the
    // held one before passing another.
    bool listening = fpMouseListener == apListener;
    const bool taken = ListenToMouse(apListener, aListen, aPriority, listening);
    fpMouseListener = listening ? apListener : nullptr;
    // Removal leaves the priority as it was, so ResumeInput can register at the same one.
    if (aListen && listening)
        fMousePriority = aPriority;
    return taken;
}

bool QZPuzzle::PlayLine(const LString& aLine, const LString& aSoundId, const char16_t* apFontId, bool aSkipNextHide)
{
    // The old player goes before the new one is made, so a failed creation leaves fpVoice null
    // rather than pointing at the previous line.
    delete fpVoice;
    fpVoice = nullptr;
    LISoundManager* sounds = LISoundManager::Get();
    if (sounds != nullptr)
        fpVoice = sounds->CreateStream(aSoundId, LString(u"//sounds/") + aLine + u".ogg");
    if (fpVoice == nullptr)
        return false;
    // Listener and volume are set before Play, so the end of even a very short line reaches
    // OnSoundDone.
    fpVoice->SetListener(this);
    if (QZOptions* options = QZOptions::Get())
        fpVoice->SetVolume(options->volume);
    // A missing subtitle file or key only leaves the subtitle out. The line
    // is the puzzle's, also for a puzzle laid over the scene.
    if (QZVoiceLine::ShowSubtitle(aLine, LString(apFontId), aSkipNextHide)) {
        // Marks the subtitle as this puzzle's, which is what lets EndLine remove it through
        // EndLinesOf without touching other lines.
        if (QZSubtitle* bar = QZSubtitle::GetExisting())
            bar->SetOwner(this);
    }
    fpVoice->Play();
    return true;
}

bool QZPuzzle::PlayFirstOpenLine(const LString& aEvent, const LString& aHintLine, const LString& aCaseLine)
{
    if (IsEventSet(aEvent))
        return true;
    // Raised before the line is played, so a line that could not be played is not tried again at
    // the next opening.
    RaiseEvent(aEvent);
    return PlayLine(IsEasy() ? aHintLine : aCaseLine, LString(u"hintAudio"));
}

void QZPuzzle::EndLine(bool aLeaving)
{
    // Worked out before the player is deleted, since fpVoice is null afterwards. Leaving with no
    // player held counts as an ended line and takes the ordinary hide.
    const bool cutShort = aLeaving && fpVoice != nullptr;
    delete fpVoice;
    fpVoice = nullptr;
    if (!cutShort) {
        QZVoiceLine::HideSubtitle();
        return;
    }
    // Only the puzzle's own line goes; a line of another screen stays.
    if (QZSubtitle* bar = QZSubtitle::GetExisting())
        bar->EndLinesOf(this);
}

// Called by the puzzle when it is solved and again by fIdleWait on each frame while waiting, so
// each path must bear repeated calls. Solved during the opening fade, the phase goes from kOpen to
// kHeldBack with input stopped; the following busy frames only keep the wait; the first idle one
// shows the solution.
void QZPuzzle::ShowSolutionWhenIdle()
{
    QZScreenManager* screens = QZScreenManager::Get();
    if (fPhase == kLeaving || screens == nullptr || screens->GetTopScreen() != this) {
        // Leaving, covered or gone: the solution is dropped unseen.
        Wait(false);
        return;
    }
    if (screens->IsBusy()) {
        // Nothing may change the puzzle while its solution waits.
        if (fPhase == kOpen) {
            // Setting the phase first keeps the next frames out of this branch, so input is
            // stopped once.
            fPhase = kHeldBack;
            StopInput();
        }
        Wait(true);
        return;
    }
    // The wait ends before ShowSolution, otherwise the next frame would run the solution again if
    // the puzzle stayed on top.
    Wait(false);
    // Read beforehand because ShowSolution may change the phase: Deactivate makes it kLeaving and
    // Exit kClosed. Without a hold, input was never stopped and there is nothing to give back.
    const bool heldBack = fPhase == kHeldBack;
    ShowSolution();
    // Neither taken away nor closing: the puzzle stays open (a comment plays
    // over it) and takes input again, its back button first.
    if (heldBack && fPhase == kHeldBack && screens->GetTopScreen() == this) {
        fPhase = kOpen;
        ResumeInput();
    }
}

void QZPuzzle::Wait(bool aWait)
{
    ListenToFrames(&fIdleWait, aWait, fWaiting);
}

void QZPuzzle::StartCutScene(const LString& aScene, const LString& aViewpoint, const LString& aState,
                             bool aStayBlack, const LString& aMovie)
{
    QZSceneManager* scenes = QZSceneManager::Get();
    if (QZScene* scene = scenes != nullptr ? scenes->GetCurrentScene() : nullptr)
        scene->StopAudio();
    QZCutScenePlayer* player = QZCutScenePlayer::Get();
    if (player == nullptr)
        return;
    player->SetTarget(aScene, aViewpoint);
    // The player takes the change as three strings in a row: state id, type, value. Target and
    // changes are set before PlayMovie starts the movie.
    if (aState.GetLength() > 0) {
        LVectorString changes;
        changes.Add(aState);
        changes.Add(LString(u"boolean"));
        changes.Add(LString(u"true"));
        player->SetStateChanges(changes);
        player->stayBlack = aStayBlack;
    }
    player->PlayMovie(aMovie);
}

void QZPuzzle::LeaveForCutScene(const LString& aScene, const LString& aViewpoint, const LString& aState,
                                bool aStayBlack, const LString& aMovie, const LString& aSolvedEvent)
{
    if (aSolvedEvent.GetLength() > 0)
        RaiseEvent(aSolvedEvent);
    // Off the stack and exited at once; the cut scene's fade enters its
    // player without entering the screen below in between.
    if (QZScreenManager* screens = QZScreenManager::Get())
        screens->Discard(this);
    // Leaving the stack closes the puzzle but does not delete it, so the cut scene can still be
    // started from here.
    StartCutScene(aScene, aViewpoint, aState, aStayBlack, aMovie);
}

bool QZPuzzle::ReadActivation(const LIState* apState, const LString& aId, bool& aValue)
{
    if (apState == nullptr || !(apState->GetId() == aId))
        return false;
    // The value is read as a bool only when the state says it is boolean; another type or a null
    // value gives false. When the id does not match, aValue is left untouched.
    const void* value = apState->GetType() == LIState::TYPE_BOOLEAN ? apState->GetValue() : nullptr;
    aValue = value != nullptr && *static_cast<const bool*>(value);
    return true;
}

LString QZPuzzle::SwapTextureRoot(const LString& aFolder)
{
    LTextureManager* textures = LTextureManager::Get();
    if (textures == nullptr)
        return LString();
    // Copied before SetRoot replaces it. Callers load their textures and then pass the returned
    // root back in to restore it.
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
    // A refused button belongs to no group, so it is deleted here; after success the caller must
    // not delete it.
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
    // Taken off the display manager before deletion, so the manager is not left with a pointer to
    // a deleted group. The reference is nulled, which makes a second call harmless.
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
    // Asking for the state already held does nothing, so callers such as Wait may repeat
    // themselves without registering twice.
    if (aListen == aListening)
        return;
    LFrameManager* frames = aListen ? LFrameManager::Get() : LFrameManager::GetExisting();
    if (frames == nullptr)
        return;
    if (aListen) {
        // Takes the manager's answer, so after a refusal the flag stays false and the next call
        // tries again.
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
    // A missing mouse is not reported as a refusal, and aListening keeps its value. To learn
    // whether the listener is registered, read the flag and not the result.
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

// Undoes HidePDAShowHand in reverse order: the cursor first, then the bar.
void QZPuzzle::RestoreCursorShowPDA()
{
    if (QZCursor* cursor = QZCursor::Get())
        cursor->RestoreCursor(LString());
    if (QZPDAMinimized* bar = QZPDAMinimized::Get())
        bar->Show();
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
    // A held item is lit once; on later moves its kind is already kHeldItemHilight and both
    // branches leave it alone.
    if (cursor->GetCurrentKind() == QZCursor::kHeldItem) {
        cursor->SetCursor(QZCursor::kHeldItemHilight, aOwner);
        return;
    }
    QZPDA* pda = QZPDA::GetExisting();
    LDisplayGroup* group = pda != nullptr ? pda->GetGroup() : nullptr;
    // A missing PDA or group counts as closed, so the target cursor still shows.
    if (cursor->GetCurrentKind() != QZCursor::kHeldItemHilight && (group == nullptr || !group->IsActive()))
        cursor->SetCursor(kTargetCursor, aOwner);
}

float QZPuzzle::Now()
{
    LITimer* timer = LITimer::Get();
    return timer != nullptr ? timer->GetTime() : 0.0f;
}

bool QZPuzzle::MoreThanSince(float aSince, float aSeconds)
{
    // For aSince 10.0 and aSeconds 2.5, a time of 12.5 compares 2500 with 2500 and answers false;
    // 12.501 gives 2501 and answers true. Without a timer Now is 0.
    return std::lround((Now() - aSince) * 1000.0f) > std::lround(aSeconds * 1000.0f);
}

bool QZPuzzle::IsEventSet(const LString& aEvent)
{
    LEventManager* events = LEventManager::Get();
    return events != nullptr && events->IsEventSet(aEvent);
}

void QZPuzzle::RaiseEvent(const LString& aEvent)
{
    if (LEventManager* events = LEventManager::Get())
        events->AddEvent(aEvent, 0, true);
}

bool QZPuzzle::IsEasy()
{
    QZOptions* options = QZOptions::Get();
    // Without options the answer is false, so PlayFirstOpenLine picks the case line.
    return options != nullptr && options->GetSkill() == 0;
}
