// LMovieManagerBink: the movie service over the movie library, whose movie
// sound it sends through the sound mixer (chosen once, when the service is
// made). Made by the creator "moviemanager".
#pragma once

#include "Video/LIMovieManager.h"

class LMovieManagerBink : public LIMovieManager
{
public:
    LMovieManagerBink();
    ~LMovieManagerBink() override;

    // "[LMovieManagerBink <address>]"
    LString ToString() const override;
    // Does nothing; safe to repeat.
    bool Initialize(void* apArgument) override;

    // Null for a missing file (the file system reports it), and after
    // "CreateFullScreenMovie failure: " and the native path for a file that
    // does not open.
    LIMoviePlayer* CreateFullScreenMovie(const LString& aId, const LString& aPath) override;
    // Null for a missing file, and after "CreateTextureMovie failure: " and
    // the native path for a file that does not open or whose texture the
    // device cannot take.
    LIMoviePlayer* CreateTextureMovie(const LString& aId, const LString& aPath) override;

private:
    LIMoviePlayer* CreateMovie(const LString& aId, const LString& aPath, bool aFullScreen);
};
