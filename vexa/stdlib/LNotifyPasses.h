// LNotifyPasses: the running notification passes of one listener manager.
// A pass calls the listeners of a snapshot taken when it starts, so a
// listener added during a pass is first called in the next one. Passes nest
// when a listener causes another notification; each keeps its own snapshot,
// so an inner pass neither frees nor cuts short the pass it interrupts.
// Forget clears a removed listener from every running snapshot; Abort ends
// the innermost running pass after its current listener or, outside any
// pass, suppresses the next pass entirely.
#pragma once

#include "container/LVector.h"

class LNotifyPasses
{
public:
    LNotifyPasses() : fpInnermost(nullptr), fAbortNext(false) {}
    LNotifyPasses(const LNotifyPasses&) = delete;
    LNotifyPasses& operator=(const LNotifyPasses&) = delete;

    // Calls aCall(listener) for each listener of a snapshot of aListeners, in
    // their order; the vector holds Listener pointers. False only when the
    // snapshot could not be allocated (nobody was called).
    template <typename Listener, typename Call>
    bool Run(const LVector& aListeners, Call aCall)
    {
        Pass pass;
        Start start = Begin(aListeners, pass);
        if (start != Start::Running)
            return start != Start::NoMemory;
        for (int i = 0; i < pass.count; ++i) {
            if (pass.listeners[i] != nullptr)
                aCall(static_cast<Listener*>(pass.listeners[i]));
            if (pass.abort)
                break;
        }
        End(pass);
        return true;
    }

    void Forget(const void* apListener);
    void Abort();
    bool IsRunning() const { return fpInnermost != nullptr; }

private:
    struct Pass
    {
        void** listeners;
        int count;
        bool abort;
        Pass* outer;
    };

    enum class Start
    {
        Running,
        Skipped, // a pending abort, or no listeners
        NoMemory,
    };

    // Takes the snapshot and links the pass in, unless nobody is to be called.
    Start Begin(const LVector& aListeners, Pass& aPass);
    void End(Pass& aPass);

    Pass* fpInnermost;
    bool fAbortNext;
};
