// QZFloorSafeCube: one cube of the floor safe. Its group (a member of the
// puzzle's cube group, which owns it) holds the four arrows, a face sprite
// per top face ("1" to "6"), the roll pictures ("a_b_v" for a roll between
// top faces a and b along north-south, "a_b_h" along east-west) and the four
// indicator groups ("north", "east", "south", "west", each with "ind_1" to
// "ind_6") that show the side faces. A roll shows its picture and ends in
// the first frame more than 0.25 s after it started; the primary cube of a
// press then ends the move. Whatever the layout leaves out is reported once
// when the cube is built and never used.
#pragma once

#include "Gdi/LButtonListener.h"
#include "container/LString.h"
#include "object/LBase.h"
#include "stdlib/LFrameListener.h"

class LButton;
class LDisplayGroup;
class LIDisplayObject;
class LPropertyList;
class QZFloorSafePuzzle;

class QZFloorSafeCube : public LBase, public LButtonListener, public LFrameListener
{
public:
    enum Side
    {
        kNorth = 0,
        kEast = 1,
        kSouth = 2,
        kWest = 3,
    };
    static constexpr int kSides = 4;
    static constexpr int kButtons = 4;

    QZFloorSafeCube();
    // Stops listening for frames: a roll still running ends untouched. The
    // group belongs to the puzzle's cube group.
    ~QZFloorSafeCube() override;

    // Builds the cube from its layout entry: group, arrows, pictures and
    // indicators; faces at their start, "1" shown. The group is not yet
    // added anywhere.
    bool Create(const LPropertyList* apEntry, QZFloorSafePuzzle* apPuzzle);

    void OnButtonEvent(const LString& aButtonId, int aEvent) override;
    void OnFrame() override;
    LString ToString() const override;

    // Rolls a quarter turn toward "up", "down", "left" or "right".
    void Roll(const LString& aButtonId, bool aPrimary);
    void ShowIndicators();
    void SetButtonsEnabled(bool aEnabled);

    LDisplayGroup* GetGroup() const { return fpGroup; }
    LIDisplayObject* GetShownFace() const { return fpShownFace; }
    LIDisplayObject* GetShownIndicator(int aSide) const;
    LButton* GetButton(int aIndex) const;
    int GetTop() const { return fTop; }
    // The face numbers on the sides, in the order north, east, south, west.
    int GetSide(int aSide) const;
    int GetBottom() const { return fBottom; }
    bool IsRolling() const { return fOnFrames; }
    bool IsPrimary() const { return fPrimary != 0; }

private:
    // The member of the group at the path, when the layout gave it.
    LIDisplayObject* Member(const LString& aPath) const;
    void Show(LIDisplayObject* apObject);
    void ReportMissing(const LString& aPath) const;

    QZFloorSafePuzzle* fpPuzzle;
    LDisplayGroup* fpGroup;
    LIDisplayObject* fpShownFace;
    LIDisplayObject* fpShownIndicators[kSides];
    LButton* fpButtons[kButtons];
    int fTop;
    LString fNextFace;
    float fRollStart;
    unsigned char fPrimary;
    int fSouth;
    int fNorth;
    int fEast;
    int fWest;
    int fBottom;
    bool fOnFrames;
};
