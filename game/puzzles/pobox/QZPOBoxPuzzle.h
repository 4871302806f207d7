// QZPOBoxPuzzle: the post-office box puzzle screen. Four dials show the
// digits 0 to 9 and turn one digit on per click; the box opens when the
// first and the fourth dial show their digits and the second and third show
// the pair, in either order: the puzzle raises "evt_poboxpuzzle_solved",
// leaves the stack without a fade and plays the box's cut scene, which ends
// at the mail boxes of "case04/upsstore". The dials start at random digits,
// never at one they can take in the combination. It opens when
// "sta_poboxpuzzle_active" becomes true and closes with a fade when it
// becomes false while the puzzle is the top screen. Created on first use by
// Get, which seeds the random numbers and registers its state listener.
#pragma once

#include "Input/LMouseListener.h"
#include "puzzles/QZPuzzle.h"

class QZPOBoxDial;

class QZPOBoxPuzzle : public QZPuzzle, public LMouseListener
{
public:
    static constexpr int kDials = 4;
    // The combination: the first dial's digit, the pair of the second and
    // third (either order) and the fourth dial's digit.
    static constexpr int kFirstDigit = 2;
    static constexpr int kPair[2] = {5, 8};
    static constexpr int kFourthDigit = 1;

    static QZPOBoxPuzzle* Get();
    ~QZPOBoxPuzzle() override;

    // The puzzle never takes the mouse itself.
    void OnDoubleClick(int) override {}
    void OnButtonDown(int) override {}
    void OnMouseMove(const LVector2&) override {}
    void OnButtonUp(int) override {}
    void OnWheel(float) override {}

    // Builds the screen: background, four dials at their start digits, back
    // button.
    void Create();
    // Tests the dials; the combination opens the box as soon as the puzzle
    // is shown on an idle stack. The calling dial may be deleted then.
    void CheckCombination();
    // A start digit for dial aIndex (0 to 3): random, never one the dial can
    // take in the combination.
    static int StartDigit(int aIndex);

    // Dial 0 to 3; null while closed or when the layout left it out.
    QZPOBoxDial* GetDial(int aIndex) const;

private:
    friend class QZPuzzle;
    QZPOBoxPuzzle();
    void EnterPuzzle() override;
    void ExitPuzzle() override;
    void ShowSolution() override;
    void DeleteDials();

    QZPOBoxDial* fpDials[kDials];
};
