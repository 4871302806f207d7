/*
 * Lets the player type one line of text, showing it in a text area with a blinking cursor behind
 * its end. Create builds both parts and joins the mouse; a click in the box or a call of
 * SetFocus(true) then joins keyboard and frame manager. From there OnKeyDown edits fText and
 * OnFrame blinks the cursor. SetSize must come before clicks and typing, since both are checked
 * against its values, which start at 0.
 */
#include "menu/QZSaveField.h"

#include "Gdi/LSprite.h"
#include "Gdi/LTextArea.h"
#include "Gdi/LIFont.h"
#include "Input/LKeyboard.h"
#include "Input/LMouse.h"
#include "LImage.h"
#include "LVector2.h"
#include "Render/LTextureManager.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LITimer.h"
#include "stdlib/LLog.h"

namespace {

// Without a timer the time is 0, so OnFrame sees no time pass and the cursor does not blink.
float Now()
{
    LITimer* timer = LITimer::Get();
    return timer != nullptr ? timer->GetTime() : 0.0f;
}

} // namespace

QZSaveField::QZSaveField()
    : fpTextArea(nullptr), fFocused(false), fWidth(0.0f), fHeight(0.0f), fpCursor(nullptr), fBlinkTime(0.0f),
      fpFont(nullptr)
{
}

// SetFocus(false) takes the field off the keyboard and the frame manager. It may still touch the
// cursor, because the base class destructor, which deletes the members, runs only after this body.
QZSaveField::~QZSaveField()
{
    if (LMouse* mouse = LMouse::GetExisting())
        mouse->RemoveListener(this);
    if (fFocused)
        SetFocus(false);
}

void QZSaveField::SetSize(float aWidth, float aHeight)
{
    fWidth = aWidth;
    fHeight = aHeight;
}

// The mouse is joined last, so a failed Create leaves the field deaf to clicks. The font is kept
// for measuring in TextWidth and OnKeyDown and must therefore outlive the typing.
bool QZSaveField::Create(LIFont* apFont)
{
    fpFont = apFont;
    fpTextArea = LNEW LTextArea();
    if (fpTextArea == nullptr)
        return false;
    fpTextArea->SetId(LString(u"savefieldtext"));
    fpTextArea->Create(apFont);
    fpTextArea->SetText(LString(u""));
    fpTextArea->SetFitToWidth(false);
    fpTextArea->SetMultiLine(false);
    fpTextArea->SetLineHeight(19.0f);
    fpTextArea->SetPosition(0.0f, 0.0f);
    if (!AddMember(fpTextArea, true)) {
        delete fpTextArea;
        fpTextArea = nullptr;
        return false;
    }

    const LString textureId(u"savefield_cursor");
    LTextureManager* textures = LTextureManager::Get();
    // The texture is looked up by id first, so later fields share the one made earlier; handle 0
    // means there is none yet.
    unsigned int handle = textures != nullptr ? textures->GetHandle(textureId) : 0;
    if (handle == 0 && textures != nullptr) {
        LImage* image = nullptr;
        if (LImage::CreateImage(LString(u"//textures/white.bmp"), &image) && image != nullptr)
            handle = textures->CreateTexture(textureId, image);
        else
            LASSERT_FAILURE(u"");
        delete image;
    }
    fpCursor = LNEW LSprite();
    if (fpCursor == nullptr)
        return false;
    fpCursor->SetId(LString(u"cursor"));
    fpCursor->SetTexture(handle, nullptr, nullptr);
    fpCursor->SetScale(LVector2(0.25f, 2.0f));
    fpCursor->SetPosition(0.0f, 0.0f);
    fpCursor->SetVisible(false);
    if (!AddMember(fpCursor, true)) {
        delete fpCursor;
        fpCursor = nullptr;
        return false;
    }
    if (LMouse* mouse = LMouse::Get())
        mouse->AddListener(this, 0.0f);
    return true;
}

// Asking for focus again adds no second listener, but shows the cursor and restarts its half
// second.
void QZSaveField::SetFocus(bool aFocus)
{
    LKeyboard* keyboard = LKeyboard::Get();
    LFrameManager* frames = LFrameManager::Get();
    // Listeners are added and removed once per change of focus.
    if (aFocus && !fFocused) {
        if (keyboard != nullptr)
            keyboard->AddListener(this, 0.0f);
        if (frames != nullptr)
            frames->AddListener(this, 0.0f);
    } else if (!aFocus && fFocused) {
        if (keyboard != nullptr)
            keyboard->RemoveListener(this);
        if (frames != nullptr)
            frames->RemoveListener(this);
    }
    fFocused = aFocus;
    if (aFocus)
        fBlinkTime = Now();
    if (fpCursor != nullptr)
        fpCursor->SetVisible(aFocus);
}

float QZSaveField::TextWidth() const
{
    return fpFont != nullptr ? fpFont->GetStringWidth(fText) : 0.0f;
}

// Edits fText, then brings text area and cursor in line with it. Characters outside the accepted
// set, including the 0 used without a keyboard, change nothing.
void QZSaveField::OnKeyDown(int aScanCode)
{
    if (!fFocused)
        return;
    LKeyboard* keyboard = LKeyboard::Get();
    const char c = keyboard != nullptr ? keyboard->ScanCodeToChar(aScanCode) : 0;
    const int length = fText.GetLength();
    if (c == 8) {
        if (length == 0)
            return;
        // Keeps the first length - 1 characters; the check above prevents a length of -1 for empty
        // text.
        fText = LString(fText.GetChars(), length - 1);
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ') {
        const char16_t unit[2] = {static_cast<char16_t>(c), 0};
        LString longer(fText);
        longer += unit;
        // The longer text is measured before it is accepted: at a width of 215, text 215 wide
        // still fits and anything wider is dropped.
        if (fpFont != nullptr && fpFont->GetStringWidth(longer) > fWidth)
            return;
        fText = longer;
    } else {
        return;
    }
    if (fpTextArea != nullptr)
        fpTextArea->SetText(fText);
    if (fpCursor != nullptr)
        fpCursor->SetPosition(TextWidth(), 0.0f);
}

void QZSaveField::OnKeyUp(int) {}

// With position (293, 328) and size 215 x 18, a click counts for x between 293 and 508 and y
// between 328 and 346, edges excluded.
void QZSaveField::OnButtonDown(int)
{
    if (fFocused)
        return;
    LMouse* mouse = LMouse::GetExisting();
    if (mouse == nullptr)
        return;
    const LVector2 pointer = mouse->GetPosition();
    const LVector2 at = GetPosition();
    if (pointer.x > at.x && pointer.x < at.x + fWidth && pointer.y > at.y && pointer.y < at.y + fHeight)
        SetFocus(true);
}

void QZSaveField::OnMouseMove(const LVector2&) {}

void QZSaveField::OnButtonUp(int) {}

// Called only while focused. The time is reset to now, not moved on by 0.5, so a frame of two
// seconds toggles the cursor once rather than four times.
void QZSaveField::OnFrame()
{
    const float now = Now();
    if (now - fBlinkTime > 0.5f) {
        if (fpCursor != nullptr)
            fpCursor->SetVisible(!fpCursor->IsVisible());
        fBlinkTime = now;
    }
}

LString QZSaveField::ToString() const
{
    return FormatDump("QZSaveField", this);
}
