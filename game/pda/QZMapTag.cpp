/*
 * Turns a layout entry into a clickable place on the map, makes it pulse while it is new, and
 * carries the player off when it is clicked. Showing the tag evaluates its script and starts the
 * pulse, which then passes back and forth between the frame callback (the pause) and the fader
 * callback (the two fades). A click picks a target and files its words as a screen request; the
 * travelling itself happens later, in the request's callback. One static pointer, shared by the
 * tags, lets a single trip wait at a time. Since a trip hides the PDA and may delete the tag,
 * words are copied before they are used.
 */
#include "pda/QZMapTag.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LFader.h"
#include "Gdi/LLayoutBuilder.h"
#include "Input/LMouse.h"
#include "LRectangle.h"
#include "LVector2.h"
#include "QZScreenManager.h"
#include "container/LPropertyList.h"
#include "event/LEventManager.h"
#include "memory/LMemoryManager.h"
#include "pda/QZPDA.h"
#include "scene/QZCloseUp.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "script/LScript.h"
#include "script/LScriptBuilder.h"
#include "state/LStateManager.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LITimer.h"
#include "stdlib/LLog.h"
#include "time/LGameClock.h"
#include "ui/QZCutScenePlayer.h"
#include "util/QZListenerSwitch.h"

namespace {

constexpr float kPulsePause = 0.5f;
// The down fade ends at this blend and the up fade starts from it, so the two halves meet without
// a jump.
constexpr float kPulseLow = 0.2f;
constexpr float kPulseFade = 0.5f;
constexpr float kTripSeconds = 7.0f;

// Without a timer the time stands at 0, so a pause measured with it does not run out and the tag
// simply stays at full blend.
float Now()
{
    LITimer* timer = LITimer::Get();
    return timer != nullptr ? timer->GetTime() : 0.0f;
}

QZScene* CurrentScene()
{
    QZSceneManager* scenes = QZSceneManager::Get();
    return scenes != nullptr ? scenes->GetCurrentScene() : nullptr;
}

void AdvanceClock()
{
    if (LGameClock* clock = LGameClock::Get())
        clock->AdvanceTime(kTripSeconds, true);
}

void HidePDA()
{
    if (QZPDA* pda = QZPDA::GetExisting())
        pda->Hide();
}

// A trip leaves an open close-up for good: it is closed, the scene falls
// silent and the screen stack is emptied. Without a scene there is nothing
// to leave.
void LeaveCloseUp()
{
    QZScene* scene = CurrentScene();
    if (scene == nullptr || scene->GetCurrentCloseUp() == nullptr)
        return;
    scene->GetCurrentCloseUp()->Close();
    scene->StopAudio();
    if (QZScreenManager* screens = QZScreenManager::Get())
        screens->Clear();
}

// Returns the script even when its text could not be built; opBuilt tells the two cases apart. The
// caller owns the result either way, and it is null only when the allocation failed.
LScript* BuildScript(const LString& aText, bool* opBuilt)
{
    LScript* script = LNEW LScript();
    LScriptBuilder* builder = LScriptBuilder::Get();
    *opBuilt = script != nullptr && builder != nullptr && builder->Build(aText, script);
    return script;
}

} // namespace

// Set in ExecuteLogic, cleared in AtBlack or by the destructor of the waiting tag. Left pointing
// at a deleted tag, it would make every later trip be dropped.
QZMapTag* QZMapTag::sWaitingTag = nullptr;

QZMapTag::QZMapTag()
    : fpShow(nullptr), fVisible(false), fNew(false), fpFader(nullptr), fpGroup(nullptr), fpButton(nullptr),
      fPulseState(PULSE_PAUSE), fPulseStart(0.0f), fPulsePause(kPulsePause), fShown(false), fListening(false),
      fTripWaiting(false), fTripQueued(false)
{
}

QZMapTag::~QZMapTag()
{
    // The frame manager must lose its pointer to this tag before anything OnFrame uses is deleted.
    Listen(false);
    if (sWaitingTag == this)
        sWaitingTag = nullptr;
    delete fpShow;
    for (Target& target : fTargets)
        delete target.condition;
    delete fpFader;
}

LString QZMapTag::ToString() const
{
    return FormatDump("QZMapTag", this);
}

void QZMapTag::Listen(bool aListen)
{
    // The cast names the one base to register, as the tag has several listener bases. fListening
    // goes along to carry whether the tag is registered now.
    QZSwitchListener(&LFrameManager::Get, static_cast<LFrameListener*>(this), fListening, aListen);
}

// Most failures are noted in "whole" and the building goes on, so a tag that returns false can
// still have a working button and group. QZMapPanel::BuildTags logs the failure and keeps such a
// tag.
bool QZMapTag::Create(LPropertyList* apEntry)
{
    if (apEntry == nullptr)
        return false;
    bool whole = true;
    fpButton = LLayoutBuilder::BuildButton(apEntry, this);
    if (fpButton == nullptr) {
        LASSERT_FAILURE(u"Creation failure.");
        whole = false;
    }
    bool found = false;
    fId = apEntry->GetString(LString(u"id"), &found);
    if (!found) {
        LASSERT_FAILURE(u"'id' not found.");
        whole = false;
    }

    fpGroup = LNEW LDisplayGroup();
    if (fpGroup != nullptr) {
        // The group carries the tag's id, which is how the map group can refuse a second tag with
        // the same id.
        fpGroup->SetId(fId);
        if (fpButton != nullptr && !fpGroup->AddMember(fpButton, true)) {
            // A refused button has no owner, so it is deleted here, and the null pointer makes
            // Create return false at the end.
            delete fpButton;
            fpButton = nullptr;
            whole = false;
        }
        fpGroup->SetActive(false);
        fpGroup->UpdateAll();
    } else {
        delete fpButton;
        fpButton = nullptr;
        whole = false;
    }

    bool hasEvent = false;
    // A tag with the id "lab" and no "selectedevent" gets "evt_maptag_lab".
    fSelectionEvent = apEntry->GetString(LString(u"selectedevent"), &hasEvent);
    if (!hasEvent)
        fSelectionEvent = LString(u"evt_maptag_") + fId;

    bool hasShow = false;
    const LString show = apEntry->GetString(LString(u"show"), &hasShow);
    if (!hasShow) {
        LASSERT_FAILURE(u"'show' not found.");
        whole = false;
    } else {
        bool built = false;
        fpShow = BuildScript(show, &built);
        whole = whole && built;
        LStateManager* states = LStateManager::Get();
        const LString visibleId = LString(u"maptag_") + fId + u"_visible";
        // A state that exists already is left alone, whatever its value, so a value set earlier is
        // not overwritten.
        if (fpShow != nullptr && fpShow->Evaluate() && states != nullptr && !states->HasState(visibleId))
            states->SetState(visibleId, LString(u"boolean"), LString(u"true"), false);
    }

    LPropertyList* targets = apEntry->GetList(LString(u"targets"));
    if (targets == nullptr) {
        LASSERT_FAILURE(u"'targets' not found.");
        return false;
    }
    // The targets keep the order of the layout. That order matters, because a click takes the
    // first one whose condition holds.
    for (int i = 0; i < targets->GetCount(); ++i) {
        LPropertyList* target = targets->GetListAt(i);
        if (target == nullptr) {
            LASSERT_FAILURE(u"");
            whole = false;
            continue;
        }
        bool hasCondition = false;
        const LString condition = target->GetString(LString(u"condition"), &hasCondition);
        if (!hasCondition) {
            LASSERT_FAILURE(u"'condition' not found.");
            whole = false;
            continue;
        }
        bool built = false;
        LScript* script = BuildScript(condition, &built);
        if (!built) {
            LASSERT_FAILURE(u"");
            whole = false;
        }
        bool hasLogic = false;
        const LVectorString logic = target->GetVectorString(LString(u"logic"), &hasLogic);
        if (!hasLogic) {
            LASSERT_FAILURE(u"'logic' not found.");
            // The script is not in fTargets yet, so the destructor would not find it.
            delete script;
            whole = false;
            continue;
        }
        fTargets.push_back(Target{script, logic});
    }
    return whole && fpButton != nullptr && fpShow != nullptr;
}

// Without a script it returns false and leaves both marks as they were. Otherwise fNew is cleared
// first, so a tag whose script fails is not new either. Without an event manager a visible tag
// counts as new.
bool QZMapTag::UpdateVisibility()
{
    if (fpShow == nullptr)
        return false;
    fNew = false;
    fVisible = fpShow->Evaluate();
    if (fVisible) {
        LStateManager* states = LStateManager::Get();
        const LString id = LString(u"maptag_") + (fpGroup != nullptr ? fpGroup->GetId() : fId) + u"_visible";
        if (states != nullptr && !states->HasState(id))
            states->SetState(id, LString(u"boolean"), LString(u"true"), true);
        LEventManager* events = LEventManager::Get();
        fNew = events == nullptr || !events->IsEventSet(fSelectionEvent);
    }
    return fVisible;
}

void QZMapTag::SetShown(bool aShow)
{
    if (aShow == fShown || !UpdateVisibility())
        return;
    fShown = aShow;
    if (fpGroup != nullptr)
        fpGroup->SetActive(aShow);
    // A fade left running from the last showing would finish into the new
    // pause (or clash with the next fade): the pulse starts over instead.
    // A tag hidden mid-pulse keeps the blend it stopped at; shown again it
    // is drawn whole, whether it pulses on (still new) or was used meanwhile.
    if (fpFader != nullptr)
        fpFader->StopFade();
    if (fShown && fpGroup != nullptr)
        fpGroup->SetBlend(1.0f);
    // OnFrame gives up in any state but the pause, so the pulse must begin there, with a fresh
    // start time.
    if (fShown && fNew) {
        fPulseState = PULSE_PAUSE;
        fPulseStart = Now();
        Listen(true);
    }
}

// Only times the pause; the fades report to OnFaderEvent. With a pause begun at 10.0, the fade
// down starts at the first frame from 10.5 on, ends near 11.0, the fade up ends near 11.5, and the
// next dip starts near 12.0. The first test also takes the tag off the frame manager after a click
// has cleared fNew.
void QZMapTag::OnFrame()
{
    if (!fNew || !fVisible || !fShown || fPulseState != PULSE_PAUSE) {
        Listen(false);
        return;
    }
    if (Now() - fPulseStart < fPulsePause)
        return;
    // No frames are needed during the fades; OnFaderEvent asks for them again when the up fade is
    // done.
    Listen(false);
    fPulseState = PULSE_DOWN;
    if (fpFader == nullptr) {
        fpFader = LNEW LFader();
        if (fpFader == nullptr)
            return;
        fpFader->SetGroup(fpGroup);
        fpFader->SetListener(LString(u"maptag"), this);
    }
    // The same fader runs both halves, so direction, start and target are set anew each time; the
    // previous up fade left them reversed.
    fpFader->SetDirection(-1);
    fpFader->SetValue(1.0f);
    fpFader->SetTargetValue(kPulseLow);
    fpFader->SetFadeTime(kPulseFade);
    fpFader->StartFade();
}

void QZMapTag::OnFaderEvent(const LString&, int aEvent)
{
    // A finished down fade starts the up fade, and a finished up fade starts the next pause.
    // Whether the tag should still pulse is not asked here but in OnFrame, at the end of that
    // pause.
    if (aEvent != XFADEREVENT_FINISHED)
        return;
    if (fPulseState == PULSE_UP) {
        fPulseState = PULSE_PAUSE;
        fPulseStart = Now();
        Listen(true);
    } else if (fPulseState == PULSE_DOWN) {
        fPulseState = PULSE_UP;
        fpFader->SetDirection(1);
        fpFader->SetValue(kPulseLow);
        fpFader->SetTargetValue(1.0f);
        fpFader->SetFadeTime(kPulseFade);
        fpFader->StartFade();
    } else {
        LASSERT_FAILURE(u"Invalid state.");
    }
}

void QZMapTag::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    if (aButtonId != fId)
        return;
    LMouse* mouse = LMouse::Get();
    QZPDA* pda = QZPDA::GetExisting();
    LDisplayGroup* area = pda != nullptr ? pda->GetScrollArea() : nullptr;
    LRectangle clip;
    // A tag scrolled out of the visible part of the map cannot be used.
    if (mouse != nullptr && area != nullptr && area->GetClipRect(clip) && !clip.ContainsPoint(mouse->GetPosition()))
        return;
    // Every button event inside the clip uses up the mouse input, not just a click.
    if (mouse != nullptr)
        mouse->Consume();
    if (aEvent != XBTNEVENT_CLICKED)
        return;
    // This ends the pulse for the present showing only. The selection event is added in Travel, so
    // a tag whose trip is dropped, or whose targets all fail, is new again at the next
    // UpdateVisibility.
    fNew = false;
    if (fpFader != nullptr) {
        fpFader->StopFade();
        delete fpFader;
        fpFader = nullptr;
        if (fpGroup != nullptr)
            fpGroup->SetBlend(1.0f);
    }
    for (Target& target : fTargets) {
        if (target.condition == nullptr || !target.condition->Evaluate())
            continue;
        // A position off the button acts as if the pointer had left it, before the map is taken
        // away.
        if (fpButton != nullptr)
            fpButton->OnMouseMove(LVector2(-100.0f, -100.0f));
        // The logic may take the map down with this tag: the words go first.
        const LVectorString logic = target.logic;
        ExecuteLogic(logic);
        return;
    }
}

// The trip is a request to the screens: carried out at once when nothing
// else is under way, else in its turn.
void QZMapTag::ExecuteLogic(const LVectorString& aLogic)
{
    QZScreenManager* screens = QZScreenManager::Get();
    if (screens == nullptr)
        return;
    if (sWaitingTag != nullptr) {
        LNOTE(u"ExecuteLogic: another trip waits already; this one is dropped.");
        return;
    }
    // All trip fields must be set before Ask, which may call AtBlack at once. The idle test comes
    // before Ask too, so that it does not count this very request. Nothing of the tag is touched
    // after Ask, as the trip may have deleted it.
    fTripLogic = aLogic;
    fTripQueued = !QZScreenManager::ScreensIdle();
    fTripWaiting = true;
    sWaitingTag = this;
    screens->Ask(QZScreenRequest::Work(this, 0, false));
}

bool QZMapTag::IsMapWhereLeft() const
{
    QZPDA* pda = QZPDA::GetExisting();
    // The null test matters: without it, no current panel and no "map" panel would compare equal.
    return pda != nullptr && pda->IsOpen() && pda->GetCurrentPanel() != nullptr
           && pda->GetCurrentPanel() == pda->GetPanel(LString(u"map"));
}

void QZMapTag::AtBlack(int)
{
    // The waiting marks are cleared before the trip, so that a new one can be asked for whether
    // this one runs or is dropped.
    fTripWaiting = false;
    if (sWaitingTag == this)
        sWaitingTag = nullptr;
    // The trip may take the map down with this tag: the words go first.
    const LVectorString logic = fTripLogic;
    fTripLogic.Clear();
    // A trip that waited its turn runs only on the map it was asked on: a
    // screen that took the top meanwhile, or a PDA closed, has taken it away.
    if (fTripQueued && !IsMapWhereLeft()) {
        LNOTE(u"ExecuteLogic: the map has gone while the trip waited; the trip is dropped.");
        return;
    }
    Travel(logic);
}

void QZMapTag::Travel(const LVectorString& aLogic)
{
    const int words = aLogic.GetCount();
    const LString command = words > 0 ? aLogic[0] : LString();
    const LString sceneId = words > 1 ? aLogic[1] : LString();

    // The cut scene is tried before the command word is looked at, with the second word as the
    // place. This path returns before the selection event is added, so the tag stays new after it.
    QZCutScenePlayer* movies = words > 1 ? QZCutScenePlayer::Get() : nullptr;
    if (movies != nullptr && movies->TriggerLocation(sceneId)) {
        AdvanceClock();
        HidePDA();
        if (QZScene* scene = CurrentScene()) {
            if (QZCloseUp* closeUp = scene->GetCurrentCloseUp())
                closeUp->Close();
            scene->StopAudio();
        }
        return;
    }

    // The event comes before the PDA is hidden, while the tag surely exists. From the branches
    // below on, only locals and aLogic are used, and aLogic is AtBlack's own copy.
    LEventManager* events = LEventManager::Get();
    if (events != nullptr && !events->IsEventSet(fSelectionEvent))
        events->AddEvent(fSelectionEvent, 0, true);

    QZSceneManager* scenes = QZSceneManager::Get();
    // The word counts protect the indexing: "gotoscene|lab" has 2 words, "gotoviewpoint|lab|desk"
    // has 3. With an unknown command or too few words the event is still added, but nothing is
    // hidden, loaded or advanced.
    if (command.EqualsIgnoreCase(u"gotoscene") && words > 1) {
        LeaveCloseUp();
        HidePDA();
        AdvanceClock();
        if (scenes == nullptr || scenes->LoadScene(sceneId, true, false) == 0)
            LERROR(LString(u"ExecuteLogic failure. Could not load scene:") + sceneId);
    } else if (command.EqualsIgnoreCase(u"gotoviewpoint") && words > 2) {
        LeaveCloseUp();
        HidePDA();
        AdvanceClock();
        // A result of 0 means the load failed. The PDA is hidden and the clock advanced by then,
        // and they stay so.
        if (scenes == nullptr || scenes->LoadScene(sceneId, false, false) == 0) {
            LERROR(LString(u"ExecuteLogic failure. Could not load scene:") + sceneId);
            return;
        }
        // A first visit shows the title card, which loads the scene itself
        // later: only a scene that is current now takes the viewpoint.
        QZScene* scene = scenes->GetCurrentScene();
        QZScreenManager* screens = QZScreenManager::Get();
        if (scene == nullptr || !scene->GetSceneId().EqualsIgnoreCase(sceneId)
            || (screens != nullptr && screens->GetComingTop() != scene)) {
            LNOTE(LString(u"ExecuteLogic: the title card comes first; no viewpoint set in:") + sceneId);
            return;
        }
        scene->SetViewpoint(aLogic[2]);
    }
}
