// QZCigarBandPuzzle: the cigar band puzzle screen. Bands lie on the screen
// and the player drags them with the mouse until the bands of the layout's
// "solution" lie at their offsets from the first of them, within 20 pixels
// on each axis. Solving raises "evt_cigarbands_solved", hands the player the
// item "1cn05", hides the bands "piece6" to "piece19" and plays the
// detective's comment; the puzzle stays open until its back button. It opens
// when "sta_cigarbandpuzzle_active" becomes true and closes by its own fade
// when the state becomes false. Created on first use by Get, which registers
// its state listener; the shell reaches it only through Get.
#pragma once

#include "Input/LMouseListener.h"
#include "container/LVector.h"
#include "puzzles/QZPuzzle.h"

class LPropertyList;
class QZCigarBandPiece;

class QZCigarBandPuzzle : public QZPuzzle, public LMouseListener
{
public:
    static QZCigarBandPuzzle* Get();
    ~QZCigarBandPuzzle() override;

    void OnButtonDown(int aButton) override;
    void OnMouseMove(const LVector2& aPosition) override;
    void OnButtonUp(int aButton) override;
    // The activation: true opens; false closes the puzzle with a fade while
    // it is the top screen.
    void OnStateUpdated(LIState* apState) override;

    // Builds the screen from the layout: background, bands, back button.
    void Create();
    // Tests the bands against the layout's "solution"; solves when every
    // entry found lies within its tolerance.
    void CheckSolution();

    int GetBandCount() const { return fBands.GetCount(); }
    // In pick order: the band picked last first.
    QZCigarBandPiece* GetBand(int aIndex) const;
    QZCigarBandPiece* GetHeldBand() const { return fpHeld; }
    bool IsSolved() const { return fSolved != 0; }

private:
    friend class QZPuzzle;
    QZCigarBandPuzzle();
    void EnterPuzzle() override;
    void ExitPuzzle() override;
    void DeleteBands();

    LVector fBands;
    QZCigarBandPiece* fpHeld;
    LPropertyList* fpLayout;
    unsigned char fSolved;
};
