// QZMessageBox: one modal box at a time in the middle of the screen (text and
// OK, OK/Cancel or Yes/No buttons). While it is open the mouse is locked to
// it and the current scene takes no input; a click on a button closes it and
// then tells the caller's listener, which may open another box at once.
#pragma once

#include "Gdi/LButtonListener.h"
#include "Input/LMouseListener.h"
#include "container/LString.h"
#include "container/LVectorString.h"
#include "object/LBase.h"

class LButton;
class LDisplayGroup;
class LIFont;
class LPropertyList;
class LTextArea;
class QZMessageBoxListener;

class QZMessageBox : public LBase, public LButtonListener, public LMouseListener
{
public:
    enum Type
    {
        kOk = 0,
        kOkCancel = 1,
        kYesNo = 2,
    };

    // Made on first use and handed to QZCleaner.
    static QZMessageBox* Get();

    // Closes an open box (without telling its listener).
    ~QZMessageBox() override;

    // Opens a box with one text block. A box still open is closed first
    // without telling its listener.
    void Show(const LString& aId, const LString& aText, int aType, QZMessageBoxListener* apListener);
    // Opens a box with one text area per line ("msgbox_text0", ...).
    void ShowLines(const LString& aId, const LVectorString& aLines, int aType, QZMessageBoxListener* apListener);
    // Takes the open box away; nothing when none is open.
    void Close();
    bool IsOpen() const { return fpGroup != nullptr; }
    // The open box's group, null when closed.
    LDisplayGroup* GetGroup() const { return fpGroup; }

    void OnButtonEvent(const LString& aButtonId, int aEvent) override;
    void OnButtonDown(int aButton) override;
    void OnMouseMove(const LVector2& aPosition) override;
    void OnButtonUp(int aButton) override;

    LString ToString() const override;

private:
    QZMessageBox();
    // Steps shared by both kinds of box: listener, lock, group, background
    // and buttons. Returns the loaded layout list, which the caller frees.
    LPropertyList* Open(const LString& aId, int aType, QZMessageBoxListener* apListener, LString& aRoot);
    // The text area of one text, placed as the box places it.
    LTextArea* MakeText(const LString& aAreaId, const LString& aText, float aY, float aWideY);
    // Sets the texture root back, shows the group and turns the scene's input off.
    void Finish(LPropertyList* apLayout, const LString& aRoot);
    // Unlocks the mouse and deletes the open box; false when none was open.
    bool TakeDown();
    void AddButton(const LPropertyList* apLayout, const char16_t* apPath, LButton** oppButton);

    LString fId;
    QZMessageBoxListener* fpListener;
    LDisplayGroup* fpGroup;
    LButton* fpFirst;
    LButton* fpSecond;
    LTextArea* fpTextArea;
    LIFont* fpFont;
    LString fText;

    static QZMessageBox* sInstance;
};
