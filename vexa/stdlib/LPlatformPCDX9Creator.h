// LPlatformPCDX9Creator: the creator "platform", which makes the PC platform
// LPlatformPCDX9 (the object manager initializes it).
#pragma once

#include "object/LIObjectCreator.h"

class LPlatformPCDX9Creator : public LIObjectCreator
{
public:
    LPlatformPCDX9Creator();
    ~LPlatformPCDX9Creator() override;

    // "[LPlatformPCDX9Creator <address>]"
    LString ToString() const override;
    // A new LPlatformPCDX9 owned by the caller, or null when it cannot be made.
    LIObject* Create() override;
};
