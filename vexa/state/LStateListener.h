// LStateListener: told by LStateManager when a state was added or set with
// notification. The listener may read the state; the manager keeps it.
#pragma once

class LIState;

class LStateListener
{
public:
    virtual ~LStateListener() {}
    virtual void OnStateUpdated(LIState* apState) = 0;
};
