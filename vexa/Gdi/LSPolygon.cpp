/*
 * Keeps a polygon of its own and writes its points as a line strip into the stroke buffer. The
 * setters swap the polygon and mark the shape dirty; UpdateShape does the work when next asked and
 * clears the mark only once the buffer has taken the vertices.
 */
#include "Gdi/LSPolygon.h"

#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

#include <vector>

LSPolygon::LSPolygon() : fpShapePolygon(nullptr) {}

LSPolygon::~LSPolygon()
{
    delete fpShapePolygon;
    fpShapePolygon = nullptr;
}

LString LSPolygon::ToString() const
{
    return FormatDump("LSPolygon", this);
}

bool LSPolygon::Render(LRenderer* apRenderer)
{
    return DrawShape(apRenderer);
}

bool LSPolygon::UpdateShape()
{
    if (!IsShapeDirty())
        return false;
    if (fpShapePolygon == nullptr)
        return false;
    const int points = fpShapePolygon->GetNumPoints();
    const int count = points > 0 && fpShapePolygon->IsClosed() ? points + 1 : points;
    std::vector<float> vertices(static_cast<size_t>(count) * 3);
    const LVector2* source = fpShapePolygon->GetPointArray();
    // A closed square has 4 points and 5 vertices: index 4 wraps to point 0. Without points count
    // is 0, so the loop and its modulo by zero do not run.
    for (int i = 0; i < count; ++i) {
        const LVector2& point = source[i % points];
        vertices[i * 3] = point.x;
        vertices[i * 3 + 1] = -point.y;
        vertices[i * 3 + 2] = 0.0f;
    }
    if (!ReplaceBuffer(StrokeBuffer(), vertices.data(), count)) {
        LASSERT_FAILURE(u"UpdateShape failure.");
        return false;
    }
    ClearShapeDirty();
    return true;
}

bool LSPolygon::SetPoints(const LVector2* apPoints, int aCount, bool aClosed)
{
    delete fpShapePolygon;
    fpShapePolygon = LNEW LPolygon(apPoints, aCount, aClosed);
    InvalidateShape();
    return true;
}

bool LSPolygon::SetPolygon(const LPolygon& aPolygon)
{
    delete fpShapePolygon;
    fpShapePolygon = LNEW LPolygon(aPolygon);
    InvalidateShape();
    return true;
}
