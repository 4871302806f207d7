// LFrameManager: calls every registered LFrameListener once per frame, lowest
// priority first (equal priorities in order of addition). Each pass works on
// a snapshot of the list: a listener added during a pass is first called in
// the next one, and one removed during a pass is skipped for the rest of it
// (and of every pass it is nested in). AbortNotify ends the innermost running
// pass after the current listener, or suppresses the next pass when called
// outside one.
#pragma once

#include "object/LBase.h"
#include "stdlib/LNotifyPasses.h"

class LFrameListener;
class LVector;
class LVectorFloat;

class LFrameManager : public LBase
{
public:
    // Creates the manager on first use and hands it to LCleaner; after the
    // cleaner deleted it, the next call makes a new one (callers use the
    // answer unchecked during shut-down).
    static LFrameManager* Get();
    // The manager when it exists; never makes one (for listeners that let go
    // of it while shutting down).
    static LFrameManager* GetExisting() { return sInstance; }

    ~LFrameManager() override;

    bool AddListener(LFrameListener* apListener, float aPriority);
    bool RemoveListener(LFrameListener* apListener);
    bool NotifyListeners();
    bool AbortNotify();

    LString ToString() const override;

private:
    LFrameManager();

    LVector* fpListeners;
    LVectorFloat* fpPriorities;
    LNotifyPasses fPasses;

    static LFrameManager* sInstance;
};
