// LPriorityListeners: the listener list of the state and event managers,
// highest priority first and, among equal priorities, in order of addition
// (a priority that compares false with everything goes to the end). Its
// notification passes work on snapshots (see LNotifyPasses). The owner logs
// failures in its own words: the operations only say which vector refused.
#pragma once

#include "container/LVector.h"
#include "container/LVectorFloat.h"
#include "stdlib/LNotifyPasses.h"

class LPriorityListeners
{
public:
    // What a change did to the two parallel vectors.
    struct Change
    {
        bool listener;
        bool priority;
    };

    LPriorityListeners() = default;
    LPriorityListeners(const LPriorityListeners&) = delete;
    LPriorityListeners& operator=(const LPriorityListeners&) = delete;

    bool Contains(const void* apListener) const { return fListeners.Contains(const_cast<void*>(apListener)); }
    // Inserts a listener that is not yet held.
    Change Insert(void* apListener, float aPriority);
    // Removes a held listener and clears it from the running passes.
    Change Remove(void* apListener);

    template <typename Listener, typename Call>
    void Notify(Call aCall)
    {
        fPasses.Run<Listener>(fListeners, aCall);
    }
    void Abort() { fPasses.Abort(); }

private:
    LVector fListeners;
    LVectorFloat fPriorities;
    LNotifyPasses fPasses;
};
