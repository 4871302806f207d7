/*
 * Runs three sprite-pair buttons of which at most one is pressed. Create builds the group but
 * gives it no parent; adding it to one is left to the caller. Show and Hide join and leave the
 * mouse, and in between OnButtonDown turns presses into fSelected, which the puzzle reads when a
 * drag starts. Show does not clear fLocked, so a control locked once stays locked through later
 * Hide and Show calls until Create runs again.
 */
#include "puzzles/surveillancetape/QZSurveillanceTapeControl.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "Input/LMouse.h"
#include "LRectangle.h"
#include "container/LPropertyList.h"
#include "container/LVectorFloat.h"
#include "memory/LMemoryManager.h"
#include "puzzles/QZPuzzle.h"

namespace {

constexpr float kGroupZ = 150.0f;
constexpr float kHitWidth = 199.0f;
constexpr float kHitHeight = 19.0f;

// A built sprite added to the group, or null (deleted when refused).
LSprite* AddSprite(LDisplayGroup* apGroup, const LPropertyList* apEntry)
{
    LSprite* sprite = apEntry != nullptr ? LLayoutBuilder::BuildSprite(apEntry) : nullptr;
    if (sprite == nullptr)
        return nullptr;
    if (!apGroup->AddMember(sprite, true)) {
        delete sprite;
        return nullptr;
    }
    // Both looks get the same hit area, whatever the size of the picture the layout gives.
    const LRectangle area(0.0f, 0.0f, kHitWidth, kHitHeight);
    sprite->SetBoundary(&area);
    return sprite;
}

} // namespace

QZSurveillanceTapeControl::QZSurveillanceTapeControl()
    : fpGroup(nullptr), fpPuzzle(nullptr), fSelected(-1), fLocked(0), fpOn(), fpOff(), fOnMouse(false)
{
}

QZSurveillanceTapeControl::~QZSurveillanceTapeControl()
{
    ListenToMouse(false);
    // A group with a parent is deleted by that parent, so deleting it here as well would free it
    // twice. The check reads the group, which must therefore still exist: delete the control
    // before its parent group.
    if (fpGroup != nullptr && fpGroup->GetGroup() == nullptr)
        delete fpGroup;
    fpGroup = nullptr;
}

bool QZSurveillanceTapeControl::Create(QZSurveillanceTapePuzzle* apPuzzle, const LPropertyList* apEntry,
                                       const LPropertyList* apButtons)
{
    fpPuzzle = apPuzzle;
    fpGroup = LNEW LDisplayGroup();
    if (fpGroup == nullptr)
        return false;
    bool found = false;
    if (apEntry != nullptr)
        fpGroup->SetId(apEntry->GetString(LString(u"id"), &found));
    fpGroup->SetRelativeZ(kGroupZ);
    fLocked = 0;
    const LVectorFloat position =
        apEntry != nullptr ? apEntry->GetVectorFloat(LString(u"position"), &found) : LVectorFloat();
    // A position with fewer than two numbers is ignored as a whole, and the group stays where it
    // was made.
    if (position.GetCount() >= 2)
        fpGroup->SetPosition(position[0], position[1]);
    const int count = apButtons != nullptr ? apButtons->GetCount() : 0;
    // A missing entry leaves its slots null and does not shift the later ones, so button b goes on
    // standing for layer b.
    for (int b = 0; b < kButtons && b < count; ++b) {
        const LPropertyList* button = apButtons->GetListAt(b);
        if (button == nullptr)
            continue;
        fpOn[b] = AddSprite(fpGroup, button->GetList(LString(u"on")));
        fpOff[b] = AddSprite(fpGroup, button->GetList(LString(u"off")));
        Press(b, false);
    }
    return true;
}

LSprite* QZSurveillanceTapeControl::GetOn(int aButton) const
{
    return aButton >= 0 && aButton < kButtons ? fpOn[aButton] : nullptr;
}

LSprite* QZSurveillanceTapeControl::GetOff(int aButton) const
{
    return aButton >= 0 && aButton < kButtons ? fpOff[aButton] : nullptr;
}

void QZSurveillanceTapeControl::Press(int aButton, bool aPressed)
{
    // aButton is not range-checked here: callers pass 0 to 2. Either sprite of the pair may be
    // missing.
    if (fpOn[aButton] != nullptr)
        fpOn[aButton]->SetVisible(aPressed);
    if (fpOff[aButton] != nullptr)
        fpOff[aButton]->SetVisible(!aPressed);
}

void QZSurveillanceTapeControl::ListenToMouse(bool aListen)
{
    QZPuzzle::ListenToMouse(this, aListen, 0.0f, fOnMouse);
}

void QZSurveillanceTapeControl::Show()
{
    if (fpGroup != nullptr)
        fpGroup->SetVisible(true);
    for (int b = 0; b < kButtons; ++b)
        Press(b, false);
    // Cleared together with the released looks above, so that the sprites and fSelected agree.
    fSelected = -1;
    ListenToMouse(true);
}

void QZSurveillanceTapeControl::ShowLocked()
{
    // Going through Show also drops the selection, so the next drag takes all three layers.
    Show();
    fLocked = 1;
}

void QZSurveillanceTapeControl::Hide()
{
    if (fpGroup != nullptr)
        fpGroup->SetVisible(false);
    for (int b = 0; b < kButtons; ++b) {
        if (fpOn[b] != nullptr)
            fpOn[b]->SetVisible(false);
        if (fpOff[b] != nullptr)
            fpOff[b]->SetVisible(false);
    }
    ListenToMouse(false);
}

void QZSurveillanceTapeControl::OnButtonDown(int)
{
    // A puzzle that is leaving has disabled the group with its own.
    LMouse* mouse = LMouse::Get();
    if (fLocked != 0 || mouse == nullptr || fpGroup == nullptr || !fpGroup->IsEnabled())
        return;
    const LVector2 pointer = mouse->GetPosition();
    for (int b = 0; b < kButtons; ++b) {
        if (fpOn[b] == nullptr || !fpOn[b]->HitTest(pointer))
            continue;
        // With button 0 selected, a press on 2 releases 0, presses 2 and leaves fSelected at 2; a
        // second press on 2 releases it and leaves -1.
        if (fSelected == b) {
            Press(b, false);
            fSelected = -1;
        } else {
            if (fSelected >= 0)
                Press(fSelected, false);
            Press(b, true);
            fSelected = b;
        }
    }
}

