/*
 * Runs several game clocks whose times are kept as number states in the state manager, one state
 * per clock. AdvanceTime drives the rest: it stores the new time, calls the listeners if asked and
 * then fires the triggers that have come due. Schedule turns a delay into an absolute due time,
 * and InsertTrigger keeps fpTriggers sorted by it, an order FireDueTriggers depends on. The clock
 * owns its triggers but not its listeners. OnSave and OnLoad carry the current clock and the
 * triggers, not the clock times.
 */
#include "time/LGameClock.h"

#include "container/LVector.h"
#include "event/LEvent.h"
#include "memory/LMemoryManager.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LIStream.h"
#include "stdlib/LLog.h"
#include "time/LClockListener.h"
#include "time/LDelayedTrigger.h"

namespace {

// The number held by a clock's time state; null when it holds none.
const float* NumberOf(const LIState* apState)
{
    // GetValue gives an untyped pointer, so the type has to be tested before the cast to float.
    if (apState == nullptr || apState->GetType() != LIState::TYPE_NUMBER)
        return nullptr;
    return static_cast<const float*>(apState->GetValue());
}

} // namespace

LGameClock* LGameClock::sInstance = nullptr;

LGameClock* LGameClock::Get()
{
    if (sInstance != nullptr)
        return sInstance;
    sInstance = LNEW LGameClock();
    if (sInstance == nullptr) {
        LASSERT_FAILURE(u"");
        return nullptr;
    }
    LCleaner* cleaner = LCleaner::Get();
    if (cleaner != nullptr)
        cleaner->AddInstance(sInstance);
    return sInstance;
}

LGameClock::LGameClock() : fCurrentClock(0), fpListeners(LNEW LVector()), fpTriggers(LNEW LVector())
{
    SetRestoreId(LString(u"gameclock"));
}

LGameClock::~LGameClock()
{
    // Clear still uses fpTriggers, so it has to run before the vectors are deleted.
    Clear();
    if (sInstance == this)
        sInstance = nullptr;
    delete fpListeners;
    delete fpTriggers;
}

bool LGameClock::Initialize(void*)
{
    return true;
}

LString LGameClock::TimeStateId(int aClock)
{
    // Clock 2, for example, is kept under "currenttime_clock_2".
    return LString(u"currenttime_clock_") + aClock;
}

float LGameClock::ReadTime(int aClock, bool aNotify)
{
    LStateManager* states = LStateManager::Get();
    if (states == nullptr)
        return 0.0f;
    LString id = TimeStateId(aClock);
    LIState* state = states->GetState(id);
    if (state == nullptr) {
        // Reading a clock that has no state yet creates it at 0, and aNotify matters only for that
        // creation. A state of another type is left alone and reads as 0.
        states->SetState(id, LString(u"number"), LString(u"0"), aNotify);
        return 0.0f;
    }
    const float* time = NumberOf(state);
    return time != nullptr ? *time : 0.0f;
}

float LGameClock::GetTime()
{
    return ReadTime(fCurrentClock, false);
}

float LGameClock::GetTime(int aClock)
{
    return ReadTime(aClock, true);
}

void LGameClock::AdvanceTime(float aDelta, bool aNotify)
{
    AdvanceTime(fCurrentClock, aDelta, aNotify);
}

void LGameClock::AdvanceTime(int aClock, float aDelta, bool aNotify)
{
    LStateManager* states = LStateManager::Get();
    if (states == nullptr)
        return;
    LString id = TimeStateId(aClock);
    const float* time = NumberOf(states->GetState(id));
    // A clock without a number counts from zero, so its new time is the delta itself.
    float now = aDelta;
    if (time != nullptr) {
        // The sum goes into a local before SetState, because time points at the value that call
        // replaces. A clock at 12.5 advanced by 0.5 stores 13 and passes 13 on below.
        now = *time + aDelta;
        states->SetState(id, static_cast<const void*>(&now), true);
    } else {
        states->SetState(id, LString(u"number"), LString() + aDelta, true);
    }
    // aNotify governs only the clock listeners: the state is set with true whatever it says, and
    // due triggers fire in any case. Listeners hear of the new time before any trigger acts on it.
    if (aNotify)
        NotifyListeners(aClock, now);
    FireDueTriggers(aClock, now);
}

void LGameClock::ResetTime()
{
    ResetTime(fCurrentClock);
}

void LGameClock::ResetTime(int aClock)
{
    LStateManager* states = LStateManager::Get();
    if (states == nullptr)
        return;
    LString id = TimeStateId(aClock);
    // Pending triggers keep their absolute due times: one due at 30 on a clock reset from 25 now
    // has 30 to wait instead of 5.
    if (NumberOf(states->GetState(id)) != nullptr) {
        float zero = 0.0f;
        states->SetState(id, static_cast<const void*>(&zero), true);
    } else {
        states->SetState(id, LString(u"number"), LString(u"0"), true);
    }
}

void LGameClock::Clear()
{
    // Only the selected clock and the triggers are reset; clock times and listeners stay as they
    // are.
    fCurrentClock = 0;
    int count = fpTriggers->GetCount();
    // The vector holds untyped pointers, so the cast is needed for each trigger's destructor to
    // run and release its item.
    for (int i = 0; i < count; ++i)
        delete static_cast<LDelayedTrigger*>((*fpTriggers)[i]);
    fpTriggers->SetCount(0);
}

// Takes over apItem whatever the outcome: when the answer is false, the item has already been
// deleted.
bool LGameClock::Schedule(int aType, LISerializable* apItem, float aDelay, int aClock)
{
    if (aClock < 0)
        aClock = fCurrentClock;
    // The due time is absolute: a delay of 3 on a clock at 12 gives 15.
    float due = GetTime(aClock) + aDelay;
    LDelayedTrigger* trigger = LNEW LDelayedTrigger();
    // If either step fails, the trigger has not taken the item, so both are deleted here. A null
    // item ends here too, since Set refuses it and deleting null does nothing.
    if (trigger == nullptr || !trigger->Set(aType, due, aClock, apItem)) {
        delete trigger;
        delete apItem;
        return false;
    }
    if (!InsertTrigger(trigger)) {
        // The trigger owns the item by now; deleting apItem as well would free it twice.
        delete trigger;
        return false;
    }
    return true;
}

bool LGameClock::ScheduleEvent(const LString& aId, float aDelay, int aClock)
{
    return Schedule(LDelayedTrigger::TYPE_EVENT, LNEW LEvent(aId), aDelay, aClock);
}

bool LGameClock::ScheduleState(const LString& aId, int aType, const void* apValue, float aDelay, int aClock)
{
    LIState* state = LNEW LIState();
    if (state == nullptr)
        return false;
    // The state belongs to this method until Schedule is called, so a refused Set has to delete it
    // here.
    if (!state->Set(aId, aType, apValue)) {
        delete state;
        return false;
    }
    return Schedule(LDelayedTrigger::TYPE_STATE, state, aDelay, aClock);
}

bool LGameClock::ScheduleState(const LString& aId, const LString& aValue, float aDelay, int aClock)
{
    // Type constant and pointer must match in these overloads (LString, float or bool), because
    // the value travels as an untyped address.
    return ScheduleState(aId, LIState::TYPE_STRING, &aValue, aDelay, aClock);
}

bool LGameClock::ScheduleState(const LString& aId, float aValue, float aDelay, int aClock)
{
    return ScheduleState(aId, LIState::TYPE_NUMBER, &aValue, aDelay, aClock);
}

bool LGameClock::ScheduleState(const LString& aId, bool aValue, float aDelay, int aClock)
{
    return ScheduleState(aId, LIState::TYPE_BOOLEAN, &aValue, aDelay, aClock);
}

bool LGameClock::InsertTrigger(LDelayedTrigger* apTrigger)
{
    if (apTrigger == nullptr)
        return false;
    int count = fpTriggers->GetCount();
    for (int i = 0; i < count; ++i) {
        // Only a strictly later trigger is displaced, so equal due times fire in the order they
        // were scheduled. With 5, 8, 8 in the list, a new 6 goes to index 1 and a new 8 to the
        // end.
        if (static_cast<LDelayedTrigger*>((*fpTriggers)[i])->GetTime() > apTrigger->GetTime())
            return fpTriggers->AddAt(i, apTrigger) != 0;
    }
    return fpTriggers->Add(apTrigger) != 0;
}

void LGameClock::FireDueTriggers(int aClock, float aTime)
{
    // The search restarts after each firing, because listeners reached through Fire may schedule,
    // clear or fire triggers and make an old index or count wrong.
    for (;;) {
        LDelayedTrigger* due = nullptr;
        int count = fpTriggers->GetCount();
        for (int i = 0; i < count; ++i) {
            LDelayedTrigger* trigger = static_cast<LDelayedTrigger*>((*fpTriggers)[i]);
            // The list is sorted across all clocks, so the first later trigger ends the search.
            // For clock 0 at time 10, an entry due at 4 on clock 1 is passed over, one due at 9 on
            // clock 0 fires, and one due at 12 stops the scan.
            if (trigger->GetTime() > aTime)
                break;
            if (trigger->GetClock() == aClock) {
                due = trigger;
                // Taken out before it fires, so a nested advance cannot fire it again and no entry
                // is left pointing at the deleted trigger.
                fpTriggers->RemoveAt(i, nullptr);
                break;
            }
        }
        if (due == nullptr)
            return;
        due->Fire();
        delete due;
    }
}

void LGameClock::NotifyListeners(int aClock, float aTime)
{
    fPasses.Run<LClockListener>(*fpListeners,
                                [aClock, aTime](LClockListener* apListener) { apListener->OnClockAdvanced(aClock, aTime); });
}

int LGameClock::GetTriggerCount() const
{
    return fpTriggers->GetCount();
}

LDelayedTrigger* LGameClock::GetTriggerAt(int aIndex) const
{
    if (aIndex < 0 || aIndex >= fpTriggers->GetCount())
        return nullptr;
    return static_cast<LDelayedTrigger*>((*fpTriggers)[aIndex]);
}

bool LGameClock::AddListener(LClockListener* apListener)
{
    if (apListener == nullptr) {
        LERROR(u"Add listener failure. apListener == NULL.");
        return false;
    }
    // A repeated add succeeds without a second entry, so one RemoveListener is enough.
    if (fpListeners->Contains(apListener))
        return true;
    if (!fpListeners->Add(apListener))
        LASSERT_FAILURE(u"AddListener failure.");
    return true;
}

bool LGameClock::RemoveListener(LClockListener* apListener)
{
    if (apListener == nullptr) {
        LERROR(u"RemoveListener failure. NULL arg.");
        return false;
    }
    int index = fpListeners->IndexOf(apListener);
    if (index == -1) {
        LERROR(u"RemoveListener failure.");
        return false;
    }
    if (!fpListeners->RemoveAt(index, nullptr))
        LASSERT_FAILURE(u"RemoveListener failure.");
    // Running passes work on their own copies of the list. Without this, a listener removed and
    // destroyed inside a callback could still be called.
    fPasses.Forget(apListener);
    return true;
}

bool LGameClock::OnSave(LIStream& aStream)
{
    int count = fpTriggers->GetCount();
    // OnLoad reads in this same order: current clock, count, then the triggers.
    bool written = aStream.WriteInt(fCurrentClock);
    written = aStream.WriteInt(count) && written;
    for (int i = 0; i < count; ++i) {
        LDelayedTrigger* trigger = static_cast<LDelayedTrigger*>((*fpTriggers)[i]);
        if (trigger == nullptr) {
            LASSERT_FAILURE(u"");
            written = false;
            continue;
        }
        written = trigger->Write(aStream) && written;
    }
    return written;
}

bool LGameClock::OnLoad(LIStream& aStream, float)
{
    Clear();
    int count = 0;
    if (!aStream.ReadInt(fCurrentClock) || !aStream.ReadInt(count) || count < 0)
        return false;
    for (int i = 0; i < count; ++i) {
        LDelayedTrigger* trigger = LNEW LDelayedTrigger();
        if (trigger == nullptr)
            return false;
        // Plain Add is enough because the triggers were written in due order. On a failure the
        // ones already read stay in the list.
        if (!trigger->Read(aStream) || !fpTriggers->Add(trigger)) {
            delete trigger;
            return false;
        }
    }
    return true;
}

LString LGameClock::ToString() const
{
    return FormatDump("LGameClock", this);
}
