// LTextureDX9Creator: the creator "texture", which makes a new, empty
// LTextureDX9 on every request and initializes it itself.
#pragma once

#include "object/LIObjectCreator.h"

class LTextureDX9Creator : public LIObjectCreator
{
public:
    LTextureDX9Creator();
    ~LTextureDX9Creator() override;

    // "[LTextureDX9Creator <address>]"
    LString ToString() const override;
    // A new texture owned by the caller, or null when it cannot be made.
    LIObject* Create() override;
};
