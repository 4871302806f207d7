// QZTolmeBoxPiece: one tile of the Tolme box lid, a display group holding the
// tile's sprite. Each tile listens to the mouse itself: a press on its sprite
// starts a drag that the puzzle limits to one row or column of empty cells;
// the axis is chosen once the pointer has moved more than 3 pixels towards a
// free neighbour, and the tile follows the pointer within its range. While
// one tile is dragged the others are locked.
#pragma once

#include "Input/LMouseListener.h"
#include "LVector2.h"
#include "object/LBase.h"

class LDisplayGroup;
class LPropertyList;
class LSprite;
class QZTolmeBoxPuzzle;

class QZTolmeBoxPiece : public LBase, public LMouseListener
{
public:
    QZTolmeBoxPiece();
    // Stops listening; the group belongs to the puzzle's root group.
    ~QZTolmeBoxPiece() override;

    // Builds the group and sprite from a tile entry and starts listening to
    // the mouse; false, with nothing built, for an entry without "id".
    bool Create(const LPropertyList* apEntry, QZTolmeBoxPuzzle* apPuzzle);

    void OnButtonDown(int aButton) override;
    void OnMouseMove(const LVector2& aPosition) override;
    void OnButtonUp(int aButton) override;

    void SetCell(int aColumn, int aRow);
    // Stored only while the tile is not being dragged.
    void SetLocked(bool aLocked);
    void SetFreeDirections(bool aUp, bool aDown, bool aLeft, bool aRight);
    void SetRange(float aLower, float aUpper);

    LDisplayGroup* GetGroup() const { return fpGroup; }
    int GetColumn() const { return fColumn; }
    int GetRow() const { return fRow; }
    bool IsDragging() const { return fDragging != 0; }
    bool IsAxisChosen() const { return fAxisChosen != 0; }
    bool IsLocked() const { return fLocked != 0; }
    bool IsVertical() const { return fVertical != 0; }
    float GetLowerLimit() const { return fLowerLimit; }
    float GetUpperLimit() const { return fUpperLimit; }

    LString ToString() const override;

private:
    QZTolmeBoxPuzzle* fpPuzzle;
    LDisplayGroup* fpGroup;
    LSprite* fpSprite;
    unsigned char fDragging;
    unsigned char fAxisChosen;
    unsigned char fLocked;
    int fColumn;
    int fRow;
    unsigned char fFreeUp, fFreeDown, fFreeLeft, fFreeRight;
    float fGrabX;
    float fGrabY;
    LVector2 fLastPointer;
    int fVertical;
    float fUpperLimit;
    float fLowerLimit;
    bool fOnMouse;
};
