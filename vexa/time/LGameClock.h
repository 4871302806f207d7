// LGameClock: the game's numbered clocks, one of them current, and the
// delayed triggers scheduled on them. A clock keeps no time of its own: clock
// N's time is the number state "currenttime_clock_N" of LStateManager, so it
// is saved with the states, visible to scripts and announced to state
// listeners. Clocks advance only when the game says so; advancing a clock
// fires its due triggers in time order (equal times in scheduling order),
// while triggers of other clocks stay pending.
#pragma once

#include "object/LIRestorable.h"
#include "stdlib/LNotifyPasses.h"

class LClockListener;
class LDelayedTrigger;
class LVector;

class LGameClock : public LIRestorable
{
public:
    // Creates the clock on first use and hands it to LCleaner; after it was
    // destroyed the next call makes a new one.
    static LGameClock* Get();

    // Destroys the pending triggers.
    ~LGameClock() override;

    bool Initialize(void* apArgument) override;

    // The clock's time; a clock never used gets its time state, at 0. The
    // first form makes it without notification, the second with.
    float GetTime();
    float GetTime(int aClock);

    // Adds aDelta to the clock's time (the state is set with notification),
    // tells the clock listeners when aNotify, and fires the clock's due
    // triggers whatever aNotify says. A delta of 0 still fires.
    void AdvanceTime(float aDelta, bool aNotify);
    void AdvanceTime(int aClock, float aDelta, bool aNotify);
    // Sets the time to 0 (with state notification); triggers stay pending.
    void ResetTime();
    void ResetTime(int aClock);

    void SetCurrentClock(int aClock) { fCurrentClock = aClock; }
    int GetCurrentClock() const { return fCurrentClock; }
    // Current clock back to 0 and every pending trigger destroyed; clock times stay.
    void Clear();

    // Schedules the event aDelay after the clock's present time (a negative
    // clock means the current one). The event carries the current clock's
    // time at scheduling, not the time it fires at.
    bool ScheduleEvent(const LString& aId, float aDelay, int aClock);
    // Schedules a state of the type with a copy of the value apValue points to.
    bool ScheduleState(const LString& aId, int aType, const void* apValue, float aDelay, int aClock);
    bool ScheduleState(const LString& aId, const LString& aValue, float aDelay, int aClock);
    bool ScheduleState(const LString& aId, const char16_t* apValue, float aDelay, int aClock)
    {
        return ScheduleState(aId, LString(apValue), aDelay, aClock);
    }
    bool ScheduleState(const LString& aId, float aValue, float aDelay, int aClock);
    bool ScheduleState(const LString& aId, bool aValue, float aDelay, int aClock);

    // Takes ownership when it answers true: the trigger goes before the first
    // trigger that is due later.
    bool InsertTrigger(LDelayedTrigger* apTrigger);
    // Fires, earliest first, every trigger of the clock due at aTime or
    // before. Each is taken out of the list before it fires, and the list is
    // searched again from its start afterwards, so listeners that schedule or
    // clear triggers meanwhile lose none and free nothing in use; triggers
    // they schedule due on this clock fire in the same call.
    void FireDueTriggers(int aClock, float aTime);
    // Calls every clock listener in order of addition.
    void NotifyListeners(int aClock, float aTime);

    int GetTriggerCount() const;
    // The pending trigger at aIndex in time order, or null; the clock keeps it.
    LDelayedTrigger* GetTriggerAt(int aIndex) const;

    bool AddListener(LClockListener* apListener);
    bool RemoveListener(LClockListener* apListener);

    // Body: the current clock, the trigger count, the trigger records.
    bool OnSave(LIStream& aStream) override;
    // Clears first; stops at the first trigger that cannot be read.
    bool OnLoad(LIStream& aStream, float aVersion) override;

    // "[LGameClock <address>]"
    LString ToString() const override;

    // "currenttime_clock_" + the clock number: the state holding its time.
    static LString TimeStateId(int aClock);

private:
    LGameClock();

    float ReadTime(int aClock, bool aNotify);
    bool Schedule(int aType, LISerializable* apItem, float aDelay, int aClock);

    int fCurrentClock;
    LVector* fpListeners;
    LVector* fpTriggers;
    LNotifyPasses fPasses;

    static LGameClock* sInstance;
};
