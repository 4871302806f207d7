// QZRoomServicePiece: one torn piece of the room service receipt, a display
// group holding the piece's sprite. The piece turns about its centre: the
// angle sums every turn (never reduced), the sprite shows it and the hit
// polygon is the layout's polygon turned by it. Its solved distance is how
// far its centre lies from the first piece's centre in the whole receipt.
#pragma once

#include "Gdi/LDisplayGroup.h"
#include "LVector2.h"

class LPolygon;
class LPropertyList;
class LSprite;

class QZRoomServicePiece : public LDisplayGroup
{
public:
    QZRoomServicePiece();
    ~QZRoomServicePiece() override;

    // Id, centre, solved distance, polygon and sprite from a piece entry of
    // the layout; width and height from the sprite's screen boundary.
    bool Create(const LPropertyList* apEntry);

    // Whether the pointer (screen) is on the piece: inside the hit polygon,
    // or without one the piece's boundary. On a hit the grab offset becomes
    // the piece's screen position minus the pointer.
    bool TryGrab(const LVector2& aPointer);
    // Moves the piece to the pointer plus the grab offset inside the screen.
    void Drag(const LVector2& aPointer);
    // Shows the sprite turned by the angle plus aDegrees; nothing else moves.
    void PreviewTurn(float aDegrees);
    // Adds aDegrees to the angle and turns the hit polygon to match.
    void Turn(float aDegrees);
    // The piece's screen position plus its centre.
    LVector2 GetCentrePosition();
    // Whether the piece lies at its solved distance from the reference
    // centre and at the reference angle, each within 20 (degrees, pixels).
    bool IsPlaced(float aCentreX, float aCentreY, float aAngle);

    float GetAngle() const { return fAngle; }
    float GetSolvedDistance() const { return fSolvedDistance; }
    const LVector2& GetCentre() const { return fCentre; }
    const LPolygon* GetHitPolygon() const { return fpHitPolygon; }
    LSprite* GetSprite() const { return fpSprite; }
    float GetWidth() const { return fWidth; }
    float GetHeight() const { return fHeight; }

    LString ToString() const override;

private:
    LVector2 fGrabOffset;
    LSprite* fpSprite;
    LVector2 fCentre;
    float fAngle;
    LPolygon* fpHitPolygon;
    LPolygon* fpLayoutPolygon;
    float fSolvedDistance;
    float fWidth;
    float fHeight;
};
