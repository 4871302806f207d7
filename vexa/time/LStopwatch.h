// LStopwatch: elapsed seconds on the timer service; can be paused, resumed,
// reset and set. Elapsed time is now - start while running and the stored
// value while paused.
#pragma once

#include "object/LBase.h"

class LITimer;

class LStopwatch : public LBase
{
public:
    // Takes the timer service once and starts running from 0. Without a
    // timer service the time stands at 0.
    LStopwatch();
    ~LStopwatch() override;

    float GetElapsed();
    // Pausing a paused stopwatch changes nothing.
    void Pause();
    // Only when paused: continues from the stored elapsed time.
    void Resume();
    // Elapsed time 0; the paused state stays.
    void Reset();
    // Elapsed time aSeconds; the paused state stays.
    void SetElapsed(float aSeconds);

private:
    float Now();

    LITimer* fpTimer;
    float fStart;
    float fElapsed;
    bool fPaused;
};
