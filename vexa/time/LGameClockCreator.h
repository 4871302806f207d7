// LGameClockCreator: the creator "gameclock"; it answers the single
// LGameClock, made on first use, so creating twice yields the same object.
#pragma once

#include "object/LIObjectCreator.h"

class LGameClockCreator : public LIObjectCreator
{
public:
    LGameClockCreator();
    ~LGameClockCreator() override;

    // "[LGameClockCreator <address>]"
    LString ToString() const override;
    LIObject* Create() override;
    // The singleton belongs to the cleaner.
    bool IsObjectKept() const override { return true; }
    // A save game restores it.
    bool MakesRestorable() const override { return true; }
};
