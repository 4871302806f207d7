// LMovieListener: told when a movie player's movie has shown its last frame
// and closed (never for a looping movie). Players pass an empty text; the
// listener knows the movie from the player it registered with, and may
// delete that player during the call.
#pragma once

#include "container/LString.h"

class LMovieListener
{
public:
    virtual void OnMovieDone(LString aText) = 0;

protected:
    ~LMovieListener() = default;
};
