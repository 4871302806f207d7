/*
 * Turns a rectangle of its own into outline and fill vertices when the shape is dirty, then clears
 * the mark; if a buffer refuses its part the shape stays dirty, so the next call tries again.
 */
#include "Gdi/LSRectangle.h"

#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

LSRectangle::LSRectangle() : fpRectangle(nullptr) {}

LSRectangle::~LSRectangle()
{
    delete fpRectangle;
    fpRectangle = nullptr;
}

bool LSRectangle::Render(LRenderer* apRenderer)
{
    return DrawShape(apRenderer);
}

bool LSRectangle::UpdateShape()
{
    if (!IsShapeDirty() || fpRectangle == nullptr)
        return false;
    const float left = fpRectangle->x;
    const float right = fpRectangle->x + fpRectangle->width;
    // The buffers' y runs up: y 10 and height 20 give top -10 and bottom -30.
    const float top = -fpRectangle->y;
    const float bottom = -(fpRectangle->y + fpRectangle->height);
    bool ok = true;
    if (IsStroked()) {
        const float outline[] = {left, top, 0, right, top, 0, right, bottom, 0, left, bottom, 0, left, top, 0};
        ok = ReplaceBuffer(StrokeBuffer(), outline, 5) && ok;
    }
    if (IsFilled()) {
        // For a positive size both triangles run clockwise with y up, and they share the diagonal
        // from left top to right bottom.
        const float fill[] = {left,  bottom, 0, left, top, 0, right, bottom, 0,
                              right, bottom, 0, left, top, 0, right, top,    0};
        ok = ReplaceBuffer(FillBuffer(), fill, 6) && ok;
    }
    if (!ok) {
        LASSERT_FAILURE(u"UpdateShape failure.");
        return false;
    }
    ClearShapeDirty();
    return true;
}

bool LSRectangle::SetRectangle(const LRectangle& aRectangle)
{
    if (fpRectangle == nullptr)
        fpRectangle = LNEW LRectangle(aRectangle);
    else
        *fpRectangle = aRectangle;
    InvalidateShape();
    return true;
}
