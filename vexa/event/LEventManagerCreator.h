// LEventManagerCreator: the creator "eventmanager"; it answers the single
// LEventManager, made on first use, so creating twice yields the same object.
#pragma once

#include "object/LIObjectCreator.h"

class LEventManagerCreator : public LIObjectCreator
{
public:
    LEventManagerCreator();
    ~LEventManagerCreator() override;

    // "[LEventManagerCreator <address>]"
    LString ToString() const override;
    LIObject* Create() override;
    // The singleton belongs to the cleaner.
    bool IsObjectKept() const override { return true; }
    // A save game restores it.
    bool MakesRestorable() const override { return true; }
};
