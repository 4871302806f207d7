// QZCombinationLockPuzzle: the door keypad. Ten digit keys, enter and clear
// fill a display of up to seven digits; enter compares them with the door's
// combination. The right one raises "evt_1cs10_solved", disables the screen
// and plays the lock sound, whose end starts the door's cut scene over the
// puzzle; a wrong one buzzes and clears the display. It opens when
// "sta_keypadpuzzle_active" becomes true (false leaves it open) and closes
// by its back button. After the right combination the keys take nothing.
// Created on first use by Get, which registers its state listener; the shell
// reaches it only through Get.
#pragma once

#include "puzzles/QZPuzzle.h"

class QZCombinationDisplay;

class QZCombinationLockPuzzle : public QZPuzzle
{
public:
    static QZCombinationLockPuzzle* Get();

    // The activation: true opens; false leaves the keypad alone.
    void OnStateUpdated(LIState* apState) override;
    // The end of the hint, the buzz or the lock sound; the lock sound's
    // end opens the door.
    void OnSoundDone(const LString& aId) override;

    // Builds the screen: background, keys, display, back button.
    void Create();
    // One key: "enter" and "clear" (ignoring case) or a digit; nothing once
    // the door's combination is in or the keypad is leaving.
    void OnKey(const LString& aKey);
    // The keys take presses: the keypad is open and the door still locked.
    bool TakesKeys() const { return TakesInput() && fSolved == 0; }

    QZCombinationDisplay* GetDisplay() const { return fpDisplay; }
    bool IsSolved() const { return fSolved != 0; }

private:
    friend class QZPuzzle;
    QZCombinationLockPuzzle();
    void EnterPuzzle() override;
    void ExitPuzzle() override;
    void ShowSolution() override;

    QZCombinationDisplay* fpDisplay;
    unsigned char fSolved;
};
