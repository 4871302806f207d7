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

#include "Gdi/LButtonListener.h"
#include "Input/LMouseListener.h"
#include "QZScreen.h"
#include "Sound/LSoundListener.h"
#include "object/LBase.h"
#include "state/LStateListener.h"

class LDisplayGroup;
class LISoundPlayer;

class QZReceiptPuzzle : public LBase,
                        public QZScreen,
                        public LStateListener,
                        public LButtonListener,
                        public LMouseListener,
                        public LSoundListener
{
public:
    static QZReceiptPuzzle* Get();
    ~QZReceiptPuzzle() override;

    void Deactivate() override;
    void Exit() override;
    void Enter() override;

    void OnStateUpdated(LIState* apState) override;
    void OnButtonEvent(const LString& aButtonId, int aEvent) override;
    void OnButtonDown(int aButton) override;
    void OnMouseMove(const LVector2& aPosition) override;
    void OnButtonUp(int) override {}
    void OnSoundDone(const LString& aId) override;

    // Builds the screen from the layout: background, sprites, back button;
    // plays the hint on the easy skill while one piece is in place.
    void Create();
    // With the three pieces added: raises the solved event, marks the lamp
    // solved and plays the comment whose end closes the puzzle.
    void IsSolved();

    LString ToString() const override;

    LDisplayGroup* GetRoot() const { return fpRoot; }
    LISoundPlayer* GetVoicePlayer() const { return fpVoice; }

private:
    QZReceiptPuzzle();
    void ListenToMouse(bool aListen);

    LDisplayGroup* fpRoot;
    LISoundPlayer* fpVoice;
    bool fOnMouse;
    bool fOnStates;
};
