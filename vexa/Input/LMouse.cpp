/*
 * Hands mouse events to the registered listeners or, while fLocks has an entry, to the lock
 * holders alone. ButtonDown, ButtonUp, MoveTo and Wheel store the new state first and then go
 * through FireMouseEvent, which picks the receivers; Deliver turns the event number into the
 * listener's callback. fDispatch records which kind of pass is running, and Consume chooses its
 * effect by it. The mouse is a single object made by Get, and its destructor clears sInstance.
 */
#include "Input/LMouse.h"

#include "Input/LMouseListener.h"
#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LITimer.h"
#include "stdlib/LLog.h"

#include <cmath>

LMouse* LMouse::sInstance = nullptr;

namespace {

// Buttons 1 to 3 sit at indexes 0 to 2 of the arrays, so this test has to come before an index is
// made from a button number.
bool IsButton(int aButton)
{
    return aButton >= 1 && aButton <= 3;
}

} // namespace

LMouse* LMouse::Get()
{
    if (sInstance != nullptr)
        return sInstance;
    sInstance = LNEW LMouse();
    if (sInstance == nullptr) {
        LERROR(u"LMouse creation failure.");
        return nullptr;
    }
    LCleaner* cleaner = LCleaner::Get();
    if (cleaner != nullptr)
        cleaner->AddInstance(sInstance);
    return sInstance;
}

LMouse::LMouse()
    : fListeners(LPriorityListeners::Order::LowestFirst), fLocks(4, 4), fButtons{0, 0, 0}, fWheel(0.0f),
      fConsumed(false), fEnabled(true), fDispatch(Dispatch::None), fDoubleClickEnabled(false),
      fDoubleClickDistance(3), fDoubleClickTime(0.25f), fPressTimes{0.0f, 0.0f, 0.0f}
{
}

LMouse::~LMouse()
{
    if (sInstance == this)
        sInstance = nullptr;
}

bool LMouse::AddListener(LMouseListener* apListener, float aPriority)
{
    if (apListener == nullptr) {
        LERROR(u"Add member failure. apListener == NULL.");
        return false;
    }
    if (fListeners.Contains(apListener))
        return true;
    LPriorityListeners::Change change = fListeners.Insert(apListener, aPriority);
    return change.listener && change.priority;
}

bool LMouse::RemoveListener(LMouseListener* apListener)
{
    if (!fListeners.Contains(apListener))
        return true;
    LPriorityListeners::Change change = fListeners.Remove(apListener);
    if (!change.listener || !change.priority) {
        LERROR(u"RemoveListener error.");
        return false;
    }
    return true;
}

void LMouse::Forget(LMouseListener* apListener)
{
    RemoveListener(apListener);
    // A holder may be there more than once; the running lock dispatch skips
    // holders that are no longer in the list.
    fLocks.RemoveAll(apListener);
}

bool LMouse::AddLock(LMouseListener* apListener)
{
    if (apListener == nullptr) {
        LERROR(u"AddLock failure. NULL arg.");
        return false;
    }
    return fLocks.Add(apListener) != 0;
}

bool LMouse::Lock(LMouseListener* apListener)
{
    if (apListener == nullptr) {
        LERROR(u"Lock failure. NULL arg.");
        return false;
    }
    // Null was refused above, so a bad call leaves the present holders in place.
    fLocks.Clear();
    return fLocks.Add(apListener) != 0;
}

void LMouse::Unlock(LMouseListener* apListener)
{
    if (fLocks.GetCount() == 0)
        return;
    // With the holders A and B, Unlock(B) changes nothing and Unlock(A) drops both. The count test
    // above keeps fLocks[0] off an empty list.
    if (apListener == nullptr || fLocks[0] == apListener)
        fLocks.Clear();
}

void LMouse::Consume()
{
    switch (fDispatch) {
    case Dispatch::Listeners:
        fListeners.Abort();
        break;
    case Dispatch::Locks:
        break;
    case Dispatch::None:
        fConsumed = true;
        break;
    }
}

void LMouse::SetEnabled(bool aEnabled)
{
    if (aEnabled == fEnabled)
        return;
    // Stored before the event because FireMouseEvent keeps events from the listeners while
    // fEnabled is false. MoveTo updates fPosition on a disabled mouse too, so this move carries
    // the latest position.
    fEnabled = aEnabled;
    if (aEnabled)
        FireMouseEvent(kMove, 0);
}

void LMouse::Deliver(LMouseListener* apListener, int aEvent, int aArgument)
{
    switch (aEvent) {
    case kButtonDown:
        apListener->OnButtonDown(aArgument);
        break;
    case kMove:
        apListener->OnMouseMove(fPosition);
        break;
    case kButtonUp:
        apListener->OnButtonUp(aArgument);
        break;
    case kDoubleClick:
        apListener->OnDoubleClick(aArgument);
        break;
    case kWheel:
        apListener->OnWheel(fWheel);
        break;
    default:
        break;
    }
}

bool LMouse::FireToLocks(int aEvent, int aArgument)
{
    // Saved and put back because a callback may fire another event: after the inner pass, Consume
    // must again act for the outer one.
    Dispatch outer = fDispatch;
    fDispatch = Dispatch::Locks;
    // A snapshot of the holders: a holder may unlock, lock or go away while
    // it is called. One that is no longer a holder when its turn comes is
    // skipped; new holders are first called with the next event.
    bool made = fLockPasses.Run<LMouseListener>(fLocks, [&](LMouseListener* apHolder) {
        if (fLocks.Contains(apHolder))
            Deliver(apHolder, aEvent, aArgument);
    });
    fDispatch = outer;
    if (!made) {
        LERROR(u"FireMouseEvent failure.");
        return false;
    }
    return true;
}

bool LMouse::FireMouseEvent(int aEvent, int aArgument)
{
    if (fLocks.GetCount() > 0)
        return FireToLocks(aEvent, aArgument);
    // Lock holders were served above, so their events neither see nor spend the flag; it waits
    // until an event comes with no lock held.
    if (fConsumed) {
        fConsumed = false;
        return true;
    }
    if (!fEnabled || fListeners.GetCount() == 0)
        return true;
    if (aEvent < kButtonDown || aEvent > kWheel) {
        LString message(u"Invalid mouse event: ");
        message += aEvent;
        LERROR(message);
        return false;
    }
    Dispatch outer = fDispatch;
    fDispatch = Dispatch::Listeners;
    bool made = fListeners.Notify<LMouseListener>([&](LMouseListener* apListener) {
        Deliver(apListener, aEvent, aArgument);
        if (!fEnabled)
            fListeners.Abort();
    });
    fDispatch = outer;
    if (!made) {
        LERROR(u"FireMouseEvent failure.");
        return false;
    }
    return true;
}

bool LMouse::ButtonDown(int aButton)
{
    if (!IsButton(aButton))
        return FireMouseEvent(kButtonDown, aButton);
    int index = aButton - 1;
    fButtons[index] = 1;
    if (!fDoubleClickEnabled)
        return FireMouseEvent(kButtonDown, aButton);
    // Without a timer (before start-up or after shut-down) no press can be
    // timed, so none is a double click and the last press stays as it was.
    LITimer* timer = LITimer::Get();
    if (timer == nullptr)
        return FireMouseEvent(kButtonDown, aButton);
    float now = timer->GetTime();
    const LVector2& last = fPressPositions[index];
    float distance = static_cast<float>(fDoubleClickDistance);
    // With the default limits of 0.25 seconds and 3 pixels, a press at (103, 98) 0.2 seconds after
    // one at (100, 100) is a double click: the offsets are 3 and 2, and the distance limit itself
    // still counts. The time limit itself does not.
    bool isDouble = now - fPressTimes[index] < fDoubleClickTime && std::fabs(fPosition.x - last.x) <= distance
                    && std::fabs(fPosition.y - last.y) <= distance;
    // Copied before the event because a callback may call MoveTo; the press is remembered where it
    // was made.
    LVector2 position = fPosition;
    bool result = FireMouseEvent(isDouble ? kDoubleClick : kButtonDown, aButton);
    // A double click is remembered like a plain press, so with the default limits presses at 1.0,
    // 1.2 and 1.4 seconds in one place give down, double click, double click.
    fPressTimes[index] = now;
    fPressPositions[index] = position;
    return result;
}

bool LMouse::ButtonUp(int aButton)
{
    if (IsButton(aButton))
        fButtons[aButton - 1] = 0;
    return FireMouseEvent(kButtonUp, aButton);
}

bool LMouse::MoveTo(const LVector2& aPosition)
{
    fPosition = aPosition;
    return FireMouseEvent(kMove, 0);
}

bool LMouse::Wheel(float aDelta)
{
    // Replaces the former value; turns are not summed here.
    fWheel = aDelta;
    return FireMouseEvent(kWheel, 0);
}

bool LMouse::IsButtonDown(int aButton) const
{
    return IsButton(aButton) && fButtons[aButton - 1] != 0;
}

LString LMouse::ToString() const
{
    return FormatDump("LMouse", this);
}
