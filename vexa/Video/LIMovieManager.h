// LIMovieManager: the movie service, which makes movie players for files
// under symbolic paths. A returned player is opened, paused on its first
// frame, and belongs to the caller; a missing or unreadable file gives a null
// player.
#pragma once

#include "container/LString.h"
#include "object/LIObject.h"

class LIMoviePlayer;

class LIMovieManager : public LIObject
{
public:
    // The service, made on first use by the creator "moviemanager" and handed
    // to the cleaner. Null (after "LIMovieManager creation failure.") when it
    // cannot be made, retried on the next call. It keeps no destroyed flag:
    // after the cleaner deleted it, the next call makes a new one.
    static LIMovieManager* Get();

    LIMovieManager() = default;
    ~LIMovieManager() override;

    LIMovieManager(const LIMovieManager&) = delete;
    LIMovieManager& operator=(const LIMovieManager&) = delete;

    // A player that copies its frames straight into the back buffer whenever
    // the display tree draws it.
    virtual LIMoviePlayer* CreateFullScreenMovie(const LString& aId, const LString& aPath) = 0;
    // A player that decodes into a texture of the texture manager while it
    // plays (as a frame listener); show the texture on a sprite.
    virtual LIMoviePlayer* CreateTextureMovie(const LString& aId, const LString& aPath) = 0;

private:
    static LIMovieManager* sInstance;
};
