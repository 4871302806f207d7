// QZHotelWindowPuzzle: the hotel window puzzle screen, the view out of a
// hotel window. The player takes the polaroid "3pm17" from the PDA (whose
// bar stays shown until then) and clicks with it: the photo then hangs on
// the pointer. A click with the pointer within 4 pixels of the point where
// the photo matches the view raises "evt_hotelwindowpuzzle_solved" and plays
// the detective's comment, at whose end the puzzle closes. A click in the
// bottom-right corner starts the alignment without the item. It opens when
// "sta_hotelwindowpuzzle_active" becomes true and closes when it becomes
// false. Created on first use by Get, which registers its state listener;
// the shell reaches it only through Get.
#pragma once

#include "Input/LMouseListener.h"
#include "puzzles/QZPuzzle.h"

class LSprite;

class QZHotelWindowPuzzle : public QZPuzzle, public LMouseListener
{
public:
    // Where the photo's top left matches the view of the sample's picture.
    static constexpr int kTargetX = 480;
    static constexpr int kTargetY = 200;

    static QZHotelWindowPuzzle* Get();

    void OnButtonDown(int aButton) override;
    void OnMouseMove(const LVector2& aPosition) override;
    void OnButtonUp(int) override {}
    // The end of the solved comment closes the puzzle.
    void OnSoundDone(const LString& aId) override;

    // Builds the screen from the layout: the view, the hidden polaroid and
    // the back button.
    void Create();

    LSprite* GetPolaroid() const { return fpPolaroid; }
    bool IsAligning() const { return fAligning != 0; }
    bool IsSolved() const { return fSolved != 0; }

private:
    friend class QZPuzzle;
    QZHotelWindowPuzzle();
    void EnterPuzzle() override;
    void ExitPuzzle() override;
    void StartAligning();
    void Solve();

    LSprite* fpPolaroid;
    unsigned char fAligning;
    unsigned char fSolved;
};
