/*
 * Turns mouse presses on one part of the screen into key ids for the puzzle. Create reads the
 * key's entry, builds the hit polygon and the pressed image, and joins the mouse's listeners. The
 * pressed image doubles as the press state: OnButtonDown shows it once the puzzle and the polygon
 * both accept the press, and OnButtonUp sends the id only while it is visible. A key without that
 * image therefore sends nothing.
 */
#include "puzzles/combination/QZKeypadButton.h"

#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "Input/LMouse.h"
#include "LPolygon.h"
#include "Sound/LISoundManager.h"
#include "Sound/LISoundPlayer.h"
#include "container/LPropertyList.h"
#include "container/LVectorFloat.h"
#include "memory/LMemoryManager.h"
#include "puzzles/combination/QZCombinationLockPuzzle.h"

QZKeypadButton::QZKeypadButton()
    : fpPuzzle(nullptr), fpPressed(nullptr), fpArea(nullptr), fpClick(nullptr), fOnMouse(false)
{
}

QZKeypadButton::~QZKeypadButton()
{
    if (fOnMouse) {
        if (LMouse* mouse = LMouse::GetExisting())
            mouse->RemoveListener(this);
        fOnMouse = false;
    }
    delete fpClick;
    fpClick = nullptr;
    delete fpArea;
    fpArea = nullptr;
}

bool QZKeypadButton::Create(const LPropertyList* apEntry, QZCombinationLockPuzzle* apPuzzle)
{
    fpPuzzle = apPuzzle;
    if (apEntry == nullptr)
        return false;
    bool hasId = false;
    bool hasPosition = false;
    bool hasArea = false;
    const LString id = apEntry->GetString(LString(u"id"), &hasId);
    const LVectorFloat position = apEntry->GetVectorFloat(LString(u"position"), &hasPosition);
    const LVectorFloat area = apEntry->GetVectorFloat(LString(u"activearea"), &hasArea);
    LPropertyList* sprite = apEntry->GetList(LString(u"sprite"));
    if (!hasId || !hasPosition || !hasArea || sprite == nullptr)
        return false;

    SetId(id);
    SetPosition(LVector2(position.GetCount() > 0 ? position[0] : 0.0f, position.GetCount() > 1 ? position[1] : 0.0f));
    delete fpArea;
    fpArea = LNEW LPolygon();
    // The list holds x and y in turn. The i + 1 test drops a last number without a partner, so
    // seven numbers give three corners.
    for (int i = 0; fpArea != nullptr && i + 1 < area.GetCount(); i += 2)
        fpArea->AddPoint(area[i], area[i + 1]);

    fpPressed = LLayoutBuilder::BuildSprite(sprite);
    if (fpPressed != nullptr) {
        fpPressed->SetVisible(false);
        if (!AddMember(fpPressed, true)) {
            delete fpPressed;
            fpPressed = nullptr;
        }
    }
    // The flag keeps a second call from joining twice and tells the destructor whether there is a
    // listener to remove.
    if (!fOnMouse) {
        if (LMouse* mouse = LMouse::Get())
            fOnMouse = mouse->AddListener(this, 0.0f);
    }
    return true;
}

void QZKeypadButton::OnButtonDown(int)
{
    // A keypad that is leaving or already open to the door takes no key.
    LMouse* mouse = LMouse::GetExisting();
    if (fpPuzzle == nullptr || !fpPuzzle->TakesKeys() || mouse == nullptr || fpArea == nullptr ||
        !fpArea->ContainsPoint(mouse->GetPosition()))
        return;
    if (fpPressed != nullptr)
        fpPressed->SetVisible(true);
    delete fpClick;
    fpClick = nullptr;
    if (LISoundManager* sounds = LISoundManager::Get())
        fpClick = sounds->CreateStream(LString(u"button_press"), LString(u"//dataroot/sounds/blip.wav"));
    if (fpClick != nullptr)
        fpClick->Play();
}

void QZKeypadButton::OnButtonUp(int)
{
    // The release has no position test, so the visible image alone says that this key took the
    // press. Hiding it before the id goes out gives one id per press.
    if (fpPressed == nullptr || !fpPressed->IsLocalVisible())
        return;
    fpPressed->SetVisible(false);
    if (fpPuzzle != nullptr)
        fpPuzzle->OnKey(GetId());
}

LString QZKeypadButton::ToString() const
{
    return FormatDump("QZKeypadButton", this);
}
