/*
 * Builds one movable, turnable piece from a layout entry and judges whether it lies right. TryGrab
 * stores the offset that Drag adds to the pointer, so a drag has to follow a successful grab.
 * PreviewTurn changes only the sprite, while Turn commits the angle that IsPlaced compares and
 * rebuilds the polygon that TryGrab tests. Picture and hit area therefore agree only when the turn
 * last shown is also the turn committed.
 */
#include "puzzles/roomservice/QZRoomServicePiece.h"

#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "LPolygon.h"
#include "container/LPropertyList.h"
#include "container/LVectorFloat.h"
#include "memory/LMemoryManager.h"
#include "puzzles/QZScatterStack.h"
#include "stdlib/LLog.h"

#include <cmath>

namespace {

constexpr float kTolerance = 20.0f;
constexpr int kAngleTolerance = 20;
constexpr int kFullTurn = 360;
constexpr double kPi = 3.14159265358979323846;

} // namespace

QZRoomServicePiece::QZRoomServicePiece()
    : fpSprite(nullptr), fAngle(0.0f), fpHitPolygon(nullptr), fpLayoutPolygon(nullptr), fSolvedDistance(0.0f),
      fWidth(0.0f), fHeight(0.0f)
{
}

QZRoomServicePiece::~QZRoomServicePiece()
{
    delete fpHitPolygon;
    delete fpLayoutPolygon;
}

// Only a null entry returns false. A sprite that cannot be built or added leaves fpSprite null and
// still returns true.
bool QZRoomServicePiece::Create(const LPropertyList* apEntry)
{
    if (apEntry == nullptr)
        return false;
    bool found = false;
    SetId(apEntry->GetString(LString(u"id"), &found));
    const LVectorFloat centre = apEntry->GetVectorFloat(LString(u"center"), &found);
    if (found && centre.GetCount() >= 2)
        fCentre = LVector2(centre[0], centre[1]);
    // Only the length of the solved offset is kept: 30, 40 becomes 50. Dropping the direction lets
    // the whole receipt lie at any angle.
    const LVectorFloat solved = apEntry->GetVectorFloat(LString(u"solved"), &found);
    if (found && solved.GetCount() >= 2)
        fSolvedDistance = std::sqrt(solved[0] * solved[0] + solved[1] * solved[1]);

    const LVectorFloat points = apEntry->GetVectorFloat(LString(u"polygon"), &found);
    if (found) {
        fpLayoutPolygon = LNEW LPolygon();
        for (int i = 0; fpLayoutPolygon != nullptr && i + 1 < points.GetCount(); i += 2)
            fpLayoutPolygon->AddPoint(points[i], points[i + 1]);
        // Turn deletes and replaces the hit polygon, so it starts as a copy and the layout polygon
        // stays unturned.
        fpHitPolygon = fpLayoutPolygon != nullptr ? LNEW LPolygon(*fpLayoutPolygon) : nullptr;
    }

    LPropertyList* spriteEntry = apEntry->GetList(LString(u"sprite"));
    fpSprite = spriteEntry != nullptr ? LLayoutBuilder::BuildSprite(spriteEntry) : nullptr;
    if (fpSprite == nullptr) {
        LASSERT_FAILURE(u"");
        return true;
    }
    if (!QZScatterStack::MeasureScreenSize(fpSprite, fWidth, fHeight))
        LASSERT_FAILURE(u"Create failure.");
    // The sprite turns about the piece's centre and stays where it was.
    fpSprite->SetCenter(fCentre);
    fpSprite->SetPosition(fCentre);
    if (!AddMember(fpSprite, true)) {
        LASSERT_FAILURE(u"");
        delete fpSprite;
        fpSprite = nullptr;
        return true;
    }
    if (fpSprite->GetBoundary() != nullptr)
        SetBoundary(fpSprite->GetBoundary());
    return true;
}

bool QZRoomServicePiece::TryGrab(const LVector2& aPointer)
{
    const LVector2 at = GetGlobalPosition();
    // The polygon is in the piece's own coordinates, so the screen position comes off the pointer
    // first.
    const bool hit = fpHitPolygon != nullptr ? fpHitPolygon->ContainsPoint(aPointer - at) : HitTest(aPointer);
    if (hit)
        fGrabOffset = at - aPointer;
    return hit;
}

void QZRoomServicePiece::Drag(const LVector2& aPointer)
{
    QZScatterStack::DragInside(this, aPointer + fGrabOffset, fWidth, fHeight);
}

void QZRoomServicePiece::PreviewTurn(float aDegrees)
{
    if (fpSprite != nullptr)
        fpSprite->SetRotation(fAngle + aDegrees);
}

// Each turn starts from the layout polygon and the total angle, so rounding does not build up. The
// sprite is left to PreviewTurn.
void QZRoomServicePiece::Turn(float aDegrees)
{
    fAngle += aDegrees;
    if (fpLayoutPolygon == nullptr)
        return;
    // Screen y runs down, so a counter-clockwise turn on screen is a
    // negative angle in these coordinates.
    const double r = -double(fAngle) * kPi / 180.0;
    const double c = std::cos(r);
    const double s = std::sin(r);
    LPolygon* turned = LNEW LPolygon();
    if (turned == nullptr)
        return;
    // With centre (100, 100) and a turn of 90, c is 0 and s is -1: the point (110, 100) moves to
    // (100, 90), from right of the centre to above it.
    for (int i = 0; i < fpLayoutPolygon->GetNumPoints(); ++i) {
        const LVector2 point = fpLayoutPolygon->GetPoint(i);
        const double dx = point.x - fCentre.x;
        const double dy = point.y - fCentre.y;
        turned->AddPoint(float(fCentre.x + dx * c - dy * s), float(fCentre.y + dx * s + dy * c));
    }
    delete fpHitPolygon;
    fpHitPolygon = turned;
}

LVector2 QZRoomServicePiece::GetCentrePosition()
{
    return GetGlobalPosition() + fCentre;
}

bool QZRoomServicePiece::IsPlaced(float aCentreX, float aCentreY, float aAngle)
{
    // The angles sum every turn: a piece a whole turn (or several) from the
    // reference lies at the same angle, so the difference is taken modulo
    // a full turn before it is judged.
    const int difference = int(std::fabs(aAngle - fAngle)) % kFullTurn;
    // 350 against 5 differs by 345, which is not below 340 and so counts as close. The cast drops
    // the fraction, so 20.9 passes as 20.
    if (difference > kAngleTolerance && difference < kFullTurn - kAngleTolerance)
        return false;
    const LVector2 at = GetCentrePosition();
    const float distance = std::hypot(at.x - aCentreX, at.y - aCentreY);
    return std::fabs(distance - fSolvedDistance) <= kTolerance;
}

LString QZRoomServicePiece::ToString() const
{
    return FormatDump("QZRoomServicePiece", this);
}
