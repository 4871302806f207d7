// How a witness interview runs once started: its opening, topic and mode
// choice, meter, bargaining hand-over, end, and its input.
#include "interview/QZInterview.h"

#include "QZScreenManager.h"
#include "Gdi/LButton.h"
#include "Gdi/LCursor.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LScrollBar.h"
#include "Gdi/LToolTip.h"
#include "Input/LMouse.h"
#include "container/LColor.h"
#include "container/LHashKeyList.h"
#include "container/LPropertyList.h"
#include "crt/crt.h"
#include "event/LEventManager.h"
#include "interview/QZInterviewListener.h"
#include "interview/QZInterviewMeter.h"
#include "interview/QZInterviewScrollBar.h"
#include "interview/QZInterviewSequence.h"
#include "interview/QZInterviewTopic.h"
#include "interview/QZInterviewTopicArea.h"
#include "memory/LMemoryManager.h"
#include "pda/QZPDA.h"
#include "pda/QZPDAMinimized.h"
#include "interview/QZInterviewManager.h"
#include "scene/QZCharacter.h"
#include "scene/QZCloseUp.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "script/LScript.h"
#include "script/LScriptBuilder.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LITimer.h"
#include "stdlib/LLog.h"
#include "time/LGameClock.h"
#include "ui/QZCursor.h"
#include "ui/QZCutScenePlayer.h"
#include "ui/QZSubtitle.h"
#include "util/QZOptions.h"
#include "util/QZWholeNumber.h"

#include "LPolygon.h"

#include <algorithm>
#include <cmath>

namespace {

// The order is shared: index i here, in kModeIds and in fppModeButtons means the same mode, and
// the same index goes to QZInterviewTopic::PlayMode. Reorder one and the others must follow.
const char16_t* const kModeKeys[5] = {u"conf", u"decp", u"flat", u"stra", u"empa"};
// Used both by ListenToMouse and by Cover when it registers again, so the interview returns to the
// same place among the mouse listeners.
constexpr float kInterfacePriority = -5.0f;
// Game-clock units that each click on a mode button costs.
constexpr float kModeTime = 3.0f;
constexpr float kToolTipDelay = 1.0f;

// Timer time, not game-clock time: it paces the tooltip and seeds DrawEntry. Zero without a timer.
float Now()
{
    LITimer* timer = LITimer::Get();
    return timer != nullptr ? timer->GetTime() : 0.0f;
}

// Chance in percent that the witness talks again t game-clock units after a
// failure, by skill; above 100 means always.
float TalkChance(float aElapsed, int aSkill)
{
    // Rows are the skills 0, 1 and 2; columns are bands of ten clock units since the failure. 101
    // lies above every possible draw, so IsDenialActive skips the draw for it.
    static const float kChances[3][5] = {
        {40.0f, 60.0f, 80.0f, 101.0f, 101.0f},
        {25.0f, 45.0f, 65.0f, 85.0f, 101.0f},
        {10.0f, 30.0f, 50.0f, 70.0f, 90.0f},
    };
    // A skill other than 0 or 2 takes the middle row.
    const int row = aSkill == 0 ? 0 : aSkill == 2 ? 2 : 1;
    if (aElapsed > 50.0f)
        return 101.0f;
    int band = 0;
    // The upper limit of a band belongs to it: exactly 10 is still band 0. With 25 units elapsed
    // the loop passes 10 and 20 and stops at 30, so band 2; at skill 1 that is a 65 percent
    // chance.
    while (band < 4 && aElapsed > 10.0f * (band + 1))
        ++band;
    return kChances[row][band];
}

// Whether the object's boundary, placed where it shows, covers the screen
// point. Unlike a hit test it also answers for disabled buttons, whose
// tooltips show all the same.
bool Covers(LIDisplayObject* apObject, const LVector2& aPoint)
{
    // A missing or hidden object, or one without boundary points, covers nothing.
    const LPolygon* boundary = apObject != nullptr && apObject->IsVisible() ? apObject->GetBoundary() : nullptr;
    if (boundary == nullptr || boundary->GetNumPoints() == 0)
        return false;
    const LVector2 origin = apObject->GetGlobalPosition();
    // The test uses the upright box around all boundary points, not the polygon itself, so the
    // empty corners of a slanted or round shape count as covered. The points are relative to the
    // object, hence the origin added below.
    LVector2 low = boundary->GetPoint(0);
    LVector2 high = low;
    for (int i = 1; i < boundary->GetNumPoints(); ++i) {
        const LVector2 point = boundary->GetPoint(i);
        low.Set(std::min(low.x, point.x), std::min(low.y, point.y));
        high.Set(std::max(high.x, point.x), std::max(high.y, point.y));
    }
    return aPoint.x >= origin.x + low.x && aPoint.x <= origin.x + high.x && aPoint.y >= origin.y + low.y &&
           aPoint.y <= origin.y + high.y;
}

// A screen lies over the scene on the screen stack (the surveillance tapes
// that the talk's last answer opened): the scene, entered again when that
// screen goes, brings the bar back then.
bool SceneCovered(QZScene* apScene)
{
    // A scene that is not on the stack cannot be covered. Unlike IsTalkCovered, this counts any
    // other top screen as a cover, the scene's own close-up included.
    QZScreenManager* screens = QZScreenManager::GetExisting();
    if (apScene == nullptr || screens == nullptr || screens->FindScreen(apScene) < 0)
        return false;
    return screens->GetTopScreen() != apScene;
}

} // namespace

// Decides whether the talk must give up mouse and interface. The scene's current close-up does not
// count as a cover, since the talk goes on in it.
bool QZInterview::IsTalkCovered(QZScene* apScene)
{
    QZScreenManager* screens = QZScreenManager::GetExisting();
    if (apScene == nullptr || screens == nullptr || screens->FindScreen(apScene) < 0)
        return false;
    QZScreen* shown = screens->GetShownScreen();
    QZScreen* closeUp = apScene->GetCurrentCloseUp();
    // The null test is needed: with nothing shown and no close-up both pointers are null and would
    // compare equal, and the talk would pass for uncovered.
    return shown != apScene && (shown == nullptr || shown != closeUp);
}

// Passes the change on to the current interview only, and only while it runs; otherwise nothing
// happens, and Start works out the covered state for itself.
void QZInterview::CoverRunning(bool aCovered)
{
    QZInterviewManager* interviews = QZInterviewManager::GetExisting();
    QZInterview* interview = interviews != nullptr ? interviews->GetCurrentInterview() : nullptr;
    if (interview != nullptr && interview->IsRunning())
        interview->Cover(aCovered);
}

QZScene* QZInterview::CurrentScene()
{
    QZSceneManager* scenes = QZSceneManager::Get();
    return scenes != nullptr ? scenes->GetCurrentScene() : nullptr;
}

void QZInterview::HideSubtitle()
{
    if (QZSubtitle* subtitle = QZSubtitle::Get())
        subtitle->Hide();
}

// Attaches the shared interface, works out the meter steps, takes the mouse and then picks one
// opening. The interface itself stays for ShowInterface to activate, once the opening has played
// or when there is none.
bool QZInterview::Start()
{
    fRunning = true;
    // The interview covers the scene from its first line: the bar would lie
    // over the opening subtitles.
    if (QZPDAMinimized* minimized = QZPDAMinimized::GetExisting())
        minimized->Hide();
    AttachInterface();
    int open = 0;
    if (fpTopicArea != nullptr) {
        fpTopicArea->Refresh();
        fpTopicArea->UpdateAll();
        open = fpTopicArea->GetOpenCount();
    }
    // With no open topic the steps keep their values, which also avoids a division by zero.
    if (open > 0) {
        const int skill = QZOptions::Get() != nullptr ? QZOptions::Get()->GetSkill() : 1;
        const float factor = skill == 0 ? 0.95f : skill == 2 ? 0.5f : 0.75f;
        // Good answers to all open topics fill the good gauge exactly. With 4 open topics at skill
        // 1 a good answer is worth 25 and a bad one 100 / (2 * 4 * 0.75) = 16.7, so six bad ones
        // lose the talk; at skill 2 a bad one is worth 25 and four are enough.
        fGoodStep = 100.0f / open;
        fBadStep = 100.0f / (2.0f * open * factor);
    }
    if (fpInterfaceGroup != nullptr) {
        if (LDisplayManager* display = LDisplayManager::Get())
            display->AddMember(fpInterfaceGroup);
        fpInterfaceGroup->SetPosition(fPosition.x, fPosition.y);
        fpInterfaceGroup->UpdateAll();
    }
    // Must be settled, and the remembered flags cleared, before ListenToMouse: that call either
    // registers now or, when covered, sets fCoverListening for Cover to act on later.
    fCovered = IsTalkCovered(CurrentScene());
    fCoverLock = false;
    fCoverListening = false;
    fCoverInterface = false;
    ListenToMouse();
    // Sent before any opening is played, because an opening without data finishes the interview at
    // once and sends code 1 from within the calls below.
    NotifyListener(0);

    // The order is the precedence: a pending bargain comes before a refusal after failure, and
    // both before the check for a finished talk. Intros play only when none of the three holds.
    if (IsBargainingActive())
        SetupBargaining();
    else if (IsDenialActive())
        PlayDenied();
    else if (IsTalkOver(open))
        PlayNoInfos();
    else
        PlayIntros();
    return true;
}

bool QZInterview::IsTalkOver()
{
    return IsTalkOver(fpTopicArea != nullptr ? fpTopicArea->CountOpen() : 0);
}

// Two ways to be over: the "noinfo_" state is true, whatever the number of open topics, or the
// data lists topics and none of them is open.
bool QZInterview::IsTalkOver(int aOpen) const
{
    LStateManager* states = LStateManager::Get();
    const LIState* noInfo = states != nullptr ? states->GetState(fNoInfoStateId) : nullptr;
    // The type is checked before the cast, so a state of another type counts as not set.
    if (noInfo != nullptr && noInfo->GetValue() != nullptr && noInfo->GetType() == LIState::TYPE_BOOLEAN &&
        *static_cast<const bool*>(noInfo->GetValue()))
        return true;
    const LPropertyList* topics = fpData != nullptr ? fpData->GetList(LString(u"topics")) : nullptr;
    // An interview whose data lists no topics is not over merely because the count is zero; it
    // still gets its intros.
    return aOpen == 0 && topics != nullptr && topics->GetCount() > 0;
}

// Ends the opening and gives the player control. Under a covering screen the interface is only
// noted as wanted, and Cover(false) activates it.
void QZInterview::ShowInterface()
{
    if (QZPDAMinimized* minimized = QZPDAMinimized::Get())
        minimized->Hide();
    if (fCovered)
        fCoverInterface = true;
    else if (fpInterfaceGroup != nullptr)
        fpInterfaceGroup->SetActive(true);
    if (QZCursor* cursor = QZCursor::Get())
        cursor->SetCursor(1, LString());
    ListenToMouse();
    HoldDoubleClicks();
}

// While covered, the wish to listen is noted and carried out by Cover(false); registering now
// would take input from the covering screen.
void QZInterview::ListenToMouse()
{
    if (fCovered)
        fCoverListening = true;
    else if (LMouse* mouse = LMouse::Get())
        mouse->AddListener(this, kInterfacePriority);
}

// Topic modes ask for Lock, level sequences for AddLock. While covered only the wish is kept, not
// its kind: Cover(false) always takes the lock with AddLock.
void QZInterview::HoldMouse(bool aOnly)
{
    if (fCovered) {
        fCoverLock = true;
        return;
    }
    if (LMouse* mouse = LMouse::Get()) {
        if (aOnly)
            mouse->Lock(this);
        else
            mouse->AddLock(this);
    }
}

void QZInterview::ReleaseMouse()
{
    // Covered, the interview holds no lock: the covering screen's are left.
    if (fCovered) {
        fCoverLock = false;
        return;
    }
    if (LMouse* mouse = LMouse::Get())
        mouse->Unlock();
}

// Suspends and resumes the talk's hold on the input. Covering records lock, listener and interface
// and then drops them; uncovering restores what was recorded, including wishes that HoldMouse,
// ListenToMouse and ShowInterface noted meanwhile.
void QZInterview::Cover(bool aCovered)
{
    // A repeated Cover(true) must stop here: it would read the flags again after everything was
    // dropped and overwrite them with false, and nothing would come back.
    if (aCovered == fCovered)
        return;
    fCovered = aCovered;
    LMouse* mouse = LMouse::Get();
    if (aCovered) {
        // Lock and listener are read before Forget, which takes both away.
        fCoverLock = mouse != nullptr && mouse->HasLock(this);
        fCoverListening = mouse != nullptr && mouse->HasListener(this);
        fCoverInterface = fpInterfaceGroup != nullptr && fpInterfaceGroup->IsLocalActive();
        // The button release will not reach the interview while it is covered, so a drag left on
        // would stick to the pointer afterwards.
        fDragging = false;
        if (mouse != nullptr)
            mouse->Forget(this);
        if (fCoverInterface)
            fpInterfaceGroup->SetActive(false);
        return;
    }
    // An interview that finished under the cover takes nothing back; its flags are only cleared.
    if (fRunning) {
        if (fCoverInterface && fpInterfaceGroup != nullptr)
            fpInterfaceGroup->SetActive(true);
        if (mouse != nullptr && fCoverListening)
            mouse->AddListener(this, kInterfacePriority);
        if (mouse != nullptr && fCoverLock)
            mouse->AddLock(this);
    }
    fCoverLock = false;
    fCoverListening = false;
    fCoverInterface = false;
}

// The earlier setting is saved only on the first hold. ShowInterface can run again within one
// talk, and a second save would store the interview's own "off" as the value to restore.
void QZInterview::HoldDoubleClicks()
{
    LMouse* mouse = LMouse::Get();
    if (mouse == nullptr || fDoubleClicksHeld)
        return;
    fDoubleClicksBefore = mouse->IsDoubleClickEnabled();
    fDoubleClicksHeld = true;
    mouse->SetDoubleClickEnabled(false);
}

void QZInterview::ReleaseDoubleClicks()
{
    if (!fDoubleClicksHeld)
        return;
    fDoubleClicksHeld = false;
    if (LMouse* mouse = LMouse::GetExisting())
        mouse->SetDoubleClickEnabled(fDoubleClicksBefore);
}

// Read from "bargaining_<name>_active", which HandOverToBargaining sets and SetupBargaining
// clears. A missing state or one that is not boolean means no bargain.
bool QZInterview::IsBargainingActive()
{
    LStateManager* states = LStateManager::Get();
    LIState* state = states != nullptr ? states->GetState(LString(u"bargaining_") + fName + u"_active") : nullptr;
    return state != nullptr && state->GetType() == LIState::TYPE_BOOLEAN && state->GetValue() != nullptr &&
           *static_cast<bool*>(state->GetValue());
}

// Whether the witness still refuses after a failed talk. End(false) stores the game-clock time of
// the failure in this state. The draw is made anew at each call, so two starts at the same clock
// time can turn out differently.
bool QZInterview::IsDenialActive()
{
    LStateManager* states = LStateManager::Get();
    LIState* state = states != nullptr ? states->GetState(fDenialStateId) : nullptr;
    const float failedAt = state != nullptr && state->GetType() == LIState::TYPE_NUMBER && state->GetValue() != nullptr
                               ? *static_cast<float*>(state->GetValue())
                               : 0.0f;
    // Zero, a missing state and a state of another type all mean that no failure is on record.
    if (failedAt == 0.0f)
        return false;
    LGameClock* clock = LGameClock::Get();
    const float elapsed = (clock != nullptr ? clock->GetTime() : 0.0f) - failedAt;
    const int skill = QZOptions::Get() != nullptr ? QZOptions::Get()->GetSkill() : 1;
    const float chance = TalkChance(elapsed, skill);
    if (chance > 100.0f)
        return false;
    // Draws from 0.0 to 99.9 in steps of 0.1. With a chance of 65 the draws below 65 let the
    // witness talk and the rest, 35 percent, refuse.
    const float draw = static_cast<float>(std::rand() % 1000) * 0.1f;
    return draw >= chance;
}

// Picks one list entry at random; null for a missing or empty list, which PlayLevelSequence takes
// as nothing to play.
const LPropertyList* QZInterview::DrawEntry(const LPropertyList* apList)
{
    const int count = apList != nullptr ? apList->GetCount() : 0;
    if (count == 0)
        return nullptr;
    // This reseeds the generator that all std::rand callers share, the draw in IsDenialActive
    // included.
    std::srand(static_cast<unsigned int>(Now() * 1000.0f));
    const int draw = std::rand();
    // A generator whose largest value is above 32767 draws past the list,
    // even past what an int holds: such draws take the last entry.
    int index = count;
    // Scales the draw to the list: 16384 of 32767 with 3 entries gives 1.5, so entry 1. The
    // largest draw, 32767, gives exactly 3, one past the end, and the clamp below makes it 2. The
    // index starts at the count so that it is clamped too if no number is stored.
    QZWholeNumber(std::floor(static_cast<float>(draw) / 32767.0f * count), index);
    if (index >= count)
        index = count - 1;
    return apList->GetListAt(index);
}

// Plays one record for the whole interview rather than for a topic. aFinish decides what FollowUp
// does afterwards: true finishes the interview, false shows the interface. aMissing is the text
// reported when there is no record.
void QZInterview::PlayLevelSequence(const LPropertyList* apRecord, const LString& aDoneEvent, bool aFinish,
                                    const LString& aMissing)
{
    // Set before the early exits, because FollowUp reads these two flags to know what comes next.
    fFinishAfterSequence = aFinish;
    fShowAfterSequence = !aFinish;
    if (apRecord == nullptr) {
        // Nothing can be played: what would follow the sequence comes now.
        LASSERT_FAILURE(aMissing);
        FollowUp();
        return;
    }
    HoldMouse(false);
    delete fpSequence;
    fpSequence = LNEW QZInterviewSequence();
    if (fpSequence == nullptr) {
        FollowUp();
        return;
    }
    fpSequence->Create(aDoneEvent, apRecord, this);
    ResetModeButtons(false);
    // Set before Play, since OnSequenceDone clears it: set afterwards, a sequence that ended at
    // once would leave the interview busy and deaf to input.
    fBusy = true;
    fpSequence->Play(this);
}

namespace {

// Accepts null, so callers can pass a missing record straight on and leave the report to
// PlayLevelSequence.
LString DoneEventOf(const LPropertyList* apRecord)
{
    bool found = false;
    return apRecord != nullptr ? apRecord->GetString(LString(u"doneevent"), &found) : LString();
}

} // namespace

void QZInterview::PlayDenied()
{
    const LPropertyList* record = fpData != nullptr ? fpData->GetList(LString(u"denied")) : nullptr;
    PlayLevelSequence(record, DoneEventOf(record), true, LString(u"'denied' not found."));
}

// Reached from the exit button and from a won talk through End(true); both finish the interview
// afterwards.
void QZInterview::PlayExit()
{
    const LPropertyList* record = fpData != nullptr ? fpData->GetList(LString(u"exit")) : nullptr;
    PlayLevelSequence(record, DoneEventOf(record), true, LString(u"'exit' not found."));
}

void QZInterview::PlayFailedExit()
{
    const LPropertyList* record = fpData != nullptr ? fpData->GetList(LString(u"failedexit")) : nullptr;
    PlayLevelSequence(record, DoneEventOf(record), true, LString(u"'failedexit' not found."));
}

// One entry is drawn at random from the list. An empty list draws null, and the interview then
// finishes at once without a line.
void QZInterview::PlayNoInfos()
{
    const LPropertyList* list = fpData != nullptr ? fpData->GetList(LString(u"noinfos")) : nullptr;
    if (list == nullptr) {
        PlayLevelSequence(nullptr, LString(), true, LString(u"'noinfos' not found."));
        return;
    }
    const LPropertyList* record = DrawEntry(list);
    PlayLevelSequence(record, DoneEventOf(record), true, LString(u""));
}

// Gathers every intro whose dependencies hold into one sequence, in list order, instead of
// choosing one. Without any, the interface appears at once.
void QZInterview::PlayIntros()
{
    const LPropertyList* intros = fpData != nullptr ? fpData->GetList(LString(u"intros")) : nullptr;
    bool made = false;
    LScriptBuilder* builder = LScriptBuilder::Get();
    for (int i = 0; intros != nullptr && i < intros->GetCount(); ++i) {
        const LPropertyList* entry = intros->GetListAt(i);
        if (entry == nullptr)
            continue;
        bool found = false;
        const LString dependencies = entry->GetString(LString(u"dependencies"), &found);
        if (!found)
            LASSERT_FAILURE(u"'dependencies' not found.");
        LScript script;
        if (builder == nullptr || !builder->Build(dependencies, &script))
            LASSERT_FAILURE(u"Failure building 'dependencies' script.");
        if (!script.Evaluate())
            continue;
        const LString doneEvent = entry->GetString(LString(u"doneevent"), &found);
        if (!found)
            LASSERT_FAILURE(u"'doneevent' not found.");
        // Until one entry has been accepted, each try starts with a fresh sequence, so nothing of
        // an earlier sequence or of a rejected entry is carried along. After that, Create is
        // called on the same sequence for each further entry.
        if (fpSequence == nullptr || !made) {
            delete fpSequence;
            fpSequence = LNEW QZInterviewSequence();
        }
        if (fpSequence != nullptr && fpSequence->Create(doneEvent, entry, this) == 1)
            made = true;
    }
    if (made) {
        // The mouse is held only while an opening line plays.
        HoldMouse(false);
        ResetModeButtons(false);
        fBusy = true;
        // Intros lead on to the questions, so the finish flag is cleared and FollowUp shows the
        // interface.
        fShowAfterSequence = true;
        fFinishAfterSequence = false;
        fpSequence->Play(this);
        return;
    }
    fShowAfterSequence = false;
    ShowInterface();
}

// Runs when the talk is started again after HandOverToBargaining: either the bargain has been met
// and the talk goes on, or the witness refuses and it ends.
void QZInterview::SetupBargaining()
{
    const LPropertyList* bargain = fpData != nullptr ? fpData->GetList(LString(u"bargain")) : nullptr;
    if (bargain == nullptr)
        LASSERT_FAILURE(u"Bargaining data not found");
    bool found = false;
    const LString solvedEvent = bargain != nullptr ? bargain->GetString(LString(u"solvedevent"), &found) : LString();
    if (!found)
        LASSERT_FAILURE(u"");
    LEventManager* events = LEventManager::Get();
    // The event can be found only in an existing record, so bargain is not null inside this
    // branch.
    if (found && events != nullptr && events->IsEventSet(solvedEvent)) {
        // Cleared before the lines play, so the next start no longer comes here.
        if (LStateManager* states = LStateManager::Get())
            states->SetState(LString(u"bargaining_") + fName + u"_active", LString(u"boolean"), LString(u"false"),
                             true);
        const int open = fpTopicArea != nullptr ? fpTopicArea->GetOpenCount() : 0;
        // With topics still open the interface follows the lines; with none left the interview
        // finishes.
        PlayLevelSequence(bargain->GetList(LString(u"solved")), LString(u"bargainingsolved_") + fName + u"_done",
                          open <= 0, LString(u"Bargaining solved sequence not found"));
        return;
    }
    const LPropertyList* refusals = bargain != nullptr ? bargain->GetList(LString(u"denied")) : nullptr;
    if (refusals == nullptr) {
        PlayLevelSequence(nullptr, LString(), true, LString(u"Bargaining denied sequence not found"));
        return;
    }
    // The active state stays true here, so each later start comes back to this check until the
    // solved event is set.
    PlayLevelSequence(DrawEntry(refusals), LString(), true, LString(u"'denied' not found."));
}

// Offers the modes that the topic's data lists. A mode is left out once the event
// "<name>_<topic>_<mode>" is set, for example "abc_key1_flat" for interview "abc", topic "key1".
void QZInterview::SelectTopic(const LString& aKey)
{
    fSelectedTopic = aKey;
    ResetModeButtons(true);
    QZInterviewTopic* topic = GetTopic(aKey);
    const LPropertyList* modes = topic != nullptr ? topic->GetModes() : nullptr;
    LEventManager* events = LEventManager::Get();
    for (int i = 0; modes != nullptr && i < modes->GetCount(); ++i) {
        const LString key = modes->GetKey(i);
        for (int mode = 0; mode < 5; ++mode) {
            if (!key.EqualsIgnoreCase(kModeKeys[mode]))
                continue;
            const LString played = fName + u"_" + aKey + u"_" + kModeKeys[mode];
            if ((events == nullptr || !events->IsEventSet(played)) && fppModeButtons[mode] != nullptr)
                fppModeButtons[mode]->SetEnabled(true);
        }
    }
}

// Asks the selected topic in one mode. The mouse is held and the interview busy before the topic
// plays; when nothing plays, both are undone here at once. Returns true in every case.
bool QZInterview::PlayTopicMode(int aMode)
{
    if (fSelectedTopic.GetLength() == 0)
        return true;
    HoldMouse(true);
    fBusy = true;
    QZInterviewTopic* topic = GetTopic(fSelectedTopic);
    if (topic != nullptr)
        topic->PlayMode(aMode, this, 0);
    ResetModeButtons(false);
    // A mode without data plays nothing: the topic ends at once.
    if (topic == nullptr || topic->GetSequence() == nullptr) {
        ReleaseMouse();
        OnTopicDone(false);
    }
    return true;
}

// AddGood returns the new target, not the shown value, so the outcome is known while the gauge
// still climbs. From then on fEnding makes OnButtonEvent ignore every button, until the meter has
// blinked and calls End.
void QZInterview::AddGoodPoints()
{
    if (fpMeter == nullptr)
        return;
    // With 3 open topics the steps of 33.3 add up to about 100; the meter turns any target above
    // 98 into 100, so rounding cannot keep the last answer from reaching 99.
    if (fpMeter->AddGood(fGoodStep) >= 99.0f) {
        fEnding = true;
        fpMeter->SetInterview(this);
    }
}

void QZInterview::AddBadPoints()
{
    if (fpMeter == nullptr)
        return;
    if (fpMeter->AddBad(fBadStep) >= 99.0f) {
        fEnding = true;
        fpMeter->SetInterview(this);
    }
}

// Frees the interview for the next question: without the reset of fBusy, topic clicks, the exit
// button and mouse moves would stay blocked.
void QZInterview::OnTopicDone(bool)
{
    fSelectedTopic.Clear();
    fBusy = false;
    if (fpTopicArea != nullptr)
        fpTopicArea->Refresh();
}

// Called by the meter once a full gauge has blinked. Either result is stored in a state that the
// next Start reads, then the interface goes and the matching farewell plays, which finishes the
// interview.
void QZInterview::End(bool aSuccess)
{
    fEnding = false;
    if (aSuccess) {
        // Makes IsTalkOver true from now on, even if some topics are still open.
        if (LStateManager* states = LStateManager::Get())
            states->SetState(fNoInfoStateId, LString(u"true"), true);
        if (LEventManager* events = LEventManager::Get())
            events->AddEvent(LString(u"evt_interview") + fName + u"_complete", 0, true);
        if (fpInterfaceGroup != nullptr)
            fpInterfaceGroup->SetActive(false);
        // Otherwise a cover lifted during the farewell would bring the interface back through
        // Cover(false).
        fCoverInterface = false;
        PlayExit();
        return;
    }
    // The time of the failure goes into the state as text; IsDenialActive reads it back as a
    // number and measures the waiting time from it.
    LGameClock* clock = LGameClock::Get();
    LString now;
    now += clock != nullptr ? clock->GetTime() : 0.0f;
    if (LStateManager* states = LStateManager::Get())
        states->SetState(fDenialStateId, now, true);
    if (fpInterfaceGroup != nullptr)
        fpInterfaceGroup->SetActive(false);
    fCoverInterface = false;
    PlayFailedExit();
}

// Undoes what Start and ShowInterface set up: poses, topic input, interface, mouse, double clicks
// and cursor. It plays nothing and does not tell the scene to end the interview; FollowUp and
// HandOverToBargaining do that after it.
void QZInterview::Finish()
{
    for (int i = 0; fpCharacters != nullptr && i < fpCharacters->GetCount(); ++i) {
        if (QZCharacter* character = static_cast<QZCharacter*>(fpCharacters->GetAt(i)))
            character->SetInterviewPose(false, nullptr);
    }
    if (fpTopicArea != nullptr)
        fpTopicArea->SetMouseEnabled(false);
    // A phone call goes back to the full PDA, which the bar must not lie on;
    // nor must it lie on a screen laid over the scene.
    QZPDA* pda = QZPDA::GetExisting();
    QZPDAMinimized* minimized = QZPDAMinimized::Get();
    if (minimized != nullptr && (pda == nullptr || !pda->IsOpen()) && !SceneCovered(CurrentScene()))
        minimized->Show();
    if (fpInterfaceGroup != nullptr)
        fpInterfaceGroup->SetActive(false);
    fBusy = false;
    fRunning = false;
    // Works on the lock or, when covered, on the note of it, so no lock is taken back later. The
    // two cover flags below are cleared for the same reason.
    ReleaseMouse();
    if (LMouse* mouse = LMouse::Get())
        mouse->RemoveListener(this);
    fCoverListening = false;
    fCoverInterface = false;
    ReleaseDoubleClicks();
    if (!fPhoneCall) {
        if (QZCursor* cursor = QZCursor::Get())
            cursor->SetCursor(0, LString());
    }
    // Comes last, so that the listener finds the interview stopped and its mouse listener gone.
    NotifyListener(1);
}

// Cuts the talk off without farewell, stand-up or minimized bar, since the scene's characters are
// about to be deleted. Everything that points into the scene is dropped even when the interview is
// not running.
void QZInterview::LetGoOfScene(QZScene* apScene)
{
    // What plays stops first, while the characters it plays on still live.
    const bool playing = fpSequence != nullptr;
    delete fpSequence;
    fpSequence = nullptr;
    for (int i = 0; fpTopics != nullptr && i < fpTopics->GetCount(); ++i) {
        if (QZInterviewTopic* topic = static_cast<QZInterviewTopic*>(fpTopics->GetAt(i)))
            topic->StopSequence();
    }
    // OnSequenceDone may have asked for work at black; still pending, it would call AtBlack after
    // the scene is gone.
    if (QZScreenManager* screens = QZScreenManager::GetExisting())
        screens->Withdraw(this);
    // All interviews share one meter, so it is detached only if it would end this one.
    if (fpMeter != nullptr && fpMeter->GetInterview() == this)
        fpMeter->SetInterview(nullptr);
    delete fpCharacters;
    fpCharacters = nullptr;
    fpSeatHotspot = nullptr;
    fEnding = false;
    fFinishAfterSequence = false;
    fShowAfterSequence = false;
    fSelectedTopic.Clear();
    fBusy = false;
    fDragging = false;
    // When the listener is the departing scene itself, it is dropped and not notified. Any other
    // listener still gets code 1 at the end, provided the interview was running.
    QZInterviewListener* listener = fpListener;
    if (apScene != nullptr && listener == static_cast<QZInterviewListener*>(apScene)) {
        fpListener = nullptr;
        listener = nullptr;
    }
    // The line that was cut off leaves the bar.
    if (fRunning || playing) {
        if (QZSubtitle* subtitle = QZSubtitle::GetExisting())
            subtitle->Hide();
    }
    // From here on only a running interview has something to give back. One that never started
    // must not touch the cursor, or the interface that another interview may be using.
    if (!fRunning)
        return;
    fRunning = false;
    StopToolTipTimer();
    if (fpToolTip != nullptr)
        fpToolTip->Hide();
    if (fpTopicArea != nullptr)
        fpTopicArea->SetMouseEnabled(false);
    if (fpInterfaceGroup != nullptr)
        fpInterfaceGroup->SetActive(false);
    // Only the talk's own hold on the mouse goes: a screen that covers the
    // scene keeps its own.
    if (LMouse* mouse = LMouse::GetExisting())
        mouse->Forget(this);
    fCovered = false;
    fCoverLock = false;
    fCoverListening = false;
    fCoverInterface = false;
    ReleaseDoubleClicks();
    if (!fPhoneCall) {
        if (QZCursor* cursor = QZCursor::GetExisting())
            cursor->SetCursor(0, LString());
    }
    if (listener != nullptr)
        listener->OnInterviewEvent(1);
}

void QZInterview::StandUp()
{
    // The seat belongs to the run that the seated hotspot started: this end
    // takes it, so no later end (a phone call, a start from elsewhere)
    // stands the player up again.
    QZHotspot* seat = fpSeatHotspot;
    fpSeatHotspot = nullptr;
    QZScene* scene = CurrentScene();
    // A run that no seated hotspot started leaves the player and the scene's input as they are.
    if (seat == nullptr || scene == nullptr)
        return;
    scene->SetInputEnabled(false);
    scene->SetHotspotsEnabled(false);
    if (QZCharacter* player = scene->GetPlayer())
        player->PlayAction(QZCharacter::kActionStandUp, seat);
}

// Leaves the talk so that the player can look for something to offer. The state set here sends the
// next Start to SetupBargaining.
void QZInterview::HandOverToBargaining()
{
    if (LStateManager* states = LStateManager::Get())
        states->SetState(LString(u"bargaining_") + fName + u"_active", LString(u"boolean"), LString(u"true"), false);
    // Finish goes first because it may show the minimized bar, which is then maximized to the
    // inventory panel.
    Finish();
    if (QZScene* scene = CurrentScene()) {
        scene->SetCut(LString(u"-"));
        scene->EndInterview();
    }
    if (QZPDAMinimized* minimized = QZPDAMinimized::Get())
        minimized->Maximize(false);
    if (QZPDA* pda = QZPDA::Get())
        pda->SetPanel(LString(u"inventory"));
    HideSubtitle();
    StandUp();
}

// Start sends code 0; Finish sends code 1, as does LetGoOfScene when it cuts off a running talk.
void QZInterview::NotifyListener(int aCode)
{
    if (fpListener != nullptr)
        fpListener->OnInterviewEvent(aCode);
}

// Two ways on: a sequence that names a target scene leads to a scene change through AtBlack, any
// other is deleted and FollowUp decides.
void QZInterview::OnSequenceDone()
{
    ReleaseMouse();
    fSelectedTopic.Clear();
    if (fpSequence != nullptr && fpSequence->GetTargetScene().GetLength() > 0) {
        if (QZScreenManager* screens = QZScreenManager::Get()) {
            // The sequence is kept, because AtBlack reads the target scene from it, and fBusy
            // stays true, so input remains blocked until then.
            screens->Ask(QZScreenRequest::Work(this, 0));
            return;
        }
    }
    delete fpSequence;
    fpSequence = nullptr;
    fBusy = false;
    if (fpTopicArea != nullptr)
        fpTopicArea->Refresh();
    FollowUp();
}

// Carries out what PlayLevelSequence or PlayIntros planned. Each flag is cleared before acting, so
// a second call does nothing; with neither set, nothing follows.
void QZInterview::FollowUp()
{
    if (fFinishAfterSequence) {
        fFinishAfterSequence = false;
        HideSubtitle();
        Finish();
        QZScene* scene = CurrentScene();
        // A phone call has no interview of the scene to end: the player gets an action and ambient
        // behaviour back instead.
        if (fPhoneCall) {
            QZCharacter* player = scene != nullptr ? scene->GetPlayer() : nullptr;
            if (player != nullptr) {
                player->PlayAction(QZCharacter::kActionPhoneIn, nullptr);
                player->SetAmbientPaused(false);
            }
        } else if (scene != nullptr) {
            scene->EndInterview();
        }
        if (scene != nullptr)
            scene->SetCut(LString(u"-"));
        if (QZCutScenePlayer* cutScenes = QZCutScenePlayer::Get())
            cutScenes->TriggerInterview(fName);
        StandUp();
    } else if (fShowAfterSequence) {
        fShowAfterSequence = false;
        HideSubtitle();
        ShowInterface();
    }
}

// Runs the scene change that OnSequenceDone asked for. Everything needed later is copied into
// locals first, since the interview may not outlive the load.
void QZInterview::AtBlack(int)
{
    fBusy = false;
    if (LMouse* mouse = LMouse::Get())
        mouse->RemoveListener(this);
    fCoverListening = false;

    const LString target = fpSequence != nullptr ? fpSequence->GetTargetScene() : LString();
    LString sceneId = target;
    const int bar = target.Find(u"|", 0);
    // The target is a scene id, optionally followed by a bar and a word. "lab|false" has its bar
    // at 3, giving the id "lab" and the word "false"; any other word is ignored. Without a bar the
    // whole text is the id.
    if (bar > 0) {
        sceneId = target.Substring(0, bar, 0);
        if (target.Substring(bar + 1, target.GetLength() - bar - 1, 0) == LString(u"false")) {
            fFinishAfterSequence = true;
            fShowAfterSequence = false;
        }
    }
    // The characters and the seat belong to the scene that is being left.
    delete fpCharacters;
    fpCharacters = nullptr;
    fpSeatHotspot = nullptr;
    delete fpSequence;
    fpSequence = nullptr;
    // Runs after the characters and the seat are dropped, so it sets no poses on them, but it
    // still frees the mouse and notifies the listener before the scene changes.
    Finish();
    // Loading the scene may delete this interview: nothing of it is used
    // after the call.
    QZSceneManager* scenes = QZSceneManager::Get();
    if (scenes == nullptr)
        return;
    scenes->LoadScene(sceneId, true, false);
    if (QZScene* scene = scenes->GetCurrentScene()) {
        scene->SetInputEnabled(false);
        HideSubtitle();
        scene->SetInputEnabled(true);
        scene->SetHotspotsEnabled(true);
    }
}

// fHovering doubles as the mark that the interview is registered for frames, so it is taken off
// the frame manager only when it was put there.
void QZInterview::StopToolTipTimer()
{
    if (fHovering) {
        if (LFrameManager* frames = LFrameManager::GetExisting())
            frames->RemoveListener(this);
    }
    fHovering = false;
}

// Sorts buttons by id: exit, drag, the modes, and anything else is taken as a topic key. Event 4
// triggers an action; only the drag button reacts to event 0 instead.
void QZInterview::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    if (fEnding || fSettingUp)
        return;
    if (aButtonId == LString(u"btn_exit")) {
        if (aEvent == 4 && !fBusy)
            PlayExit();
        return;
    }
    if (aButtonId == LString(u"btn_drag")) {
        if (aEvent == 0)
            StartDrag();
        return;
    }
    // Every id that begins with "mode" ends in this branch, so a topic key must not begin that
    // way: its clicks would be dropped.
    if (aButtonId.Substring(0, 4, 0) == LString(u"mode")) {
        // 5 means that no mode id matched.
        int mode = 5;
        for (int i = 0; i < 5; ++i) {
            if (aButtonId == LString(kModeIds[i]))
                mode = i;
        }
        if (aEvent != 4 || mode >= 5)
            return;
        StopToolTipTimer();
        if (fpToolTip != nullptr)
            fpToolTip->FadeOut();
        if (LGameClock* clock = LGameClock::Get())
            clock->AdvanceTime(kModeTime, true);
        PlayTopicMode(mode);
        return;
    }
    if (aEvent != 4 || fBusy)
        return;
    // A second click on the selected topic takes the selection back.
    if (aButtonId.EqualsIgnoreCase(fSelectedTopic)) {
        fSelectedTopic.Clear();
        ResetModeButtons(false);
    } else {
        SelectTopic(aButtonId);
    }
    if (fpTopicArea != nullptr)
        fpTopicArea->Refresh();
}

// Keeps the distance from pointer to group, so the group does not jump to the pointer. Group at
// (100, 80) and pointer at (130, 90) give (-30, -10); with the pointer at (150, 95) the group lies
// at (120, 85).
void QZInterview::StartDrag()
{
    if (fpInterfaceGroup == nullptr)
        return;
    fDragging = true;
    LMouse* mouse = LMouse::Get();
    const LVector2 pointer = mouse != nullptr ? mouse->GetPosition() : LVector2();
    const LVector2 at = fpInterfaceGroup->GetLocalPosition();
    fDragOffset.Set(at.x - pointer.x, at.y - pointer.y);
}

// True when the move has been used up and hover handling must be skipped. While busy only the
// cursor picture follows the pointer, and busy goes before dragging.
bool QZInterview::FollowBusyOrDrag(const LVector2& aPosition)
{
    LMouse* mouse = LMouse::Get();
    if (fBusy) {
        if (LCursor* cursor = LCursor::Get())
            cursor->OnMouseMove(aPosition);
    } else if (fDragging) {
        if (fpInterfaceGroup != nullptr) {
            fpInterfaceGroup->SetPosition(aPosition.x + fDragOffset.x, aPosition.y + fDragOffset.y);
            fpInterfaceGroup->UpdateAll();
        }
    } else {
        return false;
    }
    if (mouse != nullptr)
        mouse->Consume();
    return true;
}

// Starts the tooltip delay when the pointer comes onto another mode button and ends it when it
// leaves them all.
void QZInterview::OnMouseMove(const LVector2& aPosition)
{
    if (FollowBusyOrDrag(aPosition))
        return;
    int found = -1;
    for (int i = 0; i < 5 && found < 0; ++i) {
        LButton* button = fppModeButtons[i];
        if (button == nullptr || !button->IsVisible())
            continue;
        if (Covers(button->GetStateObject(button->GetState()), aPosition))
            found = i;
    }
    if (found >= 0) {
        // Resting on the same button does not restart the delay, nor does it bring a tooltip back
        // that has already been shown or faded out by a click.
        if (found != fHoveredMode) {
            if (fpToolTip != nullptr)
                fpToolTip->Hide();
            fToolTipMode = found;
            // Moving straight from one button to the next keeps the existing frame registration
            // and only restarts the time.
            if (!fHovering) {
                if (LFrameManager* frames = LFrameManager::Get())
                    frames->AddListener(this, 0.0f);
            }
            fHovering = true;
            fHoverStart = Now();
        }
    } else {
        StopToolTipTimer();
        if (fpToolTip != nullptr && fHoveredMode >= 0)
            fpToolTip->FadeOut();
    }
    fHoveredMode = found;
}

// Registered only while a tooltip is due. It stops its own timer before showing the text, so each
// hover shows it once.
void QZInterview::OnFrame()
{
    if (Now() - fHoverStart <= kToolTipDelay)
        return;
    StopToolTipTimer();
    LMouse* mouse = LMouse::Get();
    LVector2 at = mouse != nullptr ? mouse->GetPosition() : LVector2();
    // Normally the tooltip goes 20 above the pointer, 300 becoming 280. Within 50 of the top there
    // is too little room and it goes below: 40 becomes 70.
    at.Set(at.x, at.y > 50.0f ? at.y - 20.0f : at.y + 30.0f);
    if (fpToolTip == nullptr || fToolTipMode < 0 || fToolTipMode >= 5)
        return;
    fpToolTip->SetText(fToolTipMode < fToolTipTexts.GetCount() ? fToolTipTexts[fToolTipMode] : LString());
    // A disabled mode gets its tooltip too, told apart by another background colour.
    const bool enabled = fppModeButtons[fToolTipMode] != nullptr && fppModeButtons[fToolTipMode]->IsEnabled();
    fpToolTip->SetBackgroundColor(enabled ? LColor(0.8f, 0.96f, 1.0f, 0.62f) : LColor(0.8f, 0.4f, 0.4f, 0.4f));
    fpToolTip->SetPosition(at.x, at.y);
    fpToolTip->FadeIn();
}

// While busy every release is swallowed. Otherwise a release of any button ends a drag, and button
// 2 is consumed whether or not a drag was on.
void QZInterview::OnButtonUp(int aButton)
{
    LMouse* mouse = LMouse::Get();
    if (fBusy) {
        if (mouse != nullptr)
            mouse->Consume();
        return;
    }
    if (fDragging) {
        fDragging = false;
        if (mouse != nullptr)
            mouse->Consume();
    }
    if (aButton == 2 && mouse != nullptr)
        mouse->Consume();
}

// While busy the wheel is swallowed, so the topic list cannot move under a playing answer.
// Otherwise a negative delta scrolls down and anything else up; here the event is not consumed.
void QZInterview::OnWheel(float aDelta)
{
    if (fBusy) {
        if (LMouse* mouse = LMouse::Get())
            mouse->Consume();
        return;
    }
    LScrollBar* bar = fpScrollBar != nullptr ? fpScrollBar->GetScrollBar() : nullptr;
    if (bar == nullptr)
        return;
    if (aDelta < 0.0f)
        bar->ScrollDown();
    else
        bar->ScrollUp();
}
