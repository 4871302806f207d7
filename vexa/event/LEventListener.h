// LEventListener: told by LEventManager when an event was added with
// notification. The listener may read the event; the manager keeps it.
#pragma once

class LEvent;

class LEventListener
{
public:
    virtual ~LEventListener() {}
    virtual void OnEvent(LEvent* apEvent) = 0;
};
