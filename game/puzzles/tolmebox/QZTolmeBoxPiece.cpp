/*
 * Carries one sliding tile from mouse events to a place on the screen. Create builds a sprite
 * inside a group and registers the tile with the mouse; a press then starts a drag, the first
 * clear motion picks the axis, and later motion shifts the group between two limits. The puzzle
 * supplies what the tile cannot know: BeginDrag sets the free directions, ComputeRange the limits
 * and Drop the final cell. The flags fDragging, fAxisChosen and fLocked decide which handler acts.
 */
#include "puzzles/tolmebox/QZTolmeBoxPiece.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LSprite.h"
#include "Input/LMouse.h"
#include "Render/LTextureManager.h"
#include "container/LPropertyList.h"
#include "container/LVectorFloat.h"
#include "memory/LMemoryManager.h"
#include "puzzles/tolmebox/QZTolmeBoxPuzzle.h"
#include "stdlib/LLog.h"

#include <algorithm>

namespace {

constexpr float kTileZ = 10.0f;
// The pointer must move more than this towards a free neighbour to choose
// the axis of the drag.
constexpr float kAxisThreshold = 3.0f;

} // namespace

QZTolmeBoxPiece::QZTolmeBoxPiece()
    : fpPuzzle(nullptr), fpGroup(nullptr), fpSprite(nullptr), fDragging(0), fAxisChosen(0), fLocked(0),
      fColumn(0), fRow(0), fFreeUp(0), fFreeDown(0), fFreeLeft(0), fFreeRight(0), fGrabX(0.0f), fGrabY(0.0f),
      fVertical(0), fUpperLimit(600.0f), fLowerLimit(0.0f), fOnMouse(false)
{
}

QZTolmeBoxPiece::~QZTolmeBoxPiece()
{
    if (fOnMouse) {
        if (LMouse* mouse = LMouse::GetExisting())
            mouse->RemoveListener(this);
    }
}

bool QZTolmeBoxPiece::Create(const LPropertyList* apEntry, QZTolmeBoxPuzzle* apPuzzle)
{
    fpPuzzle = apPuzzle;
    bool found = false;
    const LString id = apEntry != nullptr ? apEntry->GetString(LString(u"id"), &found) : LString();
    if (!found)
        return false;

    fpGroup = LNEW LDisplayGroup();
    fpSprite = LNEW LSprite();
    if (fpGroup == nullptr || fpSprite == nullptr) {
        delete fpGroup;
        delete fpSprite;
        fpGroup = nullptr;
        fpSprite = nullptr;
        return false;
    }
    fpGroup->SetId(id);
    fpGroup->SetRelativeZ(kTileZ);
    fpSprite->SetId(LString(u"pieceSprite"));
    fpSprite->SetRelativeZ(0.0f);
    fpSprite->SetPosition(0.0f, 0.0f);

    const LString texture = apEntry->GetString(LString(u"texture"), &found);
    if (!found)
        LASSERT_FAILURE(u"");
    LTextureManager* textures = LTextureManager::Get();
    // A texture without a handle is created here, but only when the entry named one. With no
    // handle in the end the sprite gets no texture, and Create still succeeds.
    unsigned int handle = textures != nullptr ? textures->GetHandle(texture) : 0;
    if (handle == 0 && textures != nullptr && found)
        handle = textures->CreateTexture(texture);
    if (handle == 0)
        LASSERT_FAILURE(u"");
    const LVectorFloat corners = apEntry->GetVectorFloat(LString(u"texturecoords"), &found);
    const bool hasCorners = found && corners.GetCount() >= 4;
    if (!hasCorners)
        LASSERT_FAILURE(u"");
    const LVector2 topLeft = hasCorners ? LVector2(corners[0], corners[1]) : LVector2();
    const LVector2 bottomRight = hasCorners ? LVector2(corners[2], corners[3]) : LVector2();
    if (handle != 0)
        fpSprite->SetTexture(handle, hasCorners ? &topLeft : nullptr, hasCorners ? &bottomRight : nullptr);
    // A sprite the group refuses is still owned here, so it is deleted. The null fpSprite then
    // makes OnButtonDown return early: such a tile can be placed but not dragged.
    if (!fpGroup->AddMember(fpSprite, true)) {
        delete fpSprite;
        fpSprite = nullptr;
    }

    LMouse* mouse = LMouse::Get();
    fOnMouse = mouse != nullptr && mouse->AddListener(this, 0.0f);
    return true;
}

void QZTolmeBoxPiece::OnButtonDown(int)
{
    LMouse* mouse = LMouse::Get();
    if (fLocked || fDragging || fpSprite == nullptr || mouse == nullptr)
        return;
    const LVector2 pointer = mouse->GetPosition();
    if (!fpSprite->HitTest(pointer))
        return;
    // The flag must be set before BeginDrag, which locks the tiles that are not dragging. Set
    // later, this tile would be locked as well and would ignore the pointer.
    fDragging = 1;
    if (fpPuzzle != nullptr)
        fpPuzzle->BeginDrag(this);
    // The sprite sits at the group's origin, so an offset measured from the sprite also holds for
    // the group's position in OnMouseMove.
    const LVector2 at = fpSprite->GetGlobalPosition();
    fGrabX = pointer.x - at.x;
    fGrabY = pointer.y - at.y;
    fLastPointer = pointer;
}

void QZTolmeBoxPiece::OnMouseMove(const LVector2& aPosition)
{
    if (!fDragging || fLocked || fpGroup == nullptr)
        return;
    // Until an axis is chosen, fLastPointer stays at the press point, so slow motion adds up to
    // the threshold. Vertical wins when both axes qualify. The move that chooses the axis does not
    // shift the tile; it only becomes the new reference point.
    if (!fAxisChosen) {
        const bool vertical = (fFreeUp && fLastPointer.y - aPosition.y > kAxisThreshold) ||
                              (fFreeDown && aPosition.y - fLastPointer.y > kAxisThreshold);
        const bool horizontal = !vertical && ((fFreeLeft && fLastPointer.x - aPosition.x > kAxisThreshold) ||
                                              (fFreeRight && aPosition.x - fLastPointer.x > kAxisThreshold));
        if (!vertical && !horizontal)
            return;
        fLastPointer = aPosition;
        fVertical = vertical ? 1 : 0;
        if (fpPuzzle != nullptr)
            fpPuzzle->ComputeRange(this, vertical);
        fAxisChosen = 1;
        return;
    }

    // The tile follows the pointer's motion only while the pointer is past
    // the grab point in the direction of motion, and stays in its range.
    const LVector2 at = fpGroup->GetGlobalPosition();
    const float pointer = fVertical ? aPosition.y : aPosition.x;
    const float d = pointer - (fVertical ? fLastPointer.y : fLastPointer.x);
    const float g = fVertical ? at.y : at.x;
    const float grab = fVertical ? fGrabY : fGrabX;
    // Example: the tile is at 100, grabbed at offset 20, with an upper limit of 103. The pointer
    // goes from 125 to 130, so d is 5 and 120 lies before 130: the tile moves to min(105, 103) =
    // 103. When the pointer turns back to 128, 123 is not past it, so the tile waits until the
    // pointer is below 123.
    float moved = g;
    if (d > 0.0f && g + grab < pointer)
        moved = std::min(g + d, fUpperLimit);
    else if (d < 0.0f && g + grab > pointer)
        moved = std::max(g + d, fLowerLimit);
    if (moved != g)
        fpGroup->SetPosition(fVertical ? LVector2(at.x, moved) : LVector2(moved, at.y));
    fLastPointer = aPosition;
}

void QZTolmeBoxPiece::OnButtonUp(int)
{
    // Each tile listens for itself and so hears releases meant for another; only the dragged one
    // goes on to Drop.
    if (!fDragging || fLocked)
        return;
    if (fpPuzzle != nullptr)
        fpPuzzle->Drop(this);
    fDragging = 0;
    fAxisChosen = 0;
}

void QZTolmeBoxPiece::SetCell(int aColumn, int aRow)
{
    fColumn = aColumn;
    fRow = aRow;
}

void QZTolmeBoxPiece::SetLocked(bool aLocked)
{
    // Both OnMouseMove and OnButtonUp return at once for a locked tile, so a lock taken in
    // mid-drag would leave the drag without an end.
    if (!fDragging)
        fLocked = aLocked ? 1 : 0;
}

void QZTolmeBoxPiece::SetFreeDirections(bool aUp, bool aDown, bool aLeft, bool aRight)
{
    fFreeUp = aUp ? 1 : 0;
    fFreeDown = aDown ? 1 : 0;
    fFreeLeft = aLeft ? 1 : 0;
    fFreeRight = aRight ? 1 : 0;
}

void QZTolmeBoxPiece::SetRange(float aLower, float aUpper)
{
    fLowerLimit = aLower;
    fUpperLimit = aUpper;
}

LString QZTolmeBoxPiece::ToString() const
{
    return FormatDump("QZTolmeBoxPiece", this);
}
