// QZSliderPiece: one bar of the slide box. Its group (a member of the
// puzzle's root group, which owns it) holds the bar's sprites and its arrow
// buttons; a click moves it to the next stop, 2 pixels per frame at most
// once every 0.025 s, and it arrives when it passes the stop, which it then
// takes exactly. Vertical bars stop at y 98, 139, 179, horizontal ones at
// x 18, 56, 95; a new bar counts as being at the middle stop.
#pragma once

#include "Gdi/LButtonListener.h"
#include "object/LBase.h"
#include "stdlib/LFrameListener.h"

class LButton;
class LDisplayGroup;
class LPropertyList;
class QZSlideBoxPuzzle;

class QZSliderPiece : public LBase, public LButtonListener, public LFrameListener
{
public:
    enum Orientation
    {
        kVertical = 0,
        kHorizontal = 1,
    };
    static constexpr int kStops = 3;

    QZSliderPiece();
    // Stops listening for frames; the group belongs to the puzzle's root.
    ~QZSliderPiece() override;

    // Builds the bar from its layout entry into the puzzle's root group;
    // false (nothing built) when "id", "type" or "position" is missing.
    bool Create(const LPropertyList* apEntry, QZSlideBoxPuzzle* apPuzzle, LDisplayGroup* apRoot);

    void OnButtonEvent(const LString& aButtonId, int aEvent) override;
    void OnFrame() override;
    LString ToString() const override;

    void SetButtonsEnabled(bool aEnabled);
    bool IsAtSolvedStop() const { return fStop == fSolvedStop; }
    bool IsMoving() const { return fOnFrames; }

    LDisplayGroup* GetGroup() const { return fpGroup; }
    int GetOrientation() const { return fOrientation; }
    int GetStop() const { return fStop; }
    int GetSolvedStop() const { return fSolvedStop; }
    LButton* GetButton(int aIndex) const { return aIndex >= 0 && aIndex < 2 ? fpButtons[aIndex] : nullptr; }

private:
    void StartMove(float aStep);

    LDisplayGroup* fpGroup;
    QZSlideBoxPuzzle* fpPuzzle;
    int fOrientation;
    float fStep;
    float fLastStepTime;
    int fStop;
    float fHorizontalStops[kStops];
    float fVerticalStops[kStops];
    LButton* fpButtons[2];
    int fSolvedStop;
    bool fOnFrames;
};
