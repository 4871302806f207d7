/*
 * Caches the sound service after the first successful lookup and empties the cache when that
 * instance is destroyed, so later callers never get a dead pointer.
 */
#include "Sound/LISoundManager.h"

#include "stdlib/LLog.h"
#include "stdlib/LServiceAccessor.h"

LISoundManager* LISoundManager::sInstance = nullptr;

LISoundManager* LISoundManager::Get()
{
    if (sInstance != nullptr)
        return sInstance;
    LISoundManager* manager = dynamic_cast<LISoundManager*>(LCreateService(u"soundmanager", true));
    if (manager == nullptr) {
        LERROR(u"LISoundManager creation failure.");
        return nullptr;
    }
    sInstance = manager;
    return manager;
}

LISoundManager::~LISoundManager()
{
    // Destroying some other instance must leave the cached one in place.
    if (sInstance == this)
        sInstance = nullptr;
}
