// LCursor: the game's own mouse pointer, a display group "cursorgroup" in the
// display manager's root at relative z 10000, holding one display object per
// cursor state of which SetState leaves exactly one active. Its mouse
// listener is registered at order -1000, so it hears every move first and
// moves the group to the pointer; it never consumes an event. Other code may
// add that listener as a mouse lock holder so the pointer keeps moving while
// the mouse is locked to a widget.
//
// State ids are the table's own keys, independent of the objects' ids; the
// group owns the state objects.
#pragma once

#include "Input/LMouseListener.h"
#include "container/LHashKeyList.h"
#include "object/LBase.h"

class LDisplayGroup;
class LIDisplayObject;

class LCursor : public LBase, public LMouseListener
{
public:
    // Made on first use (shown) and handed to the cleaner; null after it was
    // destroyed, and after "LCursor creation failure.".
    static LCursor* Get();
    // Test support only: after a test shut the engine down, lets the next
    // test of the same process make the singleton again.
    static void ClearDestroyedFlag() { sDestroyed = false; }

    // Leaves the mouse and deletes the group with its state objects.
    ~LCursor() override;
    LCursor(const LCursor&) = delete;
    LCursor& operator=(const LCursor&) = delete;

    // "[LCursor <address>]"
    LString ToString() const override;

    // The object joins the group and keeps its own active flag. An id used
    // twice is reported and the object still joins; an object the group
    // refuses is not kept under the id. The answer is the group's.
    bool AddState(const LString& aId, LIDisplayObject* apObject);
    // Activates the state's object and deactivates every other one.
    bool SetState(const LString& aId);
    // The object leaves the group and goes to *oppObject undeleted; false,
    // silently, for an unknown id.
    bool RemoveState(const LString& aId, LIDisplayObject** oppObject);
    // A change (de)activates the group and puts it at the pointer.
    bool Show(bool aShow);
    bool IsShown() const { return fShown; }
    // Moves the group to its new place in the root.
    bool SetRelativeZ(float aZ);
    LDisplayGroup* GetCursorGroup() const { return fpGroup; }

    void OnButtonDown(int aButton) override { (void)aButton; }
    void OnMouseMove(const LVector2& aPosition) override;
    void OnButtonUp(int aButton) override { (void)aButton; }

private:
    LCursor();

    LHashKeyList fStates;
    LDisplayGroup* fpGroup;
    bool fShown;
    // The root took the group, so a display manager destroyed first has
    // deleted it already.
    bool fInTree;

    static LCursor* sInstance;
    static bool sDestroyed;
};
