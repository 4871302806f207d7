/*
 * Turns mouse events into a button state, shows the display object that belongs to it and tells
 * one listener. Mouse handlers and setters only change flags and set fStateDirty; GetState works
 * out the state when next asked, GetObject picks the object, and ShowStateObject switches that one
 * on and the others off. fObjectStale asks for a new choice of object even when the state is
 * unchanged. Rendering and hit testing both bring this up to date first.
 */
#include "Gdi/LButton.h"

#include "Input/LMouse.h"
#include "stdlib/LLog.h"

namespace {

// Bounds the loop in ShowStateObject: an object stored under a state outside 0 to 5 would not be
// switched off there.
constexpr int kStateCount = 6;
constexpr int kLeftButton = 1;

} // namespace

LButton::LButton()
    : fPressed(false), fButtonEnabled(true), fHilighted(false), fOver(false), fpListener(nullptr),
      fState(XBTNSTATE_NORMAL), fStateDirty(true), fObjectStale(true), fpCurrent(nullptr)
{
}

LButton::~LButton()
{
    // At shut-down the mouse may be gone already; it is not made again.
    if (LMouse* mouse = LMouse::GetExisting())
        mouse->RemoveListener(this);
    fpListener = nullptr;
}

LString LButton::ToString() const
{
    return FormatDump("LButton", this);
}

LIDisplayObject* LButton::GetStateObject(int aState) const
{
    void* object = nullptr;
    if (!fStateObjects.Get(static_cast<unsigned int>(aState), &object))
        return nullptr;
    return static_cast<LIDisplayObject*>(object);
}

int LButton::GetState()
{
    if (!fStateDirty)
        return fState;
    // Highlighting wins over the disabled look. A press shows only while the pointer is over the
    // button: dragged off, it looks normal again, and dragged back it is down, as fPressed is
    // kept.
    if (!fButtonEnabled)
        fState = fHilighted ? XBTNSTATE_HILIGHTED : XBTNSTATE_DISABLED;
    else if (fOver)
        fState = fPressed ? XBTNSTATE_DOWN : (fHilighted ? XBTNSTATE_HILIGHTED_OVER : XBTNSTATE_OVER);
    else
        fState = fHilighted ? XBTNSTATE_HILIGHTED : XBTNSTATE_NORMAL;
    fStateDirty = false;
    // The object shown may no longer fit: GetObject chooses it again.
    fObjectStale = true;
    return fState;
}

LIDisplayObject* LButton::GetObject()
{
    const int state = GetState();
    fObjectStale = false;
    fpCurrent = GetStateObject(state);
    // Missing objects fall back from highlighted-over to highlighted and then to normal, so a
    // button with only a normal object can serve every state.
    if (fpCurrent == nullptr && state == XBTNSTATE_HILIGHTED_OVER)
        fpCurrent = GetStateObject(XBTNSTATE_HILIGHTED);
    if (fpCurrent == nullptr)
        fpCurrent = GetStateObject(XBTNSTATE_NORMAL);
    if (fpCurrent == nullptr)
        LERROR(u"GetObject failure. XBTNSTATE_NORMAL object undefined.");
    return fpCurrent;
}

void LButton::ShowStateObject()
{
    GetObject();
    if (fpCurrent != nullptr)
        fpCurrent->SetActive(true);
    else
        LASSERT_FAILURE(u"");
    for (int state = 0; state < kStateCount; ++state) {
        LIDisplayObject* object = GetStateObject(state);
        // Compared by pointer, as the object shown may be stored under another state than the
        // present one when it is a fallback.
        if (object != nullptr && object != fpCurrent)
            object->SetActive(false);
    }
}

void LButton::UpdateStateObject()
{
    if (fStateDirty || fObjectStale)
        ShowStateObject();
    UpdateForRender();
}

bool LButton::Render(LRenderer* apRenderer)
{
    UpdateStateObject();
    LDisplayGroup::Render(apRenderer);
    if (IsActive() && IsVisible() && fpCurrent != nullptr)
        return fpCurrent->Render(apRenderer);
    return false;
}

bool LButton::SetEnabled(bool aEnabled)
{
    const bool result = LDisplayGroup::SetEnabled(aEnabled);
    // The flags and the event follow only a real change, while the base class is called each time.
    // Enabling forgets press and hover, so the pointer has to be found over the button again.
    if (aEnabled && !fButtonEnabled) {
        fPressed = false;
        fOver = false;
        fButtonEnabled = true;
        fStateDirty = true;
        NotifyListener(XBTNEVENT_ENABLED);
    } else if (!aEnabled && fButtonEnabled) {
        fButtonEnabled = false;
        fStateDirty = true;
        NotifyListener(XBTNEVENT_DISABLED);
    }
    return result;
}

bool LButton::SetHilighted(bool aHilighted)
{
    if (aHilighted != fHilighted)
        fStateDirty = true;
    fHilighted = aHilighted;
    return true;
}

// Does not mark the state dirty; the caller has to, as FollowPointer does.
void LButton::ResetMouseState()
{
    fPressed = false;
    fOver = false;
}

void LButton::FollowPointer()
{
    if (!IsActive() || !IsEnabled()) {
        // A button that went inactive or disabled drops hover and press silently: the listener
        // gets neither a left nor a released event.
        if (fOver || fPressed) {
            ResetMouseState();
            fStateDirty = true;
        }
        return;
    }
    if (LMouse* mouse = LMouse::GetExisting())
        OnMouseMove(mouse->GetPosition());
}

bool LButton::IsPointOver(const LVector2& aPoint)
{
    // The hit test uses the object the state will show, already switched
    // on: a second move before the next draw would otherwise test an object
    // that is still inactive and report the pointer gone.
    if (fStateDirty || fObjectStale)
        ShowStateObject();
    return fpCurrent != nullptr && fpCurrent->HitTest(aPoint);
}

void LButton::NotifyListener(int aEvent)
{
    if (fpListener != nullptr)
        fpListener->OnButtonEvent(GetId(), aEvent);
}

void LButton::OnButtonDown(int aButton)
{
    if (!IsActive() || !IsEnabled())
        return;
    // A button built or shown under a pointer that has not moved since has
    // not heard where the pointer is: it looks before the press counts.
    if (aButton == kLeftButton && !fOver && !fPressed) {
        if (LMouse* mouse = LMouse::GetExisting())
            OnMouseMove(mouse->GetPosition());
    }
    // Tested after the look above, which may just have set fOver and sent the entered event;
    // entered then comes before pressed.
    if (aButton != kLeftButton || !fOver || fPressed)
        return;
    fPressed = true;
    fStateDirty = true;
    if (fButtonEnabled)
        NotifyListener(XBTNEVENT_PRESSED);
}

void LButton::OnMouseMove(const LVector2& aPosition)
{
    if (!IsActive() || !IsEnabled())
        return;
    // The hit test needs the present position of the button, not that of the last draw.
    UpdateTransform();
    if (IsPointOver(aPosition)) {
        // Only a crossing of the edge is reported, not each move. fPressed is left alone, so a
        // press can leave the button and come back.
        if (!fOver) {
            fOver = true;
            fStateDirty = true;
            NotifyListener(XBTNEVENT_ENTERED);
        }
    } else if (fOver) {
        fOver = false;
        fStateDirty = true;
        NotifyListener(XBTNEVENT_LEFT);
    }
}

void LButton::OnButtonUp(int aButton)
{
    if (!IsActive() || !IsEnabled())
        return;
    if (aButton != kLeftButton || !fPressed)
        return;
    // Cleared before the listener is told, so a listener that calls back into the button finds the
    // press finished.
    fPressed = false;
    fStateDirty = true;
    if (fOver) {
        if (fButtonEnabled)
            NotifyListener(XBTNEVENT_CLICKED);
    } else {
        // Press inside, drag out and let go gives pressed, left, released outside, and no click.
        NotifyListener(XBTNEVENT_RELEASED_OUTSIDE);
    }
}

bool LButton::AddButtonStateObject(int aState, LIDisplayObject* apObject)
{
    // A state takes one object; to replace it, remove the old one first.
    if (GetStateObject(aState) != nullptr) {
        LERROR(LString(u"AddButtonStateObject failed. aState already defined: ") + aState);
        return false;
    }
    if (!fStateObjects.Add(static_cast<unsigned int>(aState), apObject))
        LASSERT_FAILURE(u"");
    if (!AddMember(apObject, true))
        LASSERT_FAILURE(u"");
    // The new object may be the one to show: choose again at the next
    // update, which also hides it when it is not.
    fStateDirty = true;
    return true;
}

bool LButton::RemoveButtonStateObject(int aState, LIDisplayObject** oppObject)
{
    // The caller's pointer must be null on entry, so that no object it still holds is overwritten.
    if (oppObject == nullptr || *oppObject != nullptr) {
        LERROR(u"Invalid argument.");
        return false;
    }
    void* object = nullptr;
    if (!fStateObjects.Remove(static_cast<unsigned int>(aState), &object)) {
        LASSERT_FAILURE(u"");
        LERROR(u"RemoveButtonStateObject failure.");
        return false;
    }
    *oppObject = static_cast<LIDisplayObject*>(object);
    if (aState == fState)
        fStateDirty = true;
    // The object may be the one shown as a fallback for another state: the
    // shown object is chosen again before anything uses it.
    fObjectStale = true;
    // The caller has the object now and may destroy it, so it must not stay behind as the one
    // shown.
    if (fpCurrent == *oppObject)
        fpCurrent = nullptr;
    return true;
}

bool LButton::SetListener(LButtonListener* apListener)
{
    if (apListener == nullptr) {
        LERROR(u"SetListener failure. apListener not defined.");
        return false;
    }
    if (fpListener != nullptr) {
        LERROR(u"SetListener failure. Listener already defined. Remove first.");
        return false;
    }
    fpListener = apListener;
    return true;
}

bool LButton::RemoveListener()
{
    fpListener = nullptr;
    return true;
}

bool LButton::AttachMouse(LButtonListener* apListener, float aMouseOrder)
{
    bool ok = true;
    // A refused listener makes the result false, but the mouse is attached all the same. Null
    // leaves the present listener in place.
    if (apListener != nullptr)
        ok = SetListener(apListener);
    LMouse* mouse = LMouse::Get();
    return mouse != nullptr && mouse->AddListener(this, aMouseOrder) && ok;
}

bool LButton::SetMouseOrder(float aMouseOrder)
{
    LMouse* mouse = LMouse::Get();
    if (mouse == nullptr)
        return false;
    // The order is given only when a listener is added, so the button is taken out and added
    // again.
    mouse->RemoveListener(this);
    return mouse->AddListener(this, aMouseOrder);
}
