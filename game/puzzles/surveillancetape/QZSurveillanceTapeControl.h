// QZSurveillanceTapeControl: the three frame-control buttons of one
// surveillance tape, a display group (relative z 150) that the puzzle's root
// group owns. Pressing a button selects its layer, so that a drag moves that
// layer alone; pressing the selected one again clears the selection, and
// another moves the selection to it. A locked control (its tape tracked)
// and a disabled one (its puzzle leaving) ignore presses. Each button is a
// pair of sprites, the pressed look "on" and the released look "off", both
// hit in the rectangle (0, 0, 199, 19) of their own coordinates; the hidden
// "on" sprite is the one tested.
#pragma once

#include "Input/LMouseListener.h"
#include "object/LBase.h"

class LDisplayGroup;
class LPropertyList;
class LSprite;
class QZSurveillanceTapePuzzle;

class QZSurveillanceTapeControl : public LBase, public LMouseListener
{
public:
    static constexpr int kButtons = 3;

    QZSurveillanceTapeControl();
    // Leaves the mouse. The group belongs to the group it was added to; one
    // never added is deleted here.
    ~QZSurveillanceTapeControl() override;
    QZSurveillanceTapeControl(const QZSurveillanceTapeControl&) = delete;
    QZSurveillanceTapeControl& operator=(const QZSurveillanceTapeControl&) = delete;

    // The group from the control entry ("id", "position" x|y) with a pair of
    // sprites for each of the first three entries of the button list
    // ("on", "off"); a button the list lacks is left out. False when the
    // group cannot be made.
    bool Create(QZSurveillanceTapePuzzle* apPuzzle, const LPropertyList* apEntry, const LPropertyList* apButtons);

    // Shows the group with every button released, no selection, and listens
    // to the mouse at priority 0.
    void Show();
    // As Show, and presses are ignored from then on.
    void ShowLocked();
    // Hides the group and its sprites and leaves the mouse.
    void Hide();

    void OnButtonDown(int aButton) override;
    void OnMouseMove(const LVector2&) override {}
    void OnButtonUp(int) override {}

    LDisplayGroup* GetGroup() const { return fpGroup; }
    // -1 for none, else 0 to 2.
    int GetSelected() const { return fSelected; }
    bool IsLocked() const { return fLocked != 0; }
    LSprite* GetOn(int aButton) const;
    LSprite* GetOff(int aButton) const;

private:
    void Press(int aButton, bool aPressed);
    void ListenToMouse(bool aListen);

    LDisplayGroup* fpGroup;
    QZSurveillanceTapePuzzle* fpPuzzle;
    int fSelected;
    unsigned char fLocked;
    LSprite* fpOn[kButtons];
    LSprite* fpOff[kButtons];
    bool fOnMouse;
};
