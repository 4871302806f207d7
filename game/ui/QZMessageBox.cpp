/*
 * Builds a modal box from a layout file, shows it and turns a button's event into one result for
 * the caller. Show and ShowLines both run Open, then MakeText, then Finish; Open switches the
 * texture root and Finish sets it back, so the two belong together. While the box is up the mouse
 * is locked to it, and the mouse handlers pass presses and moves on to its buttons. The buttons
 * answer through OnButtonEvent, which takes the box down before it calls the listener. A non-null
 * fpGroup marks a box as open, and the buttons and text go when it is deleted.
 */
#include "ui/QZMessageBox.h"

#include "Gdi/LButton.h"
#include "Gdi/LCursor.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LFontManager.h"
#include "Gdi/LIFont.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "Gdi/LTextArea.h"
#include "Input/LMouse.h"
#include "Render/LTextureManager.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "pda/QZPDA.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "stdlib/LLog.h"
#include "ui/QZMessageBoxListener.h"
#include "util/QZCleaner.h"

#include <string>

namespace {

constexpr float kBoxX = 271.0f;
constexpr float kBoxY = 199.0f;
// Below the 100000 of QZScreenFader's group, so a fade covers an open box too.
constexpr float kBoxZ = 9999.0f;
constexpr float kTextWidth = 200.0f;
constexpr float kTextHeight = 140.0f;
constexpr float kCentreWidth = 257.0f;

QZScene* CurrentScene()
{
    QZSceneManager* scenes = QZSceneManager::Get();
    return scenes != nullptr ? scenes->GetCurrentScene() : nullptr;
}

} // namespace

QZMessageBox* QZMessageBox::sInstance = nullptr;

QZMessageBox* QZMessageBox::Get()
{
    if (sInstance == nullptr) {
        sInstance = LNEW QZMessageBox();
        if (sInstance != nullptr && QZCleaner::Get() != nullptr)
            QZCleaner::Get()->AddInstance(sInstance);
    }
    return sInstance;
}

QZMessageBox::QZMessageBox()
    : fpListener(nullptr), fpGroup(nullptr), fpFirst(nullptr), fpSecond(nullptr), fpTextArea(nullptr),
      fpFont(nullptr)
{
    if (LFontManager* fonts = LFontManager::Get())
        fpFont = fonts->GetFont(LString(u"TW_CEN_MT16"));
}

QZMessageBox::~QZMessageBox()
{
    // An open box would leave its group drawn and its buttons on the mouse.
    // The scene is left alone: the game is being taken down.
    fpListener = nullptr;
    TakeDown();
    if (sInstance == this)
        sInstance = nullptr;
}

// The group owns the button once AddMember accepts it; a refused one is freed here. On failure
// *oppButton keeps its null, which Open and the mouse handlers test for.
void QZMessageBox::AddButton(const LPropertyList* apLayout, const char16_t* apPath, LButton** oppButton)
{
    LButton* button = LLayoutBuilder::BuildButton(apLayout->GetList(LString(apPath)), this);
    if (button == nullptr)
        return;
    if (!fpGroup->AddMember(button, true)) {
        delete button;
        return;
    }
    *oppButton = button;
}

LPropertyList* QZMessageBox::Open(const LString& aId, int aType, QZMessageBoxListener* apListener, LString& aRoot)
{
    // One box at a time: an open one goes away unreported.
    if (fpGroup != nullptr) {
        fpListener = nullptr;
        // Must come before the lock below, because TakeDown unlocks the mouse. The scene input
        // that Close may turn on is turned off again by Finish.
        Close();
    }
    fpListener = apListener;
    fId = aId;
    if (LMouse* mouse = LMouse::Get())
        mouse->Lock(this);

    fpGroup = LNEW LDisplayGroup();
    if (fpGroup == nullptr)
        return nullptr;
    fpGroup->SetId(LString(u"messagebox"));
    fpGroup->SetPosition(kBoxX, kBoxY);
    fpGroup->SetRelativeZ(kBoxZ);

    LPropertyList* layout = LNEW LPropertyList();
    if (layout == nullptr)
        return nullptr;
    layout->LoadFromFile(LString(u"//textures/menu/messagebox_layout.txt"), true);
    LTextureManager* textures = LTextureManager::Get();
    // The sprite and buttons are built while the root points at the menu's textures. The old root
    // goes out through aRoot for Finish to set back.
    if (textures != nullptr) {
        aRoot = textures->GetRoot();
        textures->SetRoot(LString(u"//textures/menu"));
    }

    if (LSprite* background = LLayoutBuilder::BuildSprite(layout->GetList(LString(u"background")))) {
        if (!fpGroup->AddMember(background, true))
            delete background;
    }
    // An unknown type gives a box without buttons, which stays until Close or the next box.
    switch (aType) {
    case kOk:
        // The same layout entry serves the OK/Cancel box; only a lone OK is moved from its place
        // there.
        AddButton(layout, u"buttons.ok", &fpFirst);
        if (fpFirst != nullptr)
            fpFirst->SetPosition(86.0f, 162.0f);
        break;
    case kOkCancel:
        AddButton(layout, u"buttons.ok", &fpFirst);
        AddButton(layout, u"buttons.cancel", &fpSecond);
        break;
    case kYesNo:
        AddButton(layout, u"buttons.yes", &fpFirst);
        AddButton(layout, u"buttons.no", &fpSecond);
        break;
    default:
        break;
    }
    return layout;
}

LTextArea* QZMessageBox::MakeText(const LString& aAreaId, const LString& aText, float aY, float aWideY)
{
    fText = aText;
    LTextArea* area = LNEW LTextArea();
    if (area == nullptr)
        return nullptr;
    area->SetId(aAreaId);
    area->Create(fpFont);
    area->SetMultiLine(true);
    area->SetFitToWidth(true);
    area->SetWidth(kTextWidth);
    area->SetHeight(kTextHeight);
    area->SetText(aText);
    // A missing font measures nothing: the text is then treated as short.
    const float width = fpFont != nullptr ? fpFont->GetStringWidth(aText) : 0.0f;
    // A text 100 wide starts at x = (257 - 100) / 2 = 78.5. One of 200 or more starts at 25 and
    // uses aWideY, which for Show is 30 instead of 75 and leaves room for further lines.
    if (width < kTextWidth)
        area->SetPosition((kCentreWidth - width) / 2.0f, aY);
    else
        area->SetPosition(25.0f, aWideY);
    // A centred line stands half a unit off the pixel grid; drawn there its
    // letters would blur into their dark edge.
    area->SetPixelSnap(true);
    if (!fpGroup->AddMember(area, true)) {
        delete area;
        return nullptr;
    }
    // After ShowLines this is the area of the last line added; the earlier ones are reached only
    // through the group.
    fpTextArea = area;
    return area;
}

void QZMessageBox::Finish(LPropertyList* apLayout, const LString& aRoot)
{
    // A null layout means Open stopped before it read the root, so aRoot holds nothing to set
    // back.
    if (LTextureManager* textures = LTextureManager::Get()) {
        if (apLayout != nullptr)
            textures->SetRoot(aRoot);
    }
    if (fpGroup != nullptr) {
        if (LDisplayManager* display = LDisplayManager::Get())
            display->AddMember(fpGroup);
    }
    delete apLayout;
    if (QZScene* scene = CurrentScene())
        scene->SetInputEnabled(false);
}

void QZMessageBox::Show(const LString& aId, const LString& aText, int aType, QZMessageBoxListener* apListener)
{
    LString root;
    LPropertyList* layout = Open(aId, aType, apListener, root);
    if (fpGroup != nullptr)
        MakeText(LString(u"msgbox_text"), aText, 75.0f, 30.0f);
    Finish(layout, root);
}

void QZMessageBox::ShowLines(const LString& aId, const LVectorString& aLines, int aType,
                             QZMessageBoxListener* apListener)
{
    LString root;
    LPropertyList* layout = Open(aId, aType, apListener, root);
    for (int i = 0; fpGroup != nullptr && i < aLines.GetCount(); ++i) {
        LString line;
        if (!aLines.GetAt(i, line))
            continue;
        LString areaId(u"msgbox_text");
        areaId.Append(std::to_string(i).c_str());
        const float y = 40.0f + 25.0f * static_cast<float>(i);
        // Only the first line moves up when it is wide, from 40 to 30; a later one keeps its row.
        MakeText(areaId, line, y, i == 0 ? 30.0f : y);
    }
    Finish(layout, root);
}

bool QZMessageBox::TakeDown()
{
    // Done even when there is no group, since Open takes the lock before it makes the group.
    if (LMouse* mouse = LMouse::GetExisting())
        mouse->Unlock(this);
    if (fpGroup == nullptr)
        return false;
    if (LDisplayManager* display = LDisplayManager::Get())
        display->RemoveMember(fpGroup);
    delete fpGroup;
    fpGroup = nullptr;
    fpFirst = nullptr;
    fpSecond = nullptr;
    fpTextArea = nullptr;
    return true;
}

void QZMessageBox::Close()
{
    // With no box open the scene's input stays as it is, so a needless Close cannot turn on input
    // that something else turned off.
    if (!TakeDown())
        return;
    // The PDA is only asked, never made: a box closed before the PDA exists
    // (the main menu's) leaves it unmade.
    if (QZScene* scene = CurrentScene()) {
        QZPDA* pda = QZPDA::GetExisting();
        if (pda == nullptr || !pda->IsOpen())
            scene->SetInputEnabled(true);
    }
}

void QZMessageBox::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    if (aEvent != 4)
        return;
    // Copies, because Close deletes the button that may own aButtonId, and a listener that opens
    // another box overwrites fId and fpListener.
    const LString button = aButtonId;
    QZMessageBoxListener* listener = fpListener;
    const LString id = fId;
    Close();
    if (listener == nullptr)
        return;
    // Any other button id leaves -1: the box has closed, but the listener is not called.
    int result = -1;
    if (button == LString(u"ok"))
        result = 0;
    else if (button == LString(u"cancel"))
        result = 1;
    else if (button == LString(u"yes"))
        result = 2;
    else if (button == LString(u"no"))
        result = 3;
    if (result >= 0)
        listener->OnMessageBox(id, result);
}

void QZMessageBox::OnButtonDown(int aButton)
{
    // A click may close the box under the first button: take both first.
    LButton* second = fpSecond;
    if (fpFirst != nullptr)
        fpFirst->OnButtonDown(aButton);
    // If the first call closed the box, TakeDown has set fpSecond to null; the saved pointer then
    // no longer matches and the deleted button is not called.
    if (second != nullptr && second == fpSecond)
        second->OnButtonDown(aButton);
}

void QZMessageBox::OnMouseMove(const LVector2& aPosition)
{
    if (fpFirst != nullptr)
        fpFirst->OnMouseMove(aPosition);
    if (fpSecond != nullptr)
        fpSecond->OnMouseMove(aPosition);
    // The lock keeps the cursor from the mouse: the pointer must still follow.
    if (LCursor* cursor = LCursor::Get())
        cursor->OnMouseMove(aPosition);
}

void QZMessageBox::OnButtonUp(int aButton)
{
    LButton* second = fpSecond;
    if (fpFirst != nullptr)
        fpFirst->OnButtonUp(aButton);
    if (second != nullptr && second == fpSecond)
        second->OnButtonUp(aButton);
}

LString QZMessageBox::ToString() const
{
    return FormatDump("QZMessageBox", this);
}
