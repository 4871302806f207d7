// QZSaveField: the one-line entry in which the player names a save. It takes
// letters, digits and blanks while the text stays within its width, removes
// the last character on backspace, and blinks a cursor bar (toggled every
// 0.5 s) while it has the keyboard. A click strictly inside its box gives it
// the keyboard; nothing takes it away but SetFocus(false).
#pragma once

#include "Gdi/LDisplayGroup.h"
#include "Input/LKeyboardListener.h"
#include "Input/LMouseListener.h"
#include "stdlib/LFrameListener.h"

class LIFont;
class LSprite;
class LTextArea;

class QZSaveField : public LDisplayGroup, public LMouseListener, public LKeyboardListener, public LFrameListener
{
public:
    QZSaveField();
    // Leaves frame manager, mouse and keyboard; the group deletes its members.
    ~QZSaveField() override;

    void SetSize(float aWidth, float aHeight);
    // Builds the text area "savefieldtext" and the hidden cursor sprite
    // "cursor" (texture "savefield_cursor", made from "//textures/white.bmp"
    // when missing), and starts listening to the mouse. The font stays the caller's.
    bool Create(LIFont* apFont);
    LString GetText() const { return fText; }
    void SetFocus(bool aFocus);
    bool HasFocus() const { return fFocused; }
    LSprite* GetCursor() const { return fpCursor; }

    void OnKeyDown(int aScanCode) override;
    void OnKeyUp(int aScanCode) override;
    void OnButtonDown(int aButton) override;
    void OnMouseMove(const LVector2& aPosition) override;
    void OnButtonUp(int aButton) override;
    void OnFrame() override;

    LString ToString() const override;

private:
    float TextWidth() const;

    LString fText;
    LTextArea* fpTextArea;
    bool fFocused;
    float fWidth;
    float fHeight;
    LSprite* fpCursor;
    float fBlinkTime;
    LIFont* fpFont;
};
