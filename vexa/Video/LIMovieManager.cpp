/*
 * Caches the movie service once a lookup succeeds; a failed lookup leaves the cache empty, and
 * destroying the cached instance clears it for the next call.
 */
#include "Video/LIMovieManager.h"

#include "stdlib/LLog.h"
#include "stdlib/LServiceAccessor.h"

LIMovieManager* LIMovieManager::sInstance = nullptr;

LIMovieManager* LIMovieManager::Get()
{
    if (sInstance != nullptr)
        return sInstance;
    LIMovieManager* manager = dynamic_cast<LIMovieManager*>(LCreateService(u"moviemanager", true));
    if (manager == nullptr) {
        LERROR(u"LIMovieManager creation failure.");
        return nullptr;
    }
    sInstance = manager;
    return manager;
}

LIMovieManager::~LIMovieManager()
{
    // An instance that is not the cached one leaves the pointer alone.
    if (sInstance == this)
        sInstance = nullptr;
}
