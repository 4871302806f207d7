// LTimerWin: the timer service over the multimedia timer's millisecond
// count, whose resolution it raises to 1 ms for the life of the service.
// Made by the creator "timer"; the object manager calls Initialize.
#pragma once

#include "stdlib/LITimer.h"

class LTimerWin : public LITimer
{
public:
    LTimerWin();
    // Gives the timer resolution back when it was raised.
    ~LTimerWin() override;

    // "[LTimerWin <address>]"
    LString ToString() const override;
    // Raises the resolution and starts the count; false (after "LTimerWin
    // init failure.") when the resolution is refused.
    bool Initialize(void* apArgument) override;

    // Millisecond difference taken as an unsigned 32-bit value, so the count
    // stays right across the wrap of the system's counter.
    float GetTime() override;
    bool Reset() override;

private:
    unsigned int fStartTime;
    bool fInitialized;
};
