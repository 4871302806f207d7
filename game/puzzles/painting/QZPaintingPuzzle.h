// QZPaintingPuzzle: the painting puzzle screen. A painting with holes and a
// handle: the unseated handle follows the pointer; a click on a hole seats
// it there and the pointer then turns it about its pivot. A press with the
// handle seated in "hole6" at 0 degrees or in "hole11" at 180 degrees (each
// within 5) opens the painting: "sta_1cs09" becomes "solved" and a cut scene
// leads on to the bedroom of the secret apartment, whose close-up it opens.
// It opens when "sta_paintingpuzzle_active" becomes true, unless the game
// holds "sta_1cs09" as "solved"; its back button always returns to the
// current scene. Until then it also hands out the item "1cs03" when
// "sta_1cs03" becomes "off". Created on first use by Get, which registers
// its state listener; the shell reaches it only through Get.
#pragma once

#include "Input/LMouseListener.h"
#include "container/LString.h"
#include "puzzles/QZPuzzle.h"

class LPropertyList;
class LSprite;

class QZPaintingPuzzle : public QZPuzzle, public LMouseListener
{
public:
    static QZPaintingPuzzle* Get();
    ~QZPaintingPuzzle() override;

    void OnButtonDown(int aButton) override;
    void OnMouseMove(const LVector2& aPosition) override;
    void OnButtonUp(int aButton) override;
    // The back button (always back to the current scene) and the holes.
    void OnButtonEvent(const LString& aButtonId, int aEvent) override;
    // The activation (true opens, false leaves the puzzle alone) and the
    // item state; neither counts once the game has the painting open.
    void OnStateUpdated(LIState* apState) override;

    // Builds the screen from the layout: the groups with the holes, the
    // handle and the back button.
    void Create();

    LSprite* GetHandle() const { return fpHandle; }
    const LString& GetCurrentHole() const { return fCurrentHole; }
    bool IsRotating() const { return fRotating != 0; }
    bool IsSolved() const { return fSolved != 0; }

private:
    friend class QZPuzzle;
    QZPaintingPuzzle();
    void EnterPuzzle() override;
    void ExitPuzzle() override;
    void ShowSolution() override;

    unsigned char fRotating;
    // The button the pointer is over (empty: none). Only that button's left
    // event clears it, so one move that leaves a hole and enters another
    // keeps the mark whichever button hears the move first.
    LString fOverButton;
    float fAnchorX;
    float fAnchorY;
    LString fCurrentHole;
    LSprite* fpHandle;
    LPropertyList* fpLayout;
    unsigned char fSolved;
};
