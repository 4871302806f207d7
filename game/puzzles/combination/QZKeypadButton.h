// QZKeypadButton: one key of the keypad. It listens to the mouse itself:
// a press inside its hit area (screen coordinates) shows its pressed image
// and clicks; the next release anywhere hands its id to the puzzle. Every
// key hears every press and release; only the key that took the press
// fires.
#pragma once

#include "Gdi/LDisplayGroup.h"
#include "Input/LMouseListener.h"

class LISoundPlayer;
class LPolygon;
class LPropertyList;
class LSprite;
class QZCombinationLockPuzzle;

class QZKeypadButton : public LDisplayGroup, public LMouseListener
{
public:
    QZKeypadButton();
    // Leaves the mouse and deletes the click.
    ~QZKeypadButton() override;

    // Builds the key from its entry ("id", "position", "activearea",
    // "sprite", each required) and listens to the mouse; false when an
    // entry is missing.
    bool Create(const LPropertyList* apEntry, QZCombinationLockPuzzle* apPuzzle);

    void OnButtonDown(int aButton) override;
    void OnMouseMove(const LVector2&) override {}
    void OnButtonUp(int aButton) override;

    LSprite* GetPressedSprite() const { return fpPressed; }
    LString ToString() const override;

private:
    QZCombinationLockPuzzle* fpPuzzle;
    LSprite* fpPressed;
    LPolygon* fpArea;
    LISoundPlayer* fpClick;
    bool fOnMouse;
};
