// LSRectangle: an axis-aligned rectangle shape (x, y, width, height in its
// own coordinates, y down): a closed outline of five vertices and a fill of
// two triangles. A part that is off keeps the buffer it had.
#pragma once

#include "Gdi/LIShape.h"

class LSRectangle : public LIShape
{
public:
    LSRectangle();
    ~LSRectangle() override;

    bool Render(LRenderer* apRenderer) override;
    // False when not dirty or without a rectangle.
    bool UpdateShape() override;
    // Keeps a copy and marks the shape dirty; true.
    virtual bool SetRectangle(const LRectangle& aRectangle);

    const LRectangle* GetRectangle() const { return fpRectangle; }

private:
    LRectangle* fpRectangle;
};
