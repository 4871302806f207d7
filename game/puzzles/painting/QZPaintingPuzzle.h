// QZPaintingPuzzle: the painting puzzle screen. A painting with holes and a
// handle: the unseated handle follows the pointer; a click on a hole seats
// it there and the pointer then turns it about its pivot. A press with the
// handle seated in "hole6" at 0 degrees or in "hole11" at 180 degrees (each
// within 5) opens the painting: "sta_1cs09" becomes "solved" and a cut scene
// leads on to the bedroom of the secret apartment, whose close-up it opens.
// It opens when "sta_paintingpuzzle_active" becomes true (never again once
// solved); its back button always returns to the current scene. It also
// hands out the item "1cs03" when "sta_1cs03" becomes "off". Created on
// first use by Get, which registers its state listener; the shell reaches it
// only through Get.
#pragma once

#include "Gdi/LButtonListener.h"
#include "Input/LMouseListener.h"
#include "QZScreen.h"
#include "Sound/LSoundListener.h"
#include "container/LString.h"
#include "object/LBase.h"
#include "state/LStateListener.h"

class LDisplayGroup;
class LISoundPlayer;
class LPropertyList;
class LSprite;

class QZPaintingPuzzle : public LBase,
                         public QZScreen,
                         public LMouseListener,
                         public LButtonListener,
                         public LStateListener,
                         public LSoundListener
{
public:
    static QZPaintingPuzzle* Get();
    ~QZPaintingPuzzle() override;

    void Deactivate() override;
    void Exit() override;
    void Enter() override;

    void OnButtonDown(int aButton) override;
    void OnMouseMove(const LVector2& aPosition) override;
    void OnButtonUp(int aButton) override;
    void OnButtonEvent(const LString& aButtonId, int aEvent) override;
    void OnStateUpdated(LIState* apState) override;
    void OnSoundDone(const LString& aId) override;

    // Builds the screen from the layout: the groups with the holes, the
    // handle and the back button.
    void Create();

    LString ToString() const override;

    LDisplayGroup* GetRoot() const { return fpRoot; }
    LSprite* GetHandle() const { return fpHandle; }
    LISoundPlayer* GetVoicePlayer() const { return fpVoice; }
    const LString& GetCurrentHole() const { return fCurrentHole; }
    bool IsRotating() const { return fRotating != 0; }
    bool IsSolved() const { return fSolved != 0; }

private:
    QZPaintingPuzzle();
    void ListenToMouse(bool aListen);
    void Solve();

    unsigned char fRotating;
    // The button the pointer is over (empty: none). Only that button's left
    // event clears it, so one move that leaves a hole and enters another
    // keeps the mark whichever button hears the move first.
    LString fOverButton;
    float fAnchorX;
    float fAnchorY;
    LString fCurrentHole;
    LDisplayGroup* fpRoot;
    LSprite* fpHandle;
    LPropertyList* fpLayout;
    unsigned char fSolved;
    LISoundPlayer* fpVoice;
    bool fOnMouse;
    bool fOnStates;
};
