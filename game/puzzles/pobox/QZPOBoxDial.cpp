/*
 * Turns a value from 0 to 9 into a rotated picture and steps it on a click. The puzzle calls
 * Create first, then SetValue; both SetValue and a click end in the puzzle's CheckCombination,
 * with the new digit already shown. The group goes to the puzzle's root, so this class does not
 * delete it.
 */
#include "puzzles/pobox/QZPOBoxDial.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "Input/LMouse.h"
#include "container/LPropertyList.h"
#include "container/LVectorFloat.h"
#include "memory/LMemoryManager.h"
#include "puzzles/QZPuzzle.h"
#include "puzzles/pobox/QZPOBoxPuzzle.h"

namespace {

constexpr int kDigits = 10;
// Ten digits of 36 degrees make a full turn; digit 3 stands at -108.
constexpr float kDegreesPerDigit = -36.0f;

} // namespace

QZPOBoxDial::QZPOBoxDial() : fpGroup(nullptr), fpPicture(nullptr), fpPuzzle(nullptr), fValue(0) {}

bool QZPOBoxDial::Create(const LPropertyList* apEntry, QZPOBoxPuzzle* apPuzzle)
{
    fpPuzzle = apPuzzle;
    if (apEntry == nullptr)
        return false;
    fpGroup = LNEW LDisplayGroup();
    if (fpGroup == nullptr)
        return false;
    bool found = false;
    fpGroup->SetId(apEntry->GetString(LString(u"id"), &found));
    const LVectorFloat position = apEntry->GetVectorFloat(LString(u"position"), &found);
    fpGroup->SetPosition(position.GetCount() > 0 ? position[0] : 0.0f, position.GetCount() > 1 ? position[1] : 0.0f);
    fpPicture = LLayoutBuilder::BuildSprite(apEntry->GetList(LString(u"sprite")));
    if (fpPicture != nullptr && !fpGroup->AddMember(fpPicture, true)) {
        delete fpPicture;
        fpPicture = nullptr;
    }
    LButton* button = LLayoutBuilder::BuildButton(apEntry->GetList(LString(u"button")), this);
    if (button != nullptr && !fpGroup->AddMember(button, true))
        delete button;
    // True even without a picture or button: such a dial still holds a value, and Show skips the
    // missing picture.
    return true;
}

void QZPOBoxDial::Show(int aValue)
{
    fValue = aValue;
    if (fpPicture != nullptr)
        fpPicture->SetRotation(kDegreesPerDigit * fValue);
}

void QZPOBoxDial::SetValue(int aValue)
{
    Show(aValue > kDigits - 1 ? 0 : aValue);
    if (fpPuzzle != nullptr)
        fpPuzzle->CheckCombination();
}

void QZPOBoxDial::OnButtonEvent(const LString&, int aEvent)
{
    if (aEvent != QZPuzzle::kButtonClicked)
        return;
    // The modulo takes 9 to 0. The click is consumed before the check, as the dial may be gone
    // after it.
    Show((fValue + 1) % kDigits);
    if (LMouse* mouse = LMouse::Get())
        mouse->Consume();
    // The turn that opens the box deletes this dial: nothing follows it.
    if (fpPuzzle != nullptr)
        fpPuzzle->CheckCombination();
}

LString QZPOBoxDial::ToString() const
{
    return FormatDump("QZPOBoxDial", this);
}
