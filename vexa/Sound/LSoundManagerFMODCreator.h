// LSoundManagerFMODCreator: the creator "soundmanager", which makes the sound
// service LSoundManagerFMOD and initializes it itself.
#pragma once

#include "object/LIObjectCreator.h"

class LSoundManagerFMODCreator : public LIObjectCreator
{
public:
    LSoundManagerFMODCreator();
    ~LSoundManagerFMODCreator() override;

    // "[LSoundManagerFMODCreator <address>]"
    LString ToString() const override;
    // A new, initialized LSoundManagerFMOD owned by the caller, or null.
    LIObject* Create() override;
};
