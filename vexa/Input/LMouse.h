// LMouse: the engine's mouse. It keeps the pointer position and the states of
// buttons 1 to 3 and hands every event to its listeners in ascending
// priority until one consumes it; while lock holders exist they alone receive
// every event. Listeners may add, remove, lock, unlock, consume or disable
// from inside a callback: additions take effect with the next event, removed
// listeners and holders that lost the lock are not called again for the
// event in progress.
#pragma once

#include "LVector2.h"
#include "container/LVector.h"
#include "object/LBase.h"
#include "stdlib/LNotifyPasses.h"
#include "stdlib/LPriorityListeners.h"

class LMouseListener;

class LMouse : public LBase
{
public:
    enum Event
    {
        kButtonDown = 1,
        kMove = 2,
        kButtonUp = 3,
        kDoubleClick = 4,
        kWheel = 5,
    };

    // Made on first use and handed to LCleaner; null after "LMouse creation
    // failure.".
    static LMouse* Get();
    // The mouse when it exists; never makes one (for objects that let go of
    // the mouse while shutting down).
    static LMouse* GetExisting() { return sInstance; }

    ~LMouse() override;
    LMouse(const LMouse&) = delete;
    LMouse& operator=(const LMouse&) = delete;

    // A listener already registered keeps its place and priority (true).
    bool AddListener(LMouseListener* apListener, float aPriority);
    // True also for a listener that is not registered.
    bool RemoveListener(LMouseListener* apListener);
    // Whether the listener is registered (lock holders aside).
    bool HasListener(const LMouseListener* apListener) const { return fListeners.Contains(apListener); }
    // The listener holds a lock (takes every event before the others).
    bool HasLock(const LMouseListener* apListener) const
    {
        return fLocks.IndexOf(const_cast<LMouseListener*>(apListener)) >= 0;
    }

    // Takes the listener out of the listeners and the lock holders (every
    // entry); a destroyed listener calls it, so it is never called again.
    void Forget(LMouseListener* apListener);

    // Appends a lock holder; no duplicate check.
    bool AddLock(LMouseListener* apListener);
    // Makes the listener the only lock holder.
    bool Lock(LMouseListener* apListener);
    // Drops every holder when the argument is null or the first holder.
    void Unlock(LMouseListener* apListener = nullptr);

    // Inside a dispatch to the listeners: ends it after the current listener.
    // Inside a dispatch to lock holders: no effect beyond that dispatch (every
    // holder is still called). Outside any dispatch: the next event that
    // would reach the listeners is swallowed instead.
    void Consume();
    // Enabling a disabled mouse fires a move so listeners learn the position.
    void SetEnabled(bool aEnabled);

    // Hands one event out: the button for button down, up and double click;
    // moves and wheel events pass the stored position and wheel value.
    bool FireMouseEvent(int aEvent, int aArgument);

    // Fires button down, or double click when double clicks are on, the
    // timer answers and the press is close enough in time and place to
    // this button's previous press.
    bool ButtonDown(int aButton);
    bool ButtonUp(int aButton);
    bool MoveTo(const LVector2& aPosition);
    bool Wheel(float aDelta);

    LVector2 GetPosition() const { return fPosition; }
    bool IsButtonDown(int aButton) const;

    void SetDoubleClickEnabled(bool aEnabled) { fDoubleClickEnabled = aEnabled; }
    bool IsDoubleClickEnabled() const { return fDoubleClickEnabled; }
    // Each axis separately, in pixels.
    void SetDoubleClickDistance(int aDistance) { fDoubleClickDistance = aDistance; }
    void SetDoubleClickTime(float aSeconds) { fDoubleClickTime = aSeconds; }

    // "[LMouse <address>]"
    LString ToString() const override;

private:
    enum class Dispatch
    {
        None,
        Listeners,
        Locks,
    };

    LMouse();
    void Deliver(LMouseListener* apListener, int aEvent, int aArgument);
    bool FireToLocks(int aEvent, int aArgument);

    LPriorityListeners fListeners;
    LVector fLocks;
    LNotifyPasses fLockPasses;
    unsigned char fButtons[3];
    LVector2 fPosition;
    float fWheel;
    bool fConsumed; // Consume outside a dispatch: the next event is swallowed
    bool fEnabled;
    Dispatch fDispatch;
    bool fDoubleClickEnabled;
    int fDoubleClickDistance;
    float fDoubleClickTime;
    float fPressTimes[3];
    LVector2 fPressPositions[3];

    static LMouse* sInstance;
};
