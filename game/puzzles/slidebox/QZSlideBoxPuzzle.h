// QZSlideBoxPuzzle: the slide box puzzle screen. A lock box with bars that
// slide between three stops, one stop per click of a bar's arrow buttons;
// when the movement that ends brings every bar to its solving stop, the box
// opens: the puzzle leaves the stack without a fade and plays the box's cut
// scene, which ends in the bedroom of "case01/dollansapt". It opens when
// "sta_slideboxpuzzle_active" becomes true (a false state does nothing).
// Created on first use by Get, which registers its state listener.
#pragma once

#include "container/LVector.h"
#include "puzzles/QZPuzzle.h"

class QZSliderPiece;

class QZSlideBoxPuzzle : public QZPuzzle
{
public:
    static QZSlideBoxPuzzle* Get();
    ~QZSlideBoxPuzzle() override;

    // The activation: true opens; false leaves the box alone.
    void OnStateUpdated(LIState* apState) override;

    // Builds the screen: background, bars, back button.
    void Create();
    // True when every bar rests at its solving stop (no bars: true).
    bool IsSolved() const;
    // A bar starts moving: the slide sound replaces the sound held (a hint
    // is cut off, its subtitle stays) and every bar's arrows are disabled.
    void StartSlide();
    // A bar arrived: the arrows come back, or the box opens. The calling bar
    // may be deleted by then.
    void EndSlide();

    int GetBarCount() const { return fBars.GetCount(); }
    QZSliderPiece* GetBar(int aIndex) const;

private:
    friend class QZPuzzle;
    QZSlideBoxPuzzle();
    void EnterPuzzle() override;
    void ExitPuzzle() override;
    void ShowSolution() override;
    void DeleteBars();
    void SetButtonsEnabled(bool aEnabled);

    LVector fBars;
};
