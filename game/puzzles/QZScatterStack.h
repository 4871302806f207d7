// QZScatterStack: the stacked loose pieces that several puzzles scatter over
// the screen and the player picks up with the mouse. Pieces are stacked 500,
// 495, 490, ... in layout order and kept in pick order (the piece picked
// last first); a pick takes the first piece hit in that order and lifts it
// above every other piece. Also the screen-bounded drag and the size that a
// piece measures once from its sprite.
#pragma once

#include "LVector2.h"
#include "container/LVector.h"

class LIDisplayObject;

class QZScatterStack
{
public:
    QZScatterStack() = delete;

    static constexpr float kTopZ = 500.0f;
    static constexpr float kZStep = 5.0f;

    // The stacking value of the piece at aIndex of the layout's pieces.
    static float StackZ(int aIndex) { return kTopZ - kZStep * float(aIndex); }

    // Walks the pieces (Piece pointers in pick order) once, asking aTryGrab
    // of each until one answers true; that piece moves to the front and is
    // lifted 5 above the highest piece seen. Null when none was hit.
    template <class Piece, class TryGrab> static Piece* Pick(LVector& aPieces, TryGrab aTryGrab)
    {
        float highest = kLowestZ;
        Piece* picked = nullptr;
        for (int i = 0; i < aPieces.GetCount(); ++i) {
            Piece* piece = static_cast<Piece*>(aPieces[i]);
            if (piece->GetRelativeZ() > highest)
                highest = piece->GetRelativeZ();
            if (picked == nullptr && aTryGrab(piece))
                picked = piece;
        }
        if (picked == nullptr)
            return nullptr;
        aPieces.Remove(picked);
        aPieces.AddAt(0, picked);
        picked->SetRelativeZ(highest + kZStep);
        // Lifting each pick above the last would climb without end: once
        // above the ceiling, the upper pieces come down together, keeping
        // their order.
        if (highest > kZCeiling) {
            for (int i = 0; i < aPieces.GetCount(); ++i) {
                Piece* piece = static_cast<Piece*>(aPieces[i]);
                if (piece->GetRelativeZ() > kZDropAbove)
                    piece->SetRelativeZ(piece->GetRelativeZ() - kZDropAbove);
            }
        }
        return picked;
    }

    // Width and height of the bounding rectangle of the object's boundary
    // placed on screen; false (both 0) when it has no boundary.
    static bool MeasureScreenSize(LIDisplayObject* apObject, float& aWidth, float& aHeight);

    // Moves the piece so that its origin lands on aTarget (screen), axis by
    // axis: an axis whose edges (aWidth x aHeight from the origin) would
    // reach or pass the edge of the 800 x 600 screen keeps its coordinate.
    static void DragInside(LIDisplayObject* apPiece, const LVector2& aTarget, float aWidth, float aHeight);

private:
    static constexpr float kLowestZ = -10000.0f;
    static constexpr float kZCeiling = 10000.0f;
    static constexpr float kZDropAbove = 5000.0f;
};
