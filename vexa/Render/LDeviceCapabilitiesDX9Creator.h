// LDeviceCapabilitiesDX9Creator: the creator "devicecaps", which makes
// LDeviceCapabilitiesDX9 (the object manager initializes it).
#pragma once

#include "object/LIObjectCreator.h"

class LDeviceCapabilitiesDX9Creator : public LIObjectCreator
{
public:
    LDeviceCapabilitiesDX9Creator();
    ~LDeviceCapabilitiesDX9Creator() override;

    // "[LDeviceCapabilitiesDX9Creator <address>]"
    LString ToString() const override;
    // A new LDeviceCapabilitiesDX9 owned by the caller, or null.
    LIObject* Create() override;
};
