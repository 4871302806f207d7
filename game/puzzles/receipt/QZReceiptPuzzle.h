// QZReceiptPuzzle: the receipt puzzle screen. A torn receipt under a lamp
// lacks three pieces, the inventory items "3tc07", "3tc08" and "3tc09": the
// player holds one from the PDA (whose bar stays shown) and clicks on the
// receipt with it, or uses it on the lamp in the scene. Each piece added is
// an event, so it lasts; with all three the puzzle raises
// "evt_receiptpuzzle_solved", sets "sta_hslamp" to "solved" and closes when
// the detective's comment ends. It opens when "sta_receiptpuzzle_active"
// becomes true and closes when it becomes false. Created on first use by
// Get, which registers its state listener; the shell reaches it only
// through Get.
#pragma once

#include "Input/LMouseListener.h"
#include "puzzles/QZPuzzle.h"

class QZReceiptPuzzle : public QZPuzzle, public LMouseListener
{
public:
    static QZReceiptPuzzle* Get();

    // The activation, after which the pieces used on the lamp count as
    // added and the solved test runs.
    void OnStateUpdated(LIState* apState) override;
    void OnButtonDown(int aButton) override;
    void OnMouseMove(const LVector2& aPosition) override;
    void OnButtonUp(int) override {}
    // The end of the hint leaves the puzzle open; the comment's closes it.
    void OnSoundDone(const LString& aId) override;

    // Builds the screen from the layout: background, sprites, back button;
    // plays the hint on the easy skill while one piece is in place.
    void Create();
    // With the three pieces added, solves once the puzzle is shown on an
    // idle stack: raises the solved event, marks the lamp solved and plays
    // the comment whose end closes the puzzle.
    void IsSolved();

private:
    friend class QZPuzzle;
    QZReceiptPuzzle();
    void EnterPuzzle() override;
    void ExitPuzzle() override;
    void ShowSolution() override;
};
