// LButton: a push button. A display group holding one display object per
// state, of which it shows exactly the one that fits its current state, and
// a mouse listener that follows the pointer and the left button and reports
// presses, clicks and crossings to one LButtonListener.
//
// The state is worked out lazily from the flags (enabled, hilighted, pointer
// over, pressed); a state without its own object falls back to the
// hilighted object (for hilighted-over) and then to the normal one. The
// shown object is drawn twice a frame: in the member order and once more on
// top. The button never consumes a mouse event. A left press first checks
// where the pointer is, so a button built under a pointer that has not moved
// takes the press (its entering is reported first).
#pragma once

#include "Gdi/LButtonListener.h"
#include "Gdi/LDisplayGroup.h"
#include "Input/LMouseListener.h"
#include "container/LTableUInt.h"

enum
{
    XBTNSTATE_DISABLED = 0,
    XBTNSTATE_DOWN = 1,
    XBTNSTATE_HILIGHTED = 2,
    XBTNSTATE_HILIGHTED_OVER = 3,
    XBTNSTATE_NORMAL = 4,
    XBTNSTATE_OVER = 5,
};

class LButton : public LDisplayGroup, public LMouseListener
{
public:
    // Enabled, normal, not yet listening to the mouse.
    LButton();
    // Stops listening to the mouse (unless the mouse is already gone) and
    // forgets the listener; the group then deletes the state objects.
    ~LButton() override;

    // "[LButton <address>]"
    LString ToString() const override;
    // Shows the object of the current state, draws the members, then that
    // object once more on top and answers its result; false when the button
    // is inactive, hidden or has no object to show.
    bool Render(LRenderer* apRenderer) override;
    // The display object's enabled value first; then a change of the
    // button's own enabled state is sent to the listener (enabling also
    // clears pressed and over).
    bool SetEnabled(bool aEnabled) override;

    void OnButtonDown(int aButton) override;
    void OnMouseMove(const LVector2& aPosition) override;
    void OnButtonUp(int aButton) override;

    // Records the object for the state and makes it a member. A state that
    // has one already is refused.
    bool AddButtonStateObject(int aState, LIDisplayObject* apObject);
    // *oppObject must be null; receives the state's object, which stays a
    // member of the group.
    bool RemoveButtonStateObject(int aState, LIDisplayObject** oppObject);
    LIDisplayObject* GetStateObject(int aState) const;
    int GetState();
    // The object to show for the current state, or null (reported).
    LIDisplayObject* GetObject();
    // Refuses null and a second listener.
    bool SetListener(LButtonListener* apListener);
    bool RemoveListener();
    // Sets the listener when one is given, then listens to the mouse at the
    // order (lower orders hear the mouse first).
    bool AttachMouse(LButtonListener* apListener, float aMouseOrder);
    bool SetMouseOrder(float aMouseOrder);
    bool SetHilighted(bool aHilighted);
    bool IsHilighted() const { return fHilighted; }
    bool IsButtonEnabled() const { return fButtonEnabled; }
    bool IsPressed() const { return fPressed; }
    bool IsOver() const { return fOver; }
    // Clears pressed and over; the state follows at the next change.
    void ResetMouseState();
    // For a button shown again, or built, under a pointer that has not moved
    // since: its look follows where the pointer is now (the crossing is
    // reported); an inactive or disabled one forgets the pointer.
    void FollowPointer();
    // Whether the point hits the object of the current state.
    bool IsPointOver(const LVector2& aPoint);
    void NotifyListener(int aEvent);
    // Shows the current state's object and hides the other state objects.
    void UpdateStateObject();

private:
    // Chooses the object for the state, switches it on and the other state
    // objects off.
    void ShowStateObject();

    bool fPressed;
    bool fButtonEnabled;
    bool fHilighted;
    bool fOver;
    LButtonListener* fpListener;
    int fState;
    bool fStateDirty;
    // The object must be chosen again: the state was worked out (by
    // GetState) since, or a state object was removed.
    bool fObjectStale;
    LTableUInt fStateObjects;
    LIDisplayObject* fpCurrent;
};
