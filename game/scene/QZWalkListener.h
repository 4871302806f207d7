// QZWalkListener: told by the walk controller (QZNavigation) how a walk it was
// set for ended. The controller forgets the listener once it has told it, so
// a listener hears at most one of the two calls per SetListener. The id
// passed is always empty.
#pragma once

#include "container/LString.h"

class QZWalkListener
{
public:
    virtual ~QZWalkListener() = default;
    // The walk, with all its stairs legs, has ended.
    virtual void OnWalkDone(const LString& aId) = 0;
    // The player came within the notify distance of the walk's target; no
    // OnWalkDone follows.
    virtual void OnWalkNear(const LString& aId) { (void)aId; }
};
