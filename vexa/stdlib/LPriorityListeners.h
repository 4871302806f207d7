// LPriorityListeners: a listener list ordered by priority, highest first (the
// state and event managers) or lowest first (the mouse and the keyboard),
// and among equal priorities in order of addition (a priority that compares
// false with everything goes to the end). Its notification passes work on
// snapshots (see LNotifyPasses). The owner logs failures in its own words:
// the operations only say which vector refused.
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

    enum class Order
    {
        HighestFirst,
        LowestFirst,
    };

    explicit LPriorityListeners(Order aOrder = Order::HighestFirst) : fOrder(aOrder) {}
    LPriorityListeners(const LPriorityListeners&) = delete;
    LPriorityListeners& operator=(const LPriorityListeners&) = delete;

    bool Contains(const void* apListener) const { return fListeners.Contains(const_cast<void*>(apListener)); }
    int GetCount() const { return fListeners.GetCount(); }
    // Inserts a listener that is not yet held.
    Change Insert(void* apListener, float aPriority);
    // Removes a held listener and clears it from the running passes.
    Change Remove(void* apListener);

    // False only when the pass's snapshot could not be allocated.
    template <typename Listener, typename Call>
    bool Notify(Call aCall)
    {
        return fPasses.Run<Listener>(fListeners, aCall);
    }
    void Abort() { fPasses.Abort(); }

private:
    Order fOrder;
    LVector fListeners;
    LVectorFloat fPriorities;
    LNotifyPasses fPasses;
};
