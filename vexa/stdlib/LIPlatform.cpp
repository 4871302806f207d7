/*
 * Caches the platform and holds the state common to its implementations: the active flag,
 * initially set, the window size and the owned application.
 */
#include "stdlib/LIPlatform.h"

#include "stdlib/LApp.h"
#include "stdlib/LLog.h"
#include "stdlib/LServiceAccessor.h"

LIPlatform* LIPlatform::sInstance = nullptr;

LIPlatform* LIPlatform::Get()
{
    if (sInstance != nullptr)
        return sInstance;
    LIPlatform* platform = dynamic_cast<LIPlatform*>(LCreateService(u"platform", false));
    if (platform == nullptr) {
        LERROR(u"LIPlatform creation failure.");
        return nullptr;
    }
    sInstance = platform;
    return platform;
}

LIPlatform::LIPlatform() : fpApp(nullptr), fWidth(0), fHeight(0), fWindowed(0), fActive(1) {}

LIPlatform::~LIPlatform()
{
    // The derived part is already destroyed here, while Get still answers this object if it is the
    // cached one, so the application's destructor must not rely on the platform.
    delete fpApp;
    fpApp = nullptr;
    if (sInstance == this)
        sInstance = nullptr;
}

void LIPlatform::Activate()
{
    fActive = 1;
}

void LIPlatform::Deactivate()
{
    fActive = 0;
}
