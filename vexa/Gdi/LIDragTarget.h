// LIDragTarget: a drop area, the on-screen boundary of a display object.
// Told when a dragged pointer enters or leaves it and when an object is
// dropped inside it; a target accepts a drop by setting the draggable's
// fDropAccepted. Its owner adds it to LDragManager and removes it before
// destroying it. The boundary object is not owned.
#pragma once

class LDraggable;
class LIDisplayObject;

class LIDragTarget
{
public:
    LIDragTarget();

    virtual void OnDragEvent(int aEvent, LDraggable* apDraggable) = 0;

    bool SetBoundaryObject(LIDisplayObject* apObject);
    // Tests the draggable's pointer against the boundary and sends entered
    // or left on a change. False without a boundary object; an inactive
    // boundary object tests nothing.
    bool SetDragged(LDraggable* apDraggable);
    // Sends dropped when the pointer was inside at the last test.
    bool Drop(LDraggable* apDraggable);
    bool IsInside() const { return fInside; }

protected:
    // Not deleted through this interface.
    ~LIDragTarget();

private:
    bool fInside;
    LIDisplayObject* fpBoundaryObject;
};
