// LITimer: the timer service, the program's wall-clock time in seconds since
// the timer started or was last reset.
#pragma once

#include "object/LIObject.h"

class LITimer : public LIObject
{
public:
    // The service, made on first use by the creator "timer" and handed to
    // the cleaner. Null (after "Timer creation failure.") when it cannot be
    // made, retried on the next call; null for the rest of the run once it
    // was destroyed, so late users at shut-down must accept null.
    static LITimer* Get();
    // The timer when it exists; never makes one.
    static LITimer* GetExisting() { return sInstance; }
    // Test support only: after a test shut the engine down, lets the next
    // test of the same process make the singleton again.
    static void ClearDestroyedFlag() { sDestroyed = false; }

    LITimer() = default;
    // Writes the trace line "~LITimer()".
    ~LITimer() override;

    LITimer(const LITimer&) = delete;
    LITimer& operator=(const LITimer&) = delete;

    // Seconds since the start or the last Reset; cannot fail.
    virtual float GetTime() = 0;
    // Restarts the count; false when the timer was never started.
    virtual bool Reset() = 0;

private:
    static LITimer* sInstance;
    static bool sDestroyed;
};
