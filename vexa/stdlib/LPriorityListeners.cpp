/*
 * Keeps listeners and priorities in two parallel vectors, where one index stands for the same
 * entry in both, and changes both at that index.
 */
#include "stdlib/LPriorityListeners.h"

LPriorityListeners::Change LPriorityListeners::Insert(void* apListener, float aPriority)
{
    int index = 0;
    int count = fListeners.GetCount();
    // The negated comparison walks past equal priorities, so a newcomer goes behind them: with
    // highest first, adding 5 to 9, 5, 1 gives index 2.
    if (fOrder == Order::HighestFirst) {
        while (index < count && !(fPriorities[index] < aPriority))
            ++index;
    } else {
        while (index < count && !(aPriority < fPriorities[index]))
            ++index;
    }
    Change change;
    change.listener = fListeners.AddAt(index, apListener) != 0;
    change.priority = fPriorities.AddAt(index, aPriority) != 0;
    return change;
}

LPriorityListeners::Change LPriorityListeners::Remove(void* apListener)
{
    int index = fListeners.IndexOf(apListener);
    Change change;
    change.listener = index != -1 && fListeners.RemoveAt(index, nullptr) != 0;
    change.priority = index != -1 && fPriorities.RemoveAt(index, nullptr) != 0;
    fPasses.Forget(apListener);
    return change;
}
