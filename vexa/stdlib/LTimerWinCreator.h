// LTimerWinCreator: the creator "timer", which makes the timer service
// LTimerWin (the object manager initializes it).
#pragma once

#include "object/LIObjectCreator.h"

class LTimerWinCreator : public LIObjectCreator
{
public:
    LTimerWinCreator();
    ~LTimerWinCreator() override;

    // "[LTimerWinCreator <address>]"
    LString ToString() const override;
    // A new LTimerWin owned by the caller, or null when it cannot be made.
    LIObject* Create() override;
};
