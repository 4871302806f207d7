// QZCigarBandPiece: one cigar band of the cigar band puzzle, a display group
// holding the band's sprite. Its hit polygon (relative to the band's
// position, from the layout's "polygon") decides the pick when given, else
// the band's boundary, the sprite's. A pick keeps where the pointer took the
// band, so a drag moves the band with the pointer without a jump.
#pragma once

#include "Gdi/LDisplayGroup.h"
#include "LVector2.h"

class LPolygon;
class LPropertyList;

class QZCigarBandPiece : public LDisplayGroup
{
public:
    QZCigarBandPiece();
    ~QZCigarBandPiece() override;

    // Id, position, relative z, hit polygon and sprite from a band entry of
    // the layout; width and height from the sprite's screen boundary.
    void Create(const LPropertyList* apEntry);

    using LDisplayGroup::HitTest;
    // Whether the pointer (screen coordinates) is over the band; on a hit the
    // grab offset becomes the band's screen position minus the pointer.
    bool HitTest(float aX, float aY);
    // Moves the band to the pointer plus the grab offset, axis by axis: an
    // axis whose band edges would reach or pass the 800 x 600 screen's edge
    // keeps its coordinate.
    void Drag(const LVector2& aPointer);

    float GetWidth() const { return fWidth; }
    float GetHeight() const { return fHeight; }
    const LVector2& GetGrabOffset() const { return fGrabOffset; }

    LString ToString() const override;

private:
    LVector2 fGrabOffset;
    LPolygon* fpHitPolygon;
    float fWidth;
    float fHeight;
};
