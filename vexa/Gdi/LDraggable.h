// LDraggable: the drag behaviour of one display object. Its owner feeds it
// the mouse: BeginDrag on the press, Drag on each move, EndDrag on the
// release. The object follows the pointer with the point grabbed kept under
// it, every move and the drop are passed to the drop targets of
// LDragManager, and after the drop the object goes back to where it was at
// the press unless a target set fDropAccepted. The object is not owned; an
// object without a parent counts its parent at the screen origin.
#pragma once

#include "LVector2.h"
#include "container/LString.h"

class LDragManager;
class LIDisplayObject;
class LMouse;

enum
{
    XDRAGEVENT_ENTERED = 0,
    XDRAGEVENT_LEFT = 1,
    XDRAGEVENT_DROPPED = 2,
};

class LDraggable
{
public:
    LDraggable();
    virtual ~LDraggable();
    LDraggable(const LDraggable&) = delete;
    LDraggable& operator=(const LDraggable&) = delete;

    bool SetDisplayObject(LIDisplayObject* apObject);
    bool SetDraggable(bool aDraggable);
    void SetId(const LString& aId) { fId = aId; }
    const LString& GetId() const { return fId; }
    // The pointer at the last drag move; the targets test it.
    void GetMousePosition(LVector2& aOut) const { aOut = fMousePosition; }
    LIDisplayObject* GetDisplayObject() const { return fpObject; }
    bool IsPressed() const { return fPressed; }
    bool IsDragging() const { return fDragging; }

    // Each answers false without a display object. The argument of Drag is
    // not read: the pointer comes from LMouse.
    bool BeginDrag();
    bool Drag(const LVector2& aPosition);
    bool EndDrag();

    // Set by a target while it handles XDRAGEVENT_DROPPED to keep the object
    // where the drop left it; cleared by the drop.
    bool fDropAccepted;

private:
    LString fId;
    bool fPressed;
    LVector2 fMousePosition;
    LDragManager* fpDragManager;
    bool fDraggable;
    bool fDragging;
    LIDisplayObject* fpObject;
    LVector2 fGrabOffset;
    LMouse* fpMouse;
    LVector2 fOrigin;
    // Position as set minus where the object's origin lies in its parent, at
    // the press: what a centre (with scale and rotation) adds to a position.
    LVector2 fPivotOffset;
};
