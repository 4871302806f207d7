// QZFloorSafePuzzle: the floor safe puzzle screen. Five cubes in a row, each
// rolled a quarter turn by its arrows; a press also rolls other cubes by the
// skill's coupling table, and the safe opens when the five top faces read
// the combination: the puzzle raises "evt_floorsafe_solved", leaves the
// stack without a fade and plays the safe's cut scene, which ends in the
// kitchen of "case01/quellardapt". It opens when
// "sta_floorsafepuzzle_active" becomes true (a false state does nothing).
// Created on first use by Get, which registers its state listener.
#pragma once

#include "puzzles/QZPuzzle.h"

class QZFloorSafeCube;

class QZFloorSafePuzzle : public QZPuzzle
{
public:
    static constexpr int kCubes = 5;
    // The top faces of cubes 1 to 5 that open the safe. Reachable at every
    // skill: two presses at skills 1 and 2, three at skill 0.
    static constexpr int kCombination[kCubes] = {2, 5, 2, 2, 5};

    static QZFloorSafePuzzle* Get();
    ~QZFloorSafePuzzle() override;

    // The activation: true opens; false leaves the safe alone.
    void OnStateUpdated(LIState* apState) override;

    // Builds the screen: background, cubes, back button, first-open line.
    void Create();
    // A press of the arrow aButtonId on the cube aCubeId: every cube's
    // arrows go off and the cubes that the press moves start rolling.
    void OnCubePressed(const LString& aCubeId, const LString& aButtonId);
    // The end of a move: the arrows come back and the top faces are tested;
    // the combination opens the safe. The calling cube may be deleted then.
    void IsSolved();

    // Cube 1 to 5; null while closed or when the layout left it out.
    QZFloorSafeCube* GetCube(int aNumber) const;

private:
    friend class QZPuzzle;
    QZFloorSafePuzzle();
    void EnterPuzzle() override;
    void ExitPuzzle() override;
    void ShowSolution() override;
    void DeleteCubes();
    void SetButtonsEnabled(bool aEnabled);

    QZFloorSafeCube* fpCubes[kCubes];
};
