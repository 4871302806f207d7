/*
 * Measures a piece's extent on screen and moves a dragged piece within the screen bounds, using
 * sizes its caller supplies.
 */
#include "puzzles/QZScatterStack.h"

#include "Gdi/LIDisplayObject.h"
#include "LPolygon.h"

#include <algorithm>

namespace {

constexpr float kScreenWidth = 800.0f;
constexpr float kScreenHeight = 600.0f;

} // namespace

bool QZScatterStack::MeasureScreenSize(LIDisplayObject* apObject, float& aWidth, float& aHeight)
{
    aWidth = 0.0f;
    aHeight = 0.0f;
    LPolygon screen;
    if (apObject == nullptr || !apObject->GetBoundaryPolygon(screen))
        return false;
    // An empty boundary still counts as measured, with both sizes 0.
    if (screen.GetNumPoints() == 0)
        return true;
    LVector2 low = screen.GetPoint(0);
    LVector2 high = low;
    for (int i = 1; i < screen.GetNumPoints(); ++i) {
        const LVector2 point = screen.GetPoint(i);
        low = LVector2(std::min(low.x, point.x), std::min(low.y, point.y));
        high = LVector2(std::max(high.x, point.x), std::max(high.y, point.y));
    }
    aWidth = high.x - low.x;
    aHeight = high.y - low.y;
    return true;
}

void QZScatterStack::DragInside(LIDisplayObject* apPiece, const LVector2& aTarget, float aWidth, float aHeight)
{
    if (apPiece == nullptr)
        return;
    const LVector2 at = apPiece->GetGlobalPosition();
    // The bounds are strict: at width 100, x may be 699 but not 700. Testing each axis alone lets
    // a piece slide along an edge.
    const bool takeX = aTarget.x > 0.0f && aTarget.x + aWidth < kScreenWidth;
    const bool takeY = aTarget.y > 0.0f && aTarget.y + aHeight < kScreenHeight;
    if (!takeX && !takeY)
        return;
    // With the piece at global (300, 200) and own (50, 20), the group offset is (250, 180), so
    // target (310, 210) becomes (60, 30).
    const LVector2 screen(takeX ? aTarget.x : at.x, takeY ? aTarget.y : at.y);
    // The position is the piece's own, inside its group.
    apPiece->SetPosition(screen - (at - apPiece->GetPosition()));
}
