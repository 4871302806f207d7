/*
 * Turns one record into a playable interview question and carries out the consequences of the
 * answer. Create reads what holds for the whole question and must run before PlayMode, which
 * copies the chosen mode's outcome into members and starts a sequence with this object as
 * listener. The outcome waits in those members until OnSequenceDone applies it, so nothing takes
 * effect when playback starts. The interview and the mode lists are borrowed and must outlive
 * their use here, while the sequence and both copied lists are owned.
 */
#include "interview/QZInterviewTopic.h"

#include "container/LFloat.h"
#include "container/LPropertyList.h"
#include "container/LVectorString.h"
#include "event/LEventManager.h"
#include "interview/QZExpertInterview.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewSequence.h"
#include "memory/LMemoryManager.h"
#include "pda/QZInventoryPanel.h"
#include "pda/QZPDA.h"
#include "script/LScriptBuilder.h"
#include "state/LStateManager.h"
#include "stdlib/LLog.h"
#include "Input/LMouse.h"
#include "ui/QZSubtitle.h"
#include "time/LGameClock.h"

namespace {

// The mode keys of a topic's "modes" list, by mode index.
const char16_t* const kModeKeys[5] = {u"conf", u"decp", u"flat", u"stra", u"empa"};

void RaiseEvent(const LString& aId)
{
    if (aId.GetLength() == 0)
        return;
    // A topic answered again in another mode raises its events once.
    if (LEventManager* events = LEventManager::Get(); events != nullptr && !events->IsEventSet(aId))
        events->AddEvent(aId, 0, true);
}

// The caller owns the copy. Null means the key is missing, whereas a key that is present yields a
// list even if it has no entries.
LVectorString* CopyPieces(const LPropertyList* apList, const char16_t* apKey)
{
    bool found = false;
    const LVectorString pieces = apList->GetVectorString(LString(apKey), &found);
    return found ? LNEW LVectorString(pieces) : nullptr;
}

} // namespace

QZInterviewTopic::QZInterviewTopic()
    : fpInterview(nullptr), fRoute(0), fpModes(nullptr), fDelay(0.0f), fGood(false), fBargain(false),
      fpSequence(nullptr), fpStateChanges(nullptr), fpDoneEvents(nullptr)
{
}

// Only owned objects are freed; fpInterview and fpModes belong to others.
QZInterviewTopic::~QZInterviewTopic()
{
    delete fpSequence;
    delete fpStateChanges;
    delete fpDoneEvents;
}

LString QZInterviewTopic::ToString() const
{
    return FormatDump("QZInterviewTopic", this);
}

int QZInterviewTopic::Create(const LString& aId, const LPropertyList* apRecord)
{
    fId = aId;
    bool found = false;
    fDoneEvent = apRecord != nullptr ? apRecord->GetString(LString(u"doneevent"), &found) : LString();
    fViewedEvent = apRecord != nullptr ? apRecord->GetString(LString(u"viewedevent"), &found) : LString();

    LString dependencies = apRecord != nullptr ? apRecord->GetString(LString(u"dependencies"), &found) : LString();
    // A topic without a condition gets one that is true, so it is open from the start.
    if (apRecord == nullptr || !found)
        dependencies = LString(u"script[true]");
    LScriptBuilder* builder = LScriptBuilder::Get();
    if (builder == nullptr || !builder->Build(dependencies, &fDependencies))
        LASSERT_FAILURE(u"Script build failure.");

    fpModes = apRecord != nullptr ? apRecord->GetList(LString(u"modes")) : nullptr;
    if (fpModes == nullptr)
        LASSERT_FAILURE(u"List not found: 'modes'.");

    fBargain = apRecord != nullptr && apRecord->GetBool(LString(u"bargain"), &found);

    // Cleared first so that a second Create without this key keeps no old event or delay.
    fDelayedEvent.Clear();
    fDelay = 0.0f;
    const LString delayed = apRecord != nullptr ? apRecord->GetString(LString(u"delayedevent"), &found) : LString();
    if (apRecord != nullptr && found) {
        LVectorString pieces;
        // "call|2.5" gives the event "call" and a delay of 2.5; "call" alone keeps the delay 0.
        delayed.Split(LString(u"|"), pieces);
        if (pieces.GetCount() > 0)
            fDelayedEvent = pieces[0];
        if (pieces.GetCount() > 1)
            fDelay = LFloat(pieces[1]).value;
    }
    return 1;
}

int QZInterviewTopic::PlayMode(int aMode, QZInterview* apInterview, int aRoute)
{
    fRoute = aRoute;
    if (apInterview == nullptr)
        LASSERT_FAILURE(u"NULL arg.");
    fpInterview = apInterview;
    const LPropertyList* mode =
        aMode >= 0 && aMode < 5 && fpModes != nullptr ? fpModes->GetList(LString(kModeKeys[aMode])) : nullptr;
    // Leaving here keeps the previous sequence and lists, though the route and interview have
    // already been replaced.
    if (mode == nullptr) {
        LASSERT_FAILURE(u"Missing mode data.");
        return 1;
    }
    delete fpStateChanges;
    fpStateChanges = CopyPieces(mode, u"statechanges");
    delete fpDoneEvents;
    fpDoneEvents = CopyPieces(mode, u"doneevents");

    bool found = false;
    const LString type = mode->GetString(LString(u"type"), &found);
    if (!found)
        LASSERT_FAILURE(u"Missing property: 'type'.");
    fGood = found && type.EqualsIgnoreCase(u"good");
    fItemId = mode->GetString(LString(u"additem"), &found);

    delete fpSequence;
    fpSequence = LNEW QZInterviewSequence();
    if (fpSequence != nullptr) {
        // For topic "t1" and mode 2 the sequence is named "t1_flat".
        fpSequence->Create(fId + u"_" + kModeKeys[aMode], mode, fpInterview);
        fpSequence->Play(this);
    }
    return 1;
}

void QZInterviewTopic::StopSequence()
{
    // The copied lists stay behind until ApplyChanges, the next PlayMode or the destructor frees
    // them.
    delete fpSequence;
    fpSequence = nullptr;
}

void QZInterviewTopic::OnSequenceDone()
{
    if (LMouse* mouse = LMouse::GetExisting())
        mouse->Unlock();
    // Deleted before the outcome is applied, so a pointer taken earlier from GetSequence is no
    // longer valid from here on.
    delete fpSequence;
    fpSequence = nullptr;
    if (fpStateChanges != nullptr || fpDoneEvents != nullptr)
        ApplyChanges();
    RaiseEvent(fViewedEvent);

    LGameClock* clock = LGameClock::Get();
    if (fGood && fDelayedEvent.GetLength() > 0 && clock != nullptr)
        clock->ScheduleEvent(fDelayedEvent, fDelay, clock->GetCurrentClock());

    // A good bargaining answer ends here: its done event is raised before the handover, and the
    // points, item and OnTopicDone steps below are skipped.
    if (fGood && fBargain) {
        RaiseEvent(fDoneEvent);
        if (fpInterview != nullptr)
            fpInterview->HandOverToBargaining();
        return;
    }
    if (fGood) {
        if (fpInterview != nullptr)
            fpInterview->AddGoodPoints();
        RaiseEvent(fDoneEvent);
    } else if (fpInterview != nullptr) {
        fpInterview->AddBadPoints();
    }
    if (fItemId.GetLength() > 0) {
        QZPDA* pda = QZPDA::Get();
        QZInventoryPanel* inventory = pda != nullptr ? pda->GetInventoryPanel() : nullptr;
        if (inventory != nullptr)
            inventory->AddItem(fItemId);
    }
    if (fpInterview != nullptr) {
        // The cast is unchecked, so route 1 may only be passed to PlayMode together with a
        // QZExpertInterview.
        if (fRoute == 1)
            static_cast<QZExpertInterview*>(fpInterview)->OnTopicDone();
        else
            fpInterview->OnTopicDone(fGood);
        // Asked after OnTopicDone, so that a sequence playing by then keeps its subtitle on the
        // bar.
        if (!fpInterview->IsPlayingSequence())
            if (QZSubtitle* subtitle = QZSubtitle::Get())
                subtitle->Hide();
    }
}

void QZInterviewTopic::ApplyChanges()
{
    if (fpDoneEvents != nullptr) {
        for (int i = 0; i < fpDoneEvents->GetCount(); ++i)
            RaiseEvent((*fpDoneEvents)[i]);
        delete fpDoneEvents;
        fpDoneEvents = nullptr;
    }
    if (fpStateChanges != nullptr) {
        LStateManager* states = LStateManager::Get();
        // Whole triples only: a trailing id or id and type are left out.
        for (int i = 0; states != nullptr && i + 2 < fpStateChanges->GetCount(); i += 3) {
            // A triple is id, type, value; the type is used only for a state not yet known. Seven
            // entries make two triples, at 0 and 3.
            const LString id = (*fpStateChanges)[i];
            if (states->HasState(id))
                states->SetState(id, (*fpStateChanges)[i + 2], true);
            else
                states->SetState(id, (*fpStateChanges)[i + 1], (*fpStateChanges)[i + 2], true);
        }
        // Freed even without a state manager, in which case the changes are dropped.
        delete fpStateChanges;
        fpStateChanges = nullptr;
    }
}
