// QZVorstanePuzzle: the name-entry overlay, eight letter fields on a screen
// in the style of the expert computer. The player clicks a field and types
// letters; each fills the selected field and moves on to the next one.
// "VORSTANE" in the fields raises "evt_vorstanepuzzle_solved", adds the
// research result "2ls08_re" to the inventory and plays a line at whose end
// the overlay closes. It is no screen of the stack: "sta_vorstanepuzzle_active"
// true lays it over the current screen, where it holds the mouse lock and
// the keys; false takes it down again. Created on first use by Get, which
// registers its state listener; the shell reaches it only through Get.
#pragma once

#include "Input/LKeyboardListener.h"
#include "Input/LMouseListener.h"
#include "puzzles/QZPuzzle.h"

class LSprite;
class LTextArea;

class QZVorstanePuzzle : public QZPuzzle, public LKeyboardListener, public LMouseListener
{
public:
    static constexpr int kFieldCount = 8;

    static QZVorstanePuzzle* Get();
    ~QZVorstanePuzzle() override;

    void OnButtonEvent(const LString& aButtonId, int aEvent) override;
    void OnStateUpdated(LIState* apState) override;
    void OnKeyDown(int aScanCode) override;
    void OnKeyUp(int) override {}
    void OnButtonDown(int) override {}
    void OnMouseMove(const LVector2& aPosition) override;
    void OnButtonUp(int) override {}
    void OnSoundDone(const LString& aId) override;

    // Compares the fields with the name and, on a match, solves.
    void CheckName();

    LSprite* GetMark(int aField) const;
    LTextArea* GetField(int aField) const;
    int GetSelected() const { return fSelected; }
    bool IsSolved() const { return fSolved != 0; }

private:
    friend class QZPuzzle;
    QZVorstanePuzzle();
    // Builds the overlay and takes the mouse and the keys; nothing while
    // it is open.
    void EnterPuzzle() override;
    // Takes the overlay and the keyboard listener away; the caller unlocks
    // the mouse.
    void ExitPuzzle() override;
    // Its line ended (cut short while it plays), Exit and the mouse lock
    // dropped: the overlay is gone.
    // aBack: the player's back button, which takes the overlay's line
    // along, read or not.
    void Close(bool aBack = false);
    void Select(int aField);
    // At every frame while the easy hint waits: plays it once the opening
    // line has been read; drops it once the overlay is gone or solved.
    void HintWhenRead();
    void WaitForHint(bool aWait);

    LSprite* fMarks[kFieldCount];
    LTextArea* fTexts[kFieldCount];
    int fSelected;
    // The fields the layout gave, at most eight.
    int fFields;
    unsigned char fSolved;
    bool fOnKeys;
    QZFrameRelay<QZVorstanePuzzle, &QZVorstanePuzzle::HintWhenRead> fHintWait;
    bool fHintWaiting;
};
