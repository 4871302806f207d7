// LKeyboard: the engine's keyboard. It keeps the states of the 256
// DirectInput scan codes and hands every key event to the focus listener
// first, then to the other listeners in ascending priority, until one
// consumes it. Listeners may add, remove or consume from inside a callback:
// additions take effect with the next event, removed listeners are not called
// again for the event in progress. Removing the focus listener also clears
// the focus and its lock.
#pragma once

#include "object/LBase.h"
#include "stdlib/LPriorityListeners.h"

class LKeyboardListener;

class LKeyboard : public LBase
{
public:
    static constexpr int kLeftShift = 42;
    static constexpr int kRightShift = 54;
    static constexpr int kSpace = 57;

    // Made on first use and handed to LCleaner; null after "LKeyboard
    // creation failure.".
    static LKeyboard* Get();

    ~LKeyboard() override;
    LKeyboard(const LKeyboard&) = delete;
    LKeyboard& operator=(const LKeyboard&) = delete;

    // Refuses null and a listener already registered.
    bool AddListener(LKeyboardListener* apListener, float aPriority);
    // Refuses a listener that is not registered.
    bool RemoveListener(LKeyboardListener* apListener);
    bool HasListener(const LKeyboardListener* apListener) const { return fListeners.Contains(apListener); }

    // Makes a registered listener the focus listener; false without a
    // message while the focus is locked.
    bool GetFocus(LKeyboardListener* apListener);
    LKeyboardListener* GetFocusListener() const { return fpFocus; }
    // Locks the focus for the owner value; false when locked already or
    // when there is no focus listener.
    bool LockFocus(int aOwner);
    // Unlocks when locked by this owner value.
    bool UnlockFocus(int aOwner);

    // Inside a dispatch: ends it after the current listener (consumed by the
    // focus listener, the event reaches nobody else). Outside any dispatch:
    // the next key event is swallowed instead.
    bool Consume();

    // Scan codes 0..255 only ("aKey out of range: " otherwise).
    bool KeyDown(int aKey);
    bool KeyUp(int aKey);
    bool IsKeyDown(int aKey) const;
    bool IsShiftDown() const;
    // The character of the key on a US layout (letters upper case while a
    // Shift key is down); 0 for keys without one.
    char ScanCodeToChar(int aKey) const;

private:
    enum class Dispatch
    {
        None,
        Focus,
        Listeners,
    };

    LKeyboard();
    bool DispatchKey(int aEvent, int aKey);
    static void Deliver(LKeyboardListener* apListener, int aEvent, int aKey);

    unsigned char fKeys[256];
    LPriorityListeners fListeners;
    LKeyboardListener* fpFocus;
    bool fFocusLocked;
    int fFocusOwner;
    bool fConsumed;      // Consume outside a dispatch: the next event is swallowed
    bool fFocusConsumed; // Consume while the focus listener is called
    Dispatch fDispatch;

    static LKeyboard* sInstance;
};
