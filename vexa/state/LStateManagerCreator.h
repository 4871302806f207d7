// LStateManagerCreator: the creator "statemanager"; it answers the single
// LStateManager, made on first use, so creating twice yields the same object.
#pragma once

#include "object/LIObjectCreator.h"

class LStateManagerCreator : public LIObjectCreator
{
public:
    LStateManagerCreator();
    ~LStateManagerCreator() override;

    // "[LStateManagerCreator <address>]"
    LString ToString() const override;
    LIObject* Create() override;
    // The singleton belongs to the cleaner.
    bool IsObjectKept() const override { return true; }
    // A save game restores it.
    bool MakesRestorable() const override { return true; }
};
