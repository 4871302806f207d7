// LSPolygon: the outline of a polygon as a shape. The outline is built
// whatever the stroked flag (first point repeated at the end when closed);
// a polygon has no fill, so a fill flag on it draws nothing.
#pragma once

#include "Gdi/LIShape.h"

class LSPolygon : public LIShape
{
public:
    LSPolygon();
    ~LSPolygon() override;

    // "[LSPolygon <address>]"
    LString ToString() const override;
    bool Render(LRenderer* apRenderer) override;
    // False without a polygon, and when the vertex buffer refuses the
    // outline (a polygon without points).
    bool UpdateShape() override;

    // Each replaces the polygon and marks the shape dirty; true.
    virtual bool SetPoints(const LVector2* apPoints, int aCount, bool aClosed);
    virtual bool SetPolygon(const LPolygon& aPolygon);
    virtual const LPolygon* GetPolygon() const { return fpShapePolygon; }

private:
    LPolygon* fpShapePolygon;
};
