/*
 * Hands the name "devicecaps" to the base creator and allocates a new capabilities object on each
 * Create call, without calling Initialize on it.
 */
#include "Render/LDeviceCapabilitiesDX9Creator.h"
#include "container/LString.h"

#include "Render/LDeviceCapabilitiesDX9.h"
#include "memory/LMemoryManager.h"

LDeviceCapabilitiesDX9Creator::LDeviceCapabilitiesDX9Creator() : LIObjectCreator(LString(u"devicecaps")) {}

LDeviceCapabilitiesDX9Creator::~LDeviceCapabilitiesDX9Creator() = default;

LString LDeviceCapabilitiesDX9Creator::ToString() const
{
    return FormatDump("LDeviceCapabilitiesDX9Creator", this);
}

LIObject* LDeviceCapabilitiesDX9Creator::Create()
{
    return LNEW LDeviceCapabilitiesDX9();
}
