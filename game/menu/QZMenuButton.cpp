/*
 * Turns raw mouse events into clicks and keeps a button's pictures in step with its state. Create
 * reads the layout entry and then joins the mouse and frame listeners. The mouse handlers lead
 * fState from 4 to 5 when the pointer enters, to 1 on a press and back to 5 on a release inside,
 * where the click is reported; SetEnabled and SetHilighted set states that ignore the mouse. The
 * handlers only start a fade, and OnFrame carries it on step by step.
 */
#include "menu/QZMenuButton.h"

#include "Gdi/LButtonListener.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "Input/LMouse.h"
#include "LPolygon.h"
#include "LVector2.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LITimer.h"

#include <initializer_list>

namespace {

float Now()
{
    LITimer* timer = LITimer::Get();
    // Without a timer the time stands still at 0, so OnFrame never finds a fade step due.
    return timer != nullptr ? timer->GetTime() : 0.0f;
}

} // namespace

QZMenuButton::QZMenuButton()
    : fpListener(nullptr), fpArea(nullptr), fpNormal(nullptr), fpOver(nullptr), fpDown(nullptr),
      fpDisabled(nullptr), fpHilighted(nullptr), fState(4), fFading(false), fStep(0.1f), fLastStepTime(0.0f), fOnFrames(false)
{
}

QZMenuButton::~QZMenuButton()
{
    if (LMouse* mouse = LMouse::GetExisting())
        mouse->RemoveListener(this);
    // Set from the result of AddListener in Create, so a button that never got onto the frame
    // manager does not ask to be removed from it.
    if (fOnFrames) {
        if (LFrameManager* frames = LFrameManager::Get())
            frames->RemoveListener(this);
    }
    delete fpArea;
    fpArea = nullptr;
    fpNormal = fpOver = fpDown = fpDisabled = fpHilighted = nullptr;
}

bool QZMenuButton::Create(const LPropertyList* apList, LButtonListener* apListener)
{
    fpListener = apListener;
    if (apList == nullptr)
        return false;
    bool found = false;
    const LString id = apList->GetString(LString(u"id"), &found);
    if (!found)
        return false;
    SetId(id);

    const LVectorFloat position = apList->GetVectorFloat(LString(u"position"), &found);
    // A position with fewer than two numbers counts as missing and gives 0, 0.
    if (found && position.GetCount() >= 2)
        SetPosition(LVector2(position[0], position[1]));
    else
        SetPosition(LVector2(0.0f, 0.0f));

    // Points are read in pairs; an odd last value is left out.
    const LVectorFloat area = apList->GetVectorFloat(LString(u"activearea"), &found);
    if (!found)
        return false;
    delete fpArea;
    fpArea = LNEW LPolygon();
    if (fpArea == nullptr)
        return false;
    for (int i = 0; i + 1 < area.GetCount(); i += 2)
        fpArea->AddPoint(LVector2(area[i], area[i + 1]));
    fpArea->SetClosed(true);

    LPropertyList* states = apList->GetList(LString(u"states"));
    if (states == nullptr)
        return false;
    for (int i = 0; i < states->GetCount(); ++i) {
        LPropertyList* entry = states->GetListAt(i);
        LSprite* sprite = LLayoutBuilder::BuildSprite(entry);
        if (sprite == nullptr)
            continue;
        if (!AddMember(sprite, true)) {
            delete sprite;
            continue;
        }
        // A sprite of an unknown type stays in the group as a plain member: no pointer refers to
        // it, so no state change shows or hides it.
        const LString type = entry->GetString(LString(u"type"), &found);
        if (type == LString(u"n")) {
            fpNormal = sprite;
            Show(sprite, true);
        } else if (type == LString(u"o")) {
            fpOver = sprite;
            // Blend 0 is where the first fade-in starts from, since OnFrame adds its steps to the
            // picture's present blend.
            sprite->SetBlend(0.0f);
            Show(sprite, false);
        } else if (type == LString(u"d")) {
            fpDown = sprite;
            Show(sprite, false);
        } else if (type == LString(u"x")) {
            fpDisabled = sprite;
            Show(sprite, false);
        } else if (type == LString(u"h")) {
            fpHilighted = sprite;
            sprite->SetRelativeZ(10.0f);
            Show(sprite, false);
        }
    }

    // Registering comes last, so each early return above leaves a button that gets no events. The
    // state is still 4 from the constructor, which matches the "n" picture shown.
    if (LMouse* mouse = LMouse::Get())
        mouse->AddListener(this, 0.0f);
    if (LFrameManager* frames = LFrameManager::Get())
        fOnFrames = frames->AddListener(this, 0.0f);
    return true;
}

void QZMenuButton::Show(LSprite* apPicture, bool aShow)
{
    if (apPicture != nullptr)
        apPicture->SetVisible(aShow);
}

// When the wanted picture is absent, the argument is null and matches none of the existing ones,
// so all of them are hidden: a disabled button without an "x" picture shows nothing.
void QZMenuButton::ShowOnly(LSprite* apPicture)
{
    for (LSprite* picture : {fpNormal, fpOver, fpDown, fpDisabled, fpHilighted})
        Show(picture, picture == apPicture);
}

LSprite* QZMenuButton::GetPicture(char aType) const
{
    switch (aType) {
    case 'n':
        return fpNormal;
    case 'o':
        return fpOver;
    case 'd':
        return fpDown;
    case 'x':
        return fpDisabled;
    case 'h':
        return fpHilighted;
    default:
        return nullptr;
    }
}

// Works on fState and the mouse registration and does not call the base class. The handlers
// therefore test both fState, for this button, and IsEnabled, for the groups above it.
bool QZMenuButton::SetEnabled(bool aEnabled)
{
    LMouse* mouse = LMouse::Get();
    if (aEnabled) {
        fState = 4;
        ShowOnly(fpNormal);
        if (mouse != nullptr)
            mouse->AddListener(this, 0.0f);
    } else {
        fState = 0;
        ShowOnly(fpDisabled);
        if (mouse != nullptr)
            mouse->RemoveListener(this);
    }
    // A fade left running would go on changing the pictures just set; past blend 1.0, for
    // instance, OnFrame hides "n".
    fFading = false;
    return true;
}

bool QZMenuButton::SetHilighted(bool aHilighted)
{
    LMouse* mouse = LMouse::Get();
    if (aHilighted) {
        fState = 2;
        ShowOnly(fpHilighted);
        if (mouse != nullptr)
            mouse->RemoveListener(this);
    } else {
        fState = 4;
        ShowOnly(fpNormal);
        if (mouse != nullptr)
            mouse->AddListener(this, 0.0f);
    }
    fFading = false;
    return true;
}

// A button without a polygon, or a game without a mouse, counts as having the pointer outside.
bool QZMenuButton::PointerInside() const
{
    LMouse* mouse = LMouse::Get();
    return fpArea != nullptr && mouse != nullptr && fpArea->ContainsPoint(mouse->GetPosition());
}

void QZMenuButton::StartFade(float aStep)
{
    fStep = aStep;
    // Counting from now makes the first step wait its full interval too.
    fLastStepTime = Now();
    fFading = true;
}

// State 1 is left alone here: a held button stays down when the pointer slides off, and OnButtonUp
// decides by where it is released.
void QZMenuButton::OnMouseMove(const LVector2&)
{
    if (fState == 0 || fState == 2 || !IsEnabled())
        return;
    const bool inside = PointerInside();
    if (inside && fState == 4) {
        fState = 5;
        Show(fpOver, true);
        StartFade(0.1f);
    } else if (!inside && fState == 5) {
        fState = 4;
        // "n" has to be back under "o" before "o" fades, because a finished fade-in has hidden it.
        Show(fpNormal, true);
        StartFade(-0.1f);
    }
}

void QZMenuButton::OnButtonDown(int)
{
    if (!IsEnabled())
        return;
    // A press counts only in state 5, so the pointer must have moved onto the button first. Any
    // mouse button will do.
    if (fState == 5 && PointerInside()) {
        fState = 1;
        Show(fpDown, true);
        fFading = false;
        if (fpOver != nullptr) {
            // A press may cut a fade-in short, say at 0.4. The full blend is set here so that "o"
            // appears complete when the release shows it again.
            fpOver->SetBlend(1.0f);
            Show(fpOver, false);
        }
    }
}

void QZMenuButton::OnButtonUp(int)
{
    if (fState != 1 || !IsEnabled())
        return;
    if (PointerInside()) {
        fState = 5;
        Show(fpOver, true);
        Show(fpDown, false);
        // State and pictures are settled before the listener is called, because it may move the
        // mouse itself: the menu's "quit" does, and the button notices the pointer leaving only in
        // state 5.
        if (fpListener != nullptr)
            fpListener->OnButtonEvent(GetId(), 4);
    } else {
        // Released outside, the press is dropped without a report, and "o" fades out over "n" from
        // the full blend set by the press.
        fState = 4;
        Show(fpOver, true);
        Show(fpNormal, true);
        Show(fpDown, false);
        StartFade(-0.1f);
    }
}

void QZMenuButton::OnFrame()
{
    if (!fFading)
        return;
    const float now = Now();
    // At most one step is taken per frame, however late the frame is, so a low frame rate
    // stretches the fade instead of making it jump.
    if (now - fLastStepTime <= 0.025f)
        return;
    // Steps start from the present blend, so a fade that turns round halfway runs on without a
    // jump: at 0.4 a step of -0.1 gives 0.3. Ten steps over 0.025 s apart make a full fade last at
    // least a quarter of a second.
    const float value = (fpOver != nullptr ? fpOver->GetLocalBlend() : 0.0f) + fStep;
    if (value < 0.0f) {
        fFading = false;
        if (fpOver != nullptr) {
            Show(fpOver, false);
            fpOver->SetBlend(0.0f);
        }
    } else if (value > 1.0f) {
        if (fpOver != nullptr)
            fpOver->SetBlend(1.0f);
        Show(fpNormal, false);
    } else if (fpOver != nullptr) {
        fpOver->SetBlend(value);
    }
    fLastStepTime = now;
}

LString QZMenuButton::ToString() const
{
    return FormatDump("QZMenuButton", this);
}

LDisplayGroup* QZMenuButton::CreateGroup(const char16_t* apId, const LPropertyList* apEntries,
                                         LButtonListener* apListener, QZMenuButton** apButtons, int aSlots)
{
    LDisplayGroup* group = LNEW LDisplayGroup();
    if (group == nullptr)
        return nullptr;
    group->SetId(LString(apId));
    group->SetRelativeZ(10.0f);
    for (int i = 0; apEntries != nullptr && i < apEntries->GetCount(); ++i) {
        QZMenuButton* button = LNEW QZMenuButton();
        if (button == nullptr)
            continue;
        if (!button->Create(apEntries->GetListAt(i), apListener) || !group->AddMember(button, true)) {
            // Deleting is enough even after a successful Create, since the destructor takes the
            // button off the mouse and frame managers.
            delete button;
            continue;
        }
        // The slot follows the entry's index, not the number of buttons made: if entry 1 fails,
        // entry 2 still goes to slot 2. Slot 1 is not written and keeps what the caller put there.
        if (apButtons != nullptr && i < aSlots)
            apButtons[i] = button;
    }
    return group;
}
