/*
 * Keeps one shared capabilities service, created by name on first request and forgotten when it is
 * destroyed.
 */
#include "Render/LIDeviceCapabilities.h"

#include "stdlib/LLog.h"
#include "stdlib/LServiceAccessor.h"

LIDeviceCapabilities* LIDeviceCapabilities::sInstance = nullptr;

LIDeviceCapabilities* LIDeviceCapabilities::Get()
{
    if (sInstance != nullptr)
        return sInstance;
    LIDeviceCapabilities* caps = dynamic_cast<LIDeviceCapabilities*>(LCreateService(u"devicecaps", true));
    if (caps == nullptr) {
        LASSERT_FAILURE(u"Unable to create Device Caps object");
        return nullptr;
    }
    sInstance = caps;
    return caps;
}

LIDeviceCapabilities::~LIDeviceCapabilities()
{
    // Destroying another instance leaves the shared one in place; after the shared one goes, Get
    // makes a new one.
    if (sInstance == this)
        sInstance = nullptr;
}
