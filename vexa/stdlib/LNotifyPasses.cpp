/*
 * Keeps a chain of running notification passes, innermost first, each with its own copy of the
 * listener pointers, so changes to the list do not disturb a pass. Begin links the caller's Pass,
 * which must stay in place until End; nested passes must end in reverse order. Forget nulls a
 * listener in every running copy, so entries can be null.
 */
#include "stdlib/LNotifyPasses.h"

#include "memory/LMemoryManager.h"

LNotifyPasses::Start LNotifyPasses::Begin(const LVector& aListeners, Pass& aPass)
{
    // A pending abort is used up by the next Begin, even one with an empty list.
    if (fAbortNext) {
        fAbortNext = false;
        return Start::Skipped;
    }
    int count = aListeners.GetCount();
    if (count < 1)
        return Start::Skipped;
    void** listeners = LNEW void*[count];
    if (listeners == nullptr)
        return Start::NoMemory;
    for (int i = 0; i < count; ++i)
        listeners[i] = aListeners[i];
    aPass = Pass{listeners, count, false, fpInnermost};
    fpInnermost = &aPass;
    return Start::Running;
}

void LNotifyPasses::End(Pass& aPass)
{
    fpInnermost = aPass.outer;
    delete[] aPass.listeners;
    aPass.listeners = nullptr;
    aPass.count = 0;
}

void LNotifyPasses::Forget(const void* apListener)
{
    for (Pass* pass = fpInnermost; pass != nullptr; pass = pass->outer) {
        for (int i = 0; i < pass->count; ++i) {
            if (pass->listeners[i] == apListener)
                pass->listeners[i] = nullptr;
        }
    }
}

void LNotifyPasses::Abort()
{
    // Marks only the innermost pass; outer passes keep their flag as it was.
    if (fpInnermost != nullptr)
        fpInnermost->abort = true;
    else
        fAbortNext = true;
}
