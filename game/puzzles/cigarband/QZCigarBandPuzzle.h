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

#include "Gdi/LButtonListener.h"
#include "Input/LMouseListener.h"
#include "QZScreen.h"
#include "QZScreenFaderListener.h"
#include "Sound/LSoundListener.h"
#include "container/LVector.h"
#include "object/LBase.h"
#include "state/LStateListener.h"

class LDisplayGroup;
class LISoundPlayer;
class LPropertyList;
class QZCigarBandPiece;

class QZCigarBandPuzzle : public LBase,
                          public QZScreen,
                          public LMouseListener,
                          public LButtonListener,
                          public LStateListener,
                          public QZScreenFaderListener,
                          public LSoundListener
{
public:
    static QZCigarBandPuzzle* Get();
    ~QZCigarBandPuzzle() override;

    void Deactivate() override;
    void Exit() override;
    void Enter() override;

    void OnButtonDown(int aButton) override;
    void OnMouseMove(const LVector2& aPosition) override;
    void OnButtonUp(int aButton) override;
    void OnButtonEvent(const LString& aButtonId, int aEvent) override;
    void OnStateUpdated(LIState* apState) override;
    void OnFade(int aCode) override;
    void OnSoundDone(const LString& aId) override;

    // Builds the screen from the layout: background, bands, back button.
    void Create();
    // Tests the bands against the layout's "solution"; solves when every
    // entry found lies within its tolerance.
    void CheckSolution();

    LString ToString() const override;

    LDisplayGroup* GetRoot() const { return fpRoot; }
    int GetBandCount() const { return fBands.GetCount(); }
    // In pick order: the band picked last first.
    QZCigarBandPiece* GetBand(int aIndex) const;
    QZCigarBandPiece* GetHeldBand() const { return fpHeld; }
    LISoundPlayer* GetVoicePlayer() const { return fpVoice; }
    bool IsSolved() const { return fSolved != 0; }

private:
    QZCigarBandPuzzle();
    void DeleteBands();
    void ListenToMouse(bool aListen);

    LDisplayGroup* fpRoot;
    LVector fBands;
    QZCigarBandPiece* fpHeld;
    LPropertyList* fpLayout;
    LISoundPlayer* fpVoice;
    unsigned char fSolved;
    bool fOnMouse;
    bool fOnStates;
    // The puzzle's own fade to black after a false state is running.
    bool fFading;
};
