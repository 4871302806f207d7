/*
 * Turns pointer positions into entered, left and dropped events by remembering in fInside whether
 * the last test hit. SetDragged has to run before Drop, since Drop does no test of its own and
 * relies on that remembered answer.
 */
#include "Gdi/LIDragTarget.h"

#include "Gdi/LDraggable.h"
#include "Gdi/LIDisplayObject.h"
#include "LPolygon.h"
#include "stdlib/LLog.h"

LIDragTarget::LIDragTarget() : fInside(false), fpBoundaryObject(nullptr)
{
}

LIDragTarget::~LIDragTarget()
{
    fpBoundaryObject = nullptr;
}

bool LIDragTarget::SetBoundaryObject(LIDisplayObject* apObject)
{
    if (apObject == nullptr) {
        LERROR(u"SetBoundaryObject failure. NULL arg.");
        return false;
    }
    fpBoundaryObject = apObject;
    return true;
}

bool LIDragTarget::SetDragged(LDraggable* apDraggable)
{
    if (fpBoundaryObject == nullptr || apDraggable == nullptr)
        return false;
    if (!fpBoundaryObject->IsActive())
        return true;
    LPolygon area;
    if (!fpBoundaryObject->GetBoundaryPolygon(area)) {
        LASSERT_FAILURE(u"SetDragged failure.");
        // Without a polygon the test goes on with an empty area.
        area = LPolygon();
    }
    LVector2 pointer;
    apDraggable->GetMousePosition(pointer);
    const bool inside = area.ContainsPoint(pointer);
    if (fInside && !inside)
        OnDragEvent(XDRAGEVENT_LEFT, apDraggable);
    else if (!fInside && inside)
        OnDragEvent(XDRAGEVENT_ENTERED, apDraggable);
    // Updated after the event is sent, so IsInside() still gives the earlier answer within
    // OnDragEvent.
    fInside = inside;
    return true;
}

bool LIDragTarget::Drop(LDraggable* apDraggable)
{
    if (fInside)
        OnDragEvent(XDRAGEVENT_DROPPED, apDraggable);
    return true;
}
