// LIShape: a display group that draws flat geometry in solid colours: an
// outline (stroke, a line strip) and an interior (fill, a triangle list),
// each coloured by a 1 x 1 texture of its own. Concrete shapes turn their
// geometry into position-only vertices (x, -y, 0) in UpdateShape, which
// Render calls only while the shape is dirty.
//
// Colours and the stroked/filled flags do not mark the shape dirty: a part
// switched on after the last rebuild has no vertices until InvalidateShape.
// A part whose colour texture could not be made draws nothing, and the
// drawing of the shape then answers false.
#pragma once

#include "Gdi/LDisplayGroup.h"
#include "container/LColor.h"

class LITexture;
class LVertexBuffer;

class LIShape : public LDisplayGroup
{
public:
    // Stroked, not filled, both colours opaque white.
    LIShape();
    // Vertex buffers first, then the textures, then the group.
    ~LIShape() override;

    bool Render(LRenderer* apRenderer) override = 0;

    // Fill vertices / 3; 0 without a fill buffer.
    virtual int GetTriangleCount();
    // Stroke vertices - 1; 0 without a stroke buffer or vertices.
    virtual int GetLineCount();
    virtual bool SetAntialiased(bool aAntialiased);
    // Keeps the colour and makes the part's texture anew; true.
    virtual bool SetFillColor(const LColor& aColour);
    virtual bool SetFilled(bool aFilled);
    virtual void InvalidateShape();
    virtual bool SetStrokeColor(const LColor& aColour);
    virtual bool SetStroked(bool aStroked);
    // Rebuilds the vertex buffers from the geometry when dirty.
    virtual bool UpdateShape() = 0;

    bool IsAntialiased() const { return fAntialiased; }
    bool IsShapeDirty() const { return fShapeDirty; }
    bool IsFilled() const { return fFilled; }
    bool IsStroked() const { return fStroked; }
    const LColor& GetFillColor() const { return fFillColour; }
    const LColor& GetStrokeColor() const { return fStrokeColour; }
    // Null when the colour texture could not be made.
    LITexture* GetFillTexture() const { return fpFillTexture; }
    LITexture* GetStrokeTexture() const { return fpStrokeTexture; }
    LVertexBuffer* GetFillVertexBuffer() const { return fpFillBuffer; }
    LVertexBuffer* GetStrokeVertexBuffer() const { return fpStrokeBuffer; }

protected:
    // The drawing shared by every shape: rebuild when dirty, derive the
    // display values, and hand the shape to the renderer when it is active
    // and visible (true otherwise).
    bool DrawShape(LRenderer* apRenderer);
    // Replaces the part's buffer by a new one holding aCount position-only
    // vertices (x, y, z each); false when the buffer refused them, which
    // leaves the part an empty buffer.
    static bool ReplaceBuffer(LVertexBuffer*& apBuffer, const float* apVertices, int aCount);
    void ClearShapeDirty() { fShapeDirty = false; }
    LVertexBuffer*& StrokeBuffer() { return fpStrokeBuffer; }
    LVertexBuffer*& FillBuffer() { return fpFillBuffer; }

private:
    // A new 1 x 1 texture of the colour in place of *apTexture (null when it
    // could not be made).
    static void MakeColourTexture(const LColor& aColour, LITexture*& apTexture);

    bool fAntialiased;
    bool fShapeDirty;
    bool fStroked;
    LColor fStrokeColour;
    LITexture* fpStrokeTexture;
    LVertexBuffer* fpStrokeBuffer;
    bool fFilled;
    LColor fFillColour;
    LITexture* fpFillTexture;
    LVertexBuffer* fpFillBuffer;
};
