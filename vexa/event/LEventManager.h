// LEventManager: the set of events raised in a case, each once, with the game
// time it happened at, the listeners told of new events, and the save record
// that carries them. Every lookup lower-cases the id it is given. The ids
// "evt_always" and "evtalways" count as set and "evt_never" and "evtnever"
// as not set, whatever the set holds. Listeners are called highest priority
// first (equal priorities in order of addition); every pass works on its own
// snapshot of the list, so events raised from inside OnEvent are announced
// in a nested pass and the interrupted pass then goes on.
#pragma once

#include "object/LIRestorable.h"
#include "stdlib/LPriorityListeners.h"

class LEvent;
class LEventListener;
class LHashKeyList;
class LVectorString;

class LEventManager : public LIRestorable
{
public:
    // Creates the manager on first use and hands it to LCleaner; after it
    // was destroyed the next call makes a new one.
    static LEventManager* Get();
    // The manager if made and not yet destroyed, else null; makes nothing.
    static LEventManager* GetExisting() { return sInstance; }

    // Writes "~LEventManager()" and destroys every event; listeners are not told.
    ~LEventManager() override;

    bool Initialize(void* apArgument) override;

    // Raises the event now (time of the current clock). aIgnored is not read.
    bool AddEvent(const LString& aId, int aIgnored, bool aNotify);
    // Adds an event made elsewhere, keeping its time; the manager owns it
    // from a true answer on, a refused event stays with the caller.
    bool AddEvent(LEvent* apEvent, int aIgnored, bool aNotify);

    bool IsEventSet(const LString& aId);
    // Every id set (true for an empty list) / any id set (false for an empty list).
    bool AreAllEventsSet(const LVectorString& aIds);
    bool IsAnyEventSet(const LVectorString& aIds);

    // The stored event, or null (logged); the manager keeps it.
    LEvent* GetEvent(const LString& aId);
    // The event at aIndex in order of addition, 0 to GetCount() - 1, or null.
    LEvent* GetEventAt(int aIndex);
    int GetCount();
    // *oppEvent must hold null; receives the event, which leaves the set and
    // belongs to the caller.
    bool RemoveEvent(const LString& aId, LEvent** oppEvent);
    void RemoveAllEvents();

    bool AddListener(LEventListener* apListener, float aPriority);
    bool RemoveListener(LEventListener* apListener);
    void AbortNotify();
    void NotifyListeners(LEvent* apEvent);

    // Body: the event count, then the event records in order of addition.
    bool OnSave(LIStream& aStream) override;
    // Adds the events of the record to those held (callers empty the set
    // first). An id already held is refused and the answer becomes false;
    // loading stops at the first record that cannot be read.
    bool OnLoad(LIStream& aStream, float aVersion) override;

    // "[LEventManager <address>]"
    LString ToString() const override;

private:
    LEventManager();

    // Stores the event under its id, refusing a present id.
    bool Store(LEvent* apEvent);

    LHashKeyList* fpTable;
    LPriorityListeners fListeners;

    static LEventManager* sInstance;
};
