// LStateManager: the table of named, typed game states that record a case's
// progress, with the listeners told of their changes and the save record
// that carries them. Ids are stored lower-cased: HasState and GetState
// lower-case the id they are given, the three SetState forms look it up as
// passed. Listeners are called highest priority first (equal priorities in
// order of addition); every pass works on its own snapshot of the list.
#pragma once

#include "object/LIRestorable.h"
#include "stdlib/LPriorityListeners.h"

class LHashKeyList;
class LIState;
class LStateListener;

class LStateManager : public LIRestorable
{
public:
    // Creates the manager on first use and hands it to LCleaner; after it
    // was destroyed the next call makes a new one.
    static LStateManager* Get();
    // The manager if made and not yet destroyed, else null; makes nothing.
    static LStateManager* GetExisting() { return sInstance; }

    // Destroys every state; listeners are not told.
    ~LStateManager() override;

    bool Initialize(void* apArgument) override;

    // Stores the state under its own id; the manager owns it from a true
    // answer on. A false answer (null state, id present without aReplace, a
    // table that refuses) leaves the state with the caller. With aReplace the
    // stored state of that id is destroyed first, unless it is the state given.
    bool AddState(LIState* apState, bool aNotify, bool aReplace);
    bool HasState(const LString& aId);
    // The stored state, or null; the manager keeps it.
    LIState* GetState(const LString& aId);

    // Each stamps the state with the timer's seconds and sets its value,
    // also when the value does not change. The text is parsed by the state's type.
    bool SetState(const LString& aId, const LString& aValueText, bool aNotify);
    bool SetState(const LString& aId, const char16_t* apValueText, bool aNotify)
    {
        return SetState(aId, LString(apValueText), aNotify);
    }
    // apValue points to a bool, float or LString matching the state's type.
    bool SetState(const LString& aId, const void* apValue, bool aNotify);
    // Creates a missing state of the named type ("boolean", "number", any
    // other name string) and announces it; an existing state keeps its type.
    // A new state with aNotify thus reaches every listener twice.
    bool SetState(const LString& aId, const LString& aTypeName, const LString& aValueText, bool aNotify);

    void RemoveAllStates();

    bool AddListener(LStateListener* apListener, float aPriority);
    bool RemoveListener(LStateListener* apListener);
    void AbortNotify();
    void NotifyListeners(LIState* apState);

    // Writes the table to the log.
    void Dump();

    // Body: the state count, then the state records in table order.
    bool OnSave(LIStream& aStream) override;
    // Empties the table first; stops at the first record that cannot be read.
    bool OnLoad(LIStream& aStream, float aVersion) override;

    // "[LStateManager <address>]"
    LString ToString() const override;

private:
    LStateManager();

    // Stores the state under its id, refusing a present id.
    bool Store(LIState* apState);
    // Stamps the time and sets the value from the text, then notifies.
    void Update(LIState* apState, const LString& aValueText, bool aNotify);
    void Stamp(LIState* apState);

    LHashKeyList* fpTable;
    LPriorityListeners fListeners;

    static LStateManager* sInstance;
};
