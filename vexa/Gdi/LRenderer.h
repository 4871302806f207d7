// LRenderer: turns display objects into rasterizer calls. Sets the
// rasterizer up for 2-D drawing, keeps the orthographic projection of the
// screen with its half-unit offset (screen (0, 0) lands so that texel centres
// fall on pixel centres), switches projection and viewport for clip
// rectangles, and draws sprites, shapes and, for debugging, outlines.
//
// Clip rectangles: the renderer keeps no stack. Whoever sets one remembers
// the previous one (GetClipRect) and sets it back when done. A clip is cut
// to the screen before it is used; one that leaves nothing of the screen
// makes every drawing call draw nothing (and answer true) until the next
// SetClipRect.
//
// Without a rasterizer every drawing call answers false; Get tries again to
// obtain one while the renderer has none.
#pragma once

#include "LMatrix.h"
#include "LRectangle.h"
#include "LVector2.h"
#include "container/LColor.h"
#include "container/LString.h"
#include "object/LBase.h"

class LIBoundary;
class LImage;
class LIShape;
class LIObjectCreator;
class LIRasterizer;
class LPolygon;
class LSprite;

class LRenderer : public LBase
{
public:
    // The renderer, made on first use and handed to the cleaner. Null after
    // "LRenderer creation failure." or, while no rasterizer can be had,
    // "LRenderer get rasterizer failure.".
    static LRenderer* Get();

    ~LRenderer() override;
    LRenderer(const LRenderer&) = delete;
    LRenderer& operator=(const LRenderer&) = delete;

    // "[LRenderer <address>]"
    LString ToString() const override;

    // Rasterizer state for 2-D drawing: solid fill, alpha blending, no
    // lighting, identity view, the current projection, wrapped texture
    // coordinates, linear filtering, no depth test.
    virtual bool BeginRender();
    virtual bool EndRender();
    // Draws the sprite's quad with its global matrix and blend; false for a
    // sprite without a quad.
    virtual bool RenderSprite(LSprite* apSprite);
    // Draws the fill (triangle list) when the shape is filled and has fill
    // vertices, then the outline (line strip) when it is stroked, each with
    // its colour texture, under the shape's global matrix and blend. False
    // without a stroke vertex buffer (nothing drawn), and when a part that
    // should be drawn has no colour texture (that part is not drawn).
    bool RenderShape(LIShape* apShape);
    virtual bool SetOffset(float aX, float aY);
    // Used from the next BeginRender without a clip until ResetProjection.
    virtual bool SetProjection(const LMatrix& aProjection);

    // Full-screen projection, offset and viewport.
    bool ResetProjection();
    // The rectangle (screen sense) is not copied: it must live until the
    // next SetClipRect. Null goes back to the full screen.
    bool SetClipRect(const LRectangle* apRect);
    const LRectangle* GetClipRect() const { return fpClipRect; }

    // Outlines in screen positions, for debugging.
    bool RenderBoundary(const LIBoundary* apBoundary, const LColor& aColour);
    bool RenderPolygon(const LPolygon* apPolygon, const LColor& aColour);
    bool RenderRectangle(const LRectangle* apRectangle, const LColor& aColour);

    void GetOffset(LVector2& aOut) const { aOut = fScreenOffset; }
    void GetScreenRect(LRectangle& aOut) const { aOut = fScreenRect; }
    // Takes effect at the next ResetProjection.
    void SetScreenRect(float aX, float aY, float aWidth, float aHeight);
    // A sprite of this id (ignoring case) raises an assertion line when drawn.
    void SetBreakSpriteId(const LString& aId) { fBreakSpriteId = aId; }

private:
    LRenderer();
    // The offset in use: the clip's while a clip is set.
    const LVector2& CurrentOffset() const { return fpClipRect != nullptr ? fClipOffset : fScreenOffset; }

    LRectangle fScreenRect;
    LVector2 fScreenOffset;
    LIRasterizer* fpRasterizer;
    LMatrix fScreenProjection;
    LString fBreakSpriteId;
    const LRectangle* fpClipRect;
    LMatrix fClipProjection;
    LVector2 fClipOffset;
    // The clip leaves nothing of the screen: drawing draws nothing.
    bool fClipEmpty;
    // The drawing matrix of the sprite being drawn, kept so drawing
    // allocates nothing.
    LMatrix fDrawMatrix;
    // The outline drawing's colour texel and texture creator, made on first
    // use.
    LImage* fpOutlineImage;
    LIObjectCreator* fpTextureCreator;

    static LRenderer* sInstance;
};
