#include "Gdi/LDraggable.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDragManager.h"
#include "Input/LMouse.h"
#include "stdlib/LLog.h"

LDraggable::LDraggable()
    : fDropAccepted(false), fPressed(false), fpDragManager(LDragManager::Get()), fDraggable(false), fDragging(false),
      fpObject(nullptr), fpMouse(LMouse::Get())
{
}

LDraggable::~LDraggable()
{
    fpDragManager = nullptr;
    fpObject = nullptr;
    fpMouse = nullptr;
}

bool LDraggable::SetDisplayObject(LIDisplayObject* apObject)
{
    if (apObject == nullptr) {
        LERROR(u"SetDisplayObject failure. NULL arg.");
        return false;
    }
    fpObject = apObject;
    return true;
}

bool LDraggable::SetDraggable(bool aDraggable)
{
    fDraggable = aDraggable;
    return true;
}

bool LDraggable::BeginDrag()
{
    if (fpObject == nullptr)
        return false;
    fPressed = true;
    // The position as set, so that setting it back puts the object exactly
    // where it was also when it has a centre.
    fOrigin = fpObject->GetLocalPosition();
    fPivotOffset = fOrigin - fpObject->GetPosition();
    const LVector2 pointer = fpMouse != nullptr ? fpMouse->GetPosition() : LVector2();
    fGrabOffset = pointer - fpObject->GetGlobalPosition();
    return true;
}

bool LDraggable::Drag(const LVector2& aPosition)
{
    (void)aPosition;
    if (fpObject == nullptr)
        return false;
    if (!fDraggable)
        return true;
    if (!fDragging) {
        if (!fPressed)
            return true;
        fDragging = true;
    }
    const LVector2 pointer = fpMouse != nullptr ? fpMouse->GetPosition() : LVector2();
    LDisplayGroup* parent = fpObject->GetGroup();
    const LVector2 parentAt = parent != nullptr ? parent->GetGlobalPosition() : LVector2();
    // The origin goes where it keeps the grabbed point under the pointer;
    // the position to set lies the pivot offset beyond it.
    fpObject->SetPosition(pointer - parentAt - fGrabOffset + fPivotOffset);
    fMousePosition = pointer;
    return fpDragManager != nullptr && fpDragManager->DispatchDrag(this);
}

bool LDraggable::EndDrag()
{
    if (fpObject == nullptr)
        return false;
    fPressed = false;
    if (!fDragging)
        return true;
    const bool result = fpDragManager != nullptr && fpDragManager->DispatchDrop(this);
    fDragging = false;
    if (fDropAccepted)
        fDropAccepted = false;
    else
        fpObject->SetPosition(fOrigin);
    return result;
}
