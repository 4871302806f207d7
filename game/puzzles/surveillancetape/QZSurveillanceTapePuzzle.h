// QZSurveillanceTapePuzzle: six surveillance tapes, each a picture split into
// three layers that start out of register at random places. Two arrows pick
// the tape (the indicator marks it); a press in the picture area drags the
// tape's three layers together, or the one layer its control has selected.
// A single layer released within the skill's tolerance of another layer
// snaps onto it: onto the nearer one when both are that near, its reference
// layer (layer 0 against 1, 1 against 2, 2 against 1) when they are as near.
// Three layers on one spot track the tape: its control locks, the tracking
// dialog shows and the tape's mark ("trackedmarks" of the layout, one per
// tape) lights on the strip of tape numbers. The sixth tape tracked raises
// "evt_surveillancetapespuzzle_solved" and plays "4re31_le", whose end closes
// the puzzle. It opens when "sta_surveillancetapepuzzle_active" becomes true
// (from an interview's answer, whose interface and mouse it holds while it
// is open, or from the witness's USE) and closes when it becomes false; the
// minimized PDA bar is hidden while it is open. Created on first use by Get,
// which registers its state listener; the shell reaches it only through Get.
#pragma once

#include "Input/LMouseListener.h"
#include "LVector2.h"
#include "puzzles/QZPuzzle.h"

class LSprite;
class QZInterview;
class QZSurveillanceTapeControl;

class QZSurveillanceTapePuzzle : public QZPuzzle, public LMouseListener
{
public:
    static constexpr int kTapes = 6;
    static constexpr int kLayers = 3;
    // The indicator's places, one per tape, on the row y = kIndicatorY.
    static constexpr float kIndicatorX[kTapes] = {279.0f, 373.0f, 467.0f, 559.0f, 650.0f, 752.0f};
    static constexpr float kIndicatorY = 477.0f;
    // Where a drag can start, in screen coordinates, edges included.
    static constexpr float kAreaLeft = 124.0f;
    static constexpr float kAreaTop = 45.0f;
    static constexpr float kAreaWidth = 665.0f;
    static constexpr float kAreaHeight = 425.0f;

    static QZSurveillanceTapePuzzle* Get();
    ~QZSurveillanceTapePuzzle() override;

    void OnButtonDown(int aButton) override;
    void OnMouseMove(const LVector2& aPosition) override;
    void OnButtonUp(int aButton) override;
    // The arrows and the back button.
    void OnButtonEvent(const LString& aButtonId, int aEvent) override;
    // The end of the solved line closes the puzzle.
    void OnSoundDone(const LString& aId) override;

    // Builds the screen from the layout: pictures, arrows, dialog,
    // indicator, the controls, the layers at their start places and the
    // back button; tape 1 is current and nothing is tracked.
    void Create();
    // Tracks the current tape when its three layers lie on one spot, else
    // takes its tracking away.
    void CheckAlignment();
    // Solves the puzzle when the sixth tape is tracked; whether it is.
    bool IsSolved();

    QZSurveillanceTapeControl* GetControl(int aTape) const;
    LSprite* GetLayer(int aTape, int aLayer) const;
    int GetCurrentTape() const { return fCurrentTape; }
    bool IsTracked(int aTape) const;
    bool IsDragging() const { return fDragging != 0; }
    LSprite* GetTrackingDialog() const { return fpTrackingDialog; }
    // The mark on the strip that lights while the tape is tracked.
    LSprite* GetTrackedMark(int aTape) const;
    LSprite* GetIndicator() const { return fpIndicator; }
    float GetSnapTolerance() const { return fSnapTolerance; }
    bool HasSolved() const { return fSolved != 0; }

private:
    friend class QZPuzzle;
    QZSurveillanceTapePuzzle();
    void EnterPuzzle() override;
    void ExitPuzzle() override;
    // Hides the current tape, makes aTape current and shows it.
    void ShowTape(int aTape);
    void SetLayersVisible(int aTape, bool aVisible);
    // Deletes the controls (each leaves the mouse) and the root group with
    // the sprites it holds, and forgets them.
    void TakeDown();
    // Takes the interview's interface and mouse while the puzzle is open,
    // and gives them back.
    void TakeInterview();
    void GiveInterviewBack();

    QZSurveillanceTapeControl* fpControls[kTapes];
    int fCurrentTape;
    LSprite* fpLayers[kTapes][kLayers];
    unsigned char fDragging;
    unsigned char fDragLayer[kLayers];
    LVector2 fLastPointer;
    LSprite* fpTrackingDialog;
    LSprite* fpTrackedMarks[kTapes];
    LSprite* fpIndicator;
    float fSnapTolerance;
    unsigned char fTracked[kTapes];
    unsigned char fSolved;
    // The running interview Enter took, the only one Exit gives back, and
    // what was taken from it: its active interface, its mouse listener.
    QZInterview* fpInterview;
    bool fTookInterface;
    bool fTookMouse;
};
