// QZCombinationLockPuzzle: the door keypad. Ten digit keys, enter and clear
// fill a display of up to seven digits; enter compares them with the door's
// combination. The right one raises "evt_1cs10_solved", disables the screen
// and plays the lock sound, whose end starts the door's cut scene over the
// puzzle; a wrong one buzzes and clears the display. It opens when
// "sta_keypadpuzzle_active" becomes true (false leaves it open) and closes
// by its back button. Created on first use by Get, which registers its
// state listener; the shell reaches it only through Get.
#pragma once

#include "Gdi/LButtonListener.h"
#include "QZScreen.h"
#include "Sound/LSoundListener.h"
#include "object/LBase.h"
#include "state/LStateListener.h"

class LDisplayGroup;
class LISoundPlayer;
class QZCombinationDisplay;

class QZCombinationLockPuzzle : public LBase,
                                public QZScreen,
                                public LStateListener,
                                public LButtonListener,
                                public LSoundListener
{
public:
    static QZCombinationLockPuzzle* Get();
    ~QZCombinationLockPuzzle() override;

    void Deactivate() override {}
    void Exit() override;
    void Enter() override;

    void OnStateUpdated(LIState* apState) override;
    void OnButtonEvent(const LString& aButtonId, int aEvent) override;
    void OnSoundDone(const LString& aId) override;

    // Builds the screen: background, keys, display, back button.
    void Create();
    // One key: "enter" and "clear" (ignoring case) or a digit.
    void OnKey(const LString& aKey);

    LString ToString() const override;

    LDisplayGroup* GetRoot() const { return fpRoot; }
    QZCombinationDisplay* GetDisplay() const { return fpDisplay; }
    LISoundPlayer* GetSoundPlayer() const { return fpSound; }
    bool IsSolved() const { return fSolved != 0; }

private:
    QZCombinationLockPuzzle();

    LDisplayGroup* fpRoot;
    QZCombinationDisplay* fpDisplay;
    LISoundPlayer* fpSound;
    unsigned char fSolved;
    bool fOnStates;
};
