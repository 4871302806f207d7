// QZBaseballBatPuzzle: the baseball bat puzzle screen. The fragments of a
// broken bat lie scattered on a table and the left button drags them. The
// bat is whole when each of the fragments "piece2" to "piece7" lies within
// 20 pixels, on each axis, of its offset from "piece1", in piece1's
// orientation, and above the fragment it must overlap. Solving raises
// "evt_baseballbatpuzzle_solved", shows the minimized PDA, hands the player
// the item "3wh02" and plays the detective's comment, whose end closes the
// puzzle. Opens when "sta_baseballbatpuzzle_active" becomes true and closes
// when it becomes false. Created on first use by Get, which seeds the random
// generator the scatter draws from and registers its state listener.
#pragma once

#include "Input/LMouseListener.h"
#include "container/LVector.h"
#include "puzzles/QZPuzzle.h"

class QZBaseballPiece;

class QZBaseballBatPuzzle : public QZPuzzle, public LMouseListener
{
public:
    static QZBaseballBatPuzzle* Get();
    ~QZBaseballBatPuzzle() override;

    void OnButtonDown(int aButton) override;
    void OnMouseMove(const LVector2& aPosition) override;
    void OnButtonUp(int aButton) override;
    // The end of the solved comment closes the puzzle.
    void OnSoundDone(const LString& aId) override;

    // Builds the screen from the layout: background, scattered fragments,
    // back button.
    void Create();
    // Tests the fragments; when the bat is whole, solves. True when solved.
    bool IsSolved();

    int GetPieceCount() const { return fPieces.GetCount(); }
    // In pick order: the fragment grabbed last first.
    QZBaseballPiece* GetPiece(int aIndex) const;
    QZBaseballPiece* GetHeldPiece() const { return fpHeld; }
    bool HasSolved() const { return fSolved != 0; }

private:
    friend class QZPuzzle;
    QZBaseballBatPuzzle();
    void EnterPuzzle() override;
    void ExitPuzzle() override;
    QZBaseballPiece* FindPiece(int aNumber) const;

    LVector fPieces;
    QZBaseballPiece* fpHeld;
    unsigned char fSolved;
};
