// LFaderListener: told when a fader's fade starts, is stopped or finishes,
// with the id the fader was given alongside the listener.
#pragma once

#include "container/LString.h"

enum
{
    XFADEREVENT_STARTED = 0,
    XFADEREVENT_STOPPED = 1,
    XFADEREVENT_FINISHED = 2,
};

class LFaderListener
{
public:
    virtual ~LFaderListener() = default;
    virtual void OnFaderEvent(const LString& aFaderId, int aEvent) = 0;
};
