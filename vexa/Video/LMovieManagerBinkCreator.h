// LMovieManagerBinkCreator: the creator "moviemanager", which makes the movie
// service LMovieManagerBink and initializes it itself.
#pragma once

#include "object/LIObjectCreator.h"

class LMovieManagerBinkCreator : public LIObjectCreator
{
public:
    LMovieManagerBinkCreator();
    ~LMovieManagerBinkCreator() override;

    // "[LMovieManagerBinkCreator <address>]"
    LString ToString() const override;
    // A new, initialized LMovieManagerBink owned by the caller, or null.
    LIObject* Create() override;
};
