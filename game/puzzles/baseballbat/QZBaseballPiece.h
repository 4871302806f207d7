// QZBaseballPiece: one fragment of the broken baseball bat, a display group
// holding four orientation groups of which the current one is shown. Each
// orientation has its own picture, hit area (its group's boundary), solved
// offset from the fragment "piece1" and the number of the fragment it must
// be drawn above in the whole bat (-1 for none). Nothing turns a fragment:
// every fragment stays in orientation 0.
#pragma once

#include "Gdi/LDisplayGroup.h"
#include "LVector2.h"

class LPropertyList;

class QZBaseballPiece : public LDisplayGroup
{
public:
    static constexpr int kOrientations = 4;

    QZBaseballPiece();
    ~QZBaseballPiece() override;

    // Id and the four orientations from a fragment entry of the layout.
    bool Create(const LPropertyList* apEntry);

    // Whether the pointer (screen) is on the current orientation; on a hit
    // the grab offset becomes the fragment's screen position minus the
    // pointer.
    bool TryGrab(const LVector2& aPointer);
    // Puts the fragment at the pointer plus the grab offset, anywhere.
    void MoveTo(const LVector2& aPointer);
    // Whether the fragment lies within 20 pixels, on each axis, of its
    // solved offset from aPiece1 (the screen position of "piece1").
    bool IsAtSolvedPosition(const LVector2& aPiece1);

    int GetOrientation() const { return fOrientation; }
    int GetOverPiece() const { return fOverPiece[fOrientation]; }
    const LVector2& GetSolvedOffset() const { return fSolvedOffset[fOrientation]; }
    LDisplayGroup* GetOrientationGroup(int aIndex) const;

    LString ToString() const override;

private:
    LVector2 fGrabOffset;
    LDisplayGroup* fpOrientations[kOrientations];
    int fOrientation;
    LVector2 fSolvedOffset[kOrientations];
    int fOverPiece[kOrientations];
};
