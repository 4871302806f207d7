/*
 * Draws sprites, shapes and boundary outlines through the rasterizer, placing coordinates that
 * start at the top left in an orthographic view centred on zero. Get makes the shared instance and
 * sets up the view; BeginRender then sets the states the draws rely on. A draw appends an offset
 * to its world matrix and sends texture and vertices straight on. ResetProjection and SetClipRect
 * build projection, offset and viewport as a matching set, for the whole screen or a part of it.
 * When nothing of the clip rectangle is visible, fClipEmpty makes the draws succeed without
 * drawing.
 */
#include "Gdi/LRenderer.h"

#include "Gdi/LIShape.h"
#include "Gdi/LSprite.h"
#include "LIBoundary.h"
#include "LImage.h"
#include "LPolygon.h"
#include "Render/LIRasterizer.h"
#include "Render/LITexture.h"
#include "Render/LVertexBuffer.h"
#include "memory/LMemoryManager.h"
#include "object/LIObjectCreator.h"
#include "object/LRegistry.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LLog.h"

#include <cmath>

namespace {

// Depth is not used: every object lies at z = 0 between these planes.
constexpr float kNear = -200.0f;
constexpr float kFar = 200.0f;

// Appends a translation by the offset: row r gains m[r][3] times it.
void Translate(LMatrix& aMatrix, const LVector2& aOffset)
{
    // In an affine matrix only row 3 has a 1 in column 3, so only the position moves: (10, -20)
    // with offset (-400.5, 300.5) gives (-390.5, 280.5).
    for (int r = 0; r < 4; ++r) {
        aMatrix.m[r][0] += aMatrix.m[r][3] * aOffset.x;
        aMatrix.m[r][1] += aMatrix.m[r][3] * aOffset.y;
    }
}

} // namespace

LRenderer* LRenderer::sInstance = nullptr;

// The instance is kept even when there is no rasterizer yet: that call returns null, and the next
// one asks for the rasterizer again instead of making a second renderer.
LRenderer* LRenderer::Get()
{
    if (sInstance == nullptr) {
        LRenderer* renderer = LNEW LRenderer();
        if (renderer == nullptr) {
            LERROR(u"LRenderer creation failure.");
            return nullptr;
        }
        sInstance = renderer;
        if (LCleaner* cleaner = LCleaner::Get())
            cleaner->AddInstance(renderer);
    }
    if (sInstance->fpRasterizer == nullptr) {
        sInstance->fpRasterizer = LIRasterizer::Get();
        if (sInstance->fpRasterizer == nullptr) {
            LERROR(u"LRenderer get rasterizer failure.");
            return nullptr;
        }
        sInstance->ResetProjection();
    }
    return sInstance;
}

LRenderer::LRenderer()
    : fScreenRect(0.0f, 0.0f, 800.0f, 600.0f), fScreenOffset(0.0f, 0.0f), fpRasterizer(nullptr),
      fpClipRect(nullptr), fClipOffset(0.0f, 0.0f), fClipEmpty(false), fpOutlineImage(nullptr),
      fpTextureCreator(nullptr)
{
    MatrixIdentity(&fScreenProjection);
    MatrixIdentity(&fClipProjection);
    MatrixIdentity(&fDrawMatrix);
}

LRenderer::~LRenderer()
{
    Log(u"~LRenderer()");
    // The rasterizer is only let go, not deleted. Clearing sInstance below lets a later Get build
    // a new renderer instead of returning a dead one.
    fpRasterizer = nullptr;
    delete fpOutlineImage;
    fpOutlineImage = nullptr;
    if (sInstance == this)
        sInstance = nullptr;
}

LString LRenderer::ToString() const
{
    return FormatDump("LRenderer", this);
}

bool LRenderer::BeginRender()
{
    if (fpRasterizer == nullptr)
        return false;
    LMatrix identity;
    MatrixIdentity(&identity);
    // Each call stands left of "&& ok", so a failed state does not keep the later ones from being
    // set, yet still makes the result false.
    bool ok = fpRasterizer->SetFillMode(LFILL_SOLID);
    ok = fpRasterizer->SetAlphaBlendEnable(true) && ok;
    ok = fpRasterizer->SetBlendFunc(LBLEND_SRCALPHA, LBLEND_INVSRCALPHA) && ok;
    ok = fpRasterizer->SetLightingEnable(false) && ok;
    ok = fpRasterizer->SetTransform(LTS_VIEW, identity) && ok;
    ok = fpRasterizer->SetTransform(LTS_PROJECTION, fpClipRect != nullptr ? fClipProjection : fScreenProjection) &&
         ok;
    ok = fpRasterizer->SetTextureAddress(LTC_U, LTADDRESS_WRAP) && ok;
    ok = fpRasterizer->SetTextureAddress(LTC_V, LTADDRESS_WRAP) && ok;
    ok = fpRasterizer->SetTextureFilter(LTF_MINFILTER, LTEXF_LINEAR) && ok;
    ok = fpRasterizer->SetTextureFilter(LTF_MAGFILTER, LTEXF_LINEAR) && ok;
    // Without a depth test the order of the draw calls is the stacking order.
    ok = fpRasterizer->SetZBufferEnable(false) && ok;
    if (!ok)
        LASSERT_FAILURE(u"");
    return ok;
}

bool LRenderer::EndRender()
{
    return true;
}

bool LRenderer::RenderSprite(LSprite* apSprite)
{
    if (fpRasterizer == nullptr || apSprite == nullptr)
        return false;
    LVertexBuffer* quad = apSprite->GetVertexBuffer();
    if (quad == nullptr)
        return false;
    if (apSprite->GetId().Equals(fBreakSpriteId, true))
        LASSERT_FAILURE(LString(u"Break for sprite ID:") + fBreakSpriteId);
    // Counted as success. Every draw must test this before it uses the rasterizer, because
    // SetClipRect leaves the previous projection and viewport in place for an empty rectangle.
    if (fClipEmpty)
        return true;

    fDrawMatrix = apSprite->GetGlobalMatrix();
    if (apSprite->IsUnitScale()) {
        // Rotation and position stay; every scaling goes.
        for (int r = 0; r < 3; ++r) {
            // Dividing a row by its length keeps its direction: (3, 4, 0) has length 5 and becomes
            // (0.6, 0.8, 0). A mirrored axis stays mirrored, and a row of zeros is left alone.
            float length = std::sqrt(fDrawMatrix.m[r][0] * fDrawMatrix.m[r][0] +
                                     fDrawMatrix.m[r][1] * fDrawMatrix.m[r][1] +
                                     fDrawMatrix.m[r][2] * fDrawMatrix.m[r][2]);
            if (length > 0.0f) {
                fDrawMatrix.m[r][0] /= length;
                fDrawMatrix.m[r][1] /= length;
                fDrawMatrix.m[r][2] /= length;
            }
        }
    }
    // Snapping comes before the offset, whose default half pixel would otherwise be cut off. It
    // goes towards zero: 10.7 becomes 10 and -10.7 becomes -10.
    if (apSprite->IsPixelSnap()) {
        fDrawMatrix.m41 = std::trunc(fDrawMatrix.m41);
        fDrawMatrix.m42 = std::trunc(fDrawMatrix.m42);
        fDrawMatrix.m43 = std::trunc(fDrawMatrix.m43);
    }
    Translate(fDrawMatrix, CurrentOffset());

    bool ok = fpRasterizer->SetTransform(LTS_WORLD, fDrawMatrix);
    // Without its own texture bound the quad would show whatever was bound
    // before: it is not drawn.
    if (!fpRasterizer->SetTextureByHandle(apSprite->GetTextureHandle()))
        return false;
    ok = fpRasterizer->SetBlend(apSprite->GetBlend()) && ok;
    ok = fpRasterizer->SetVertexBuffer(quad) && ok;
    ok = fpRasterizer->DrawPrimitive(LPT_TRIANGLESTRIP, 0, 2) && ok;
    return ok;
}

bool LRenderer::RenderShape(LIShape* apShape)
{
    if (fpRasterizer == nullptr || apShape == nullptr)
        return false;
    // Required even for a shape that is only filled, while a missing fill buffer merely skips the
    // fill.
    LVertexBuffer* stroke = apShape->GetStrokeVertexBuffer();
    if (stroke == nullptr)
        return false;
    if (fClipEmpty)
        return true;

    fDrawMatrix = apShape->GetGlobalMatrix();
    Translate(fDrawMatrix, CurrentOffset());
    bool ok = fpRasterizer->SetTransform(LTS_WORLD, fDrawMatrix);
    ok = fpRasterizer->SetBlend(apShape->GetBlend()) && ok;

    LVertexBuffer* fill = apShape->GetFillVertexBuffer();
    // The fill goes first so that the stroke lies on top. A part without a texture makes the
    // result false but does not stop the other part.
    if (apShape->IsFilled() && fill != nullptr) {
        // Without its own texture the part would show whatever was bound
        // before: it is not drawn.
        LITexture* texture = apShape->GetFillTexture();
        if (texture == nullptr) {
            ok = false;
        } else {
            ok = fpRasterizer->SetTexture(texture) && ok;
            ok = fpRasterizer->SetVertexBuffer(fill) && ok;
            const int triangles = apShape->GetTriangleCount();
            if (triangles > 0)
                ok = fpRasterizer->DrawPrimitive(LPT_TRIANGLELIST, 0, triangles) && ok;
        }
    }
    if (apShape->IsStroked()) {
        LITexture* texture = apShape->GetStrokeTexture();
        if (texture == nullptr) {
            ok = false;
        } else {
            ok = fpRasterizer->SetTexture(texture) && ok;
            ok = fpRasterizer->SetVertexBuffer(stroke) && ok;
            const int lines = apShape->GetLineCount();
            if (lines > 0)
                ok = fpRasterizer->DrawPrimitive(LPT_LINESTRIP, 0, lines) && ok;
        }
    }
    return ok;
}

bool LRenderer::SetOffset(float aX, float aY)
{
    // Holds until the next ResetProjection, which SetClipRect also runs when given null.
    fScreenOffset.Set(aX, aY);
    return true;
}

bool LRenderer::SetProjection(const LMatrix& aProjection)
{
    // Only stored: BeginRender sends it, provided no clip rectangle is set. ResetProjection
    // replaces it.
    fScreenProjection = aProjection;
    return true;
}

bool LRenderer::ResetProjection()
{
    if (fpRasterizer == nullptr)
        return false;
    MatrixIdentity(&fScreenProjection);
    MatrixOrtho(&fScreenProjection, fScreenRect.width, fScreenRect.height, kNear, kFar);
    bool ok = fpRasterizer->SetTransform(LTS_PROJECTION, fScreenProjection);
    // Moves the origin from the centre of the view to its top left, half a pixel further out: 800
    // by 600 gives (-400.5, 300.5).
    fScreenOffset.Set(-(fScreenRect.width / 2.0f + 0.5f), fScreenRect.height / 2.0f + 0.5f);
    ok = fpRasterizer->SetViewport(0, 0, static_cast<unsigned int>(static_cast<int>(fScreenRect.width)),
                                   static_cast<unsigned int>(static_cast<int>(fScreenRect.height)), 0.0f, 1.0f) &&
         ok;
    return ok;
}

bool LRenderer::SetClipRect(const LRectangle* apRect)
{
    // The view is worked out from the numbers the rectangle has now; one that moves later must be
    // passed again.
    fpClipRect = apRect;
    fClipEmpty = false;
    if (apRect == nullptr)
        return ResetProjection();
    if (fpRasterizer == nullptr)
        return false;

    // Only the part on the screen is drawn through: the projection, offset
    // and viewport are built for it.
    // A side inside the screen keeps its exact value: a width recomputed
    // from the edges could lose a unit to rounding when it is truncated.
    // A rectangle with a side that is no number (placed by layout numbers
    // past the float range, +inf and -inf added) shows nothing; any other is
    // cut to the screen here, so that a corner converted to whole pixels
    // below lies on it.
    if (std::isnan(apRect->x) || std::isnan(apRect->y) || std::isnan(apRect->width) || std::isnan(apRect->height)) {
        fClipEmpty = true;
        return true;
    }
    float left = apRect->x, width = apRect->width;
    // The hidden part comes off the width too: on a screen starting at 0, x -20 with width 100
    // becomes x 0 with width 80. A rectangle wholly to the left ends with a width of zero or less
    // and is empty.
    if (left < fScreenRect.x) {
        width -= fScreenRect.x - left;
        left = fScreenRect.x;
    }
    if (left + width > fScreenRect.x + fScreenRect.width)
        width = fScreenRect.x + fScreenRect.width - left;
    float top = apRect->y, height = apRect->height;
    if (top < fScreenRect.y) {
        height -= fScreenRect.y - top;
        top = fScreenRect.y;
    }
    if (top + height > fScreenRect.y + fScreenRect.height)
        height = fScreenRect.y + fScreenRect.height - top;
    // The comparison is also false for NaN, which can still arise above: x -inf with width +inf
    // gives inf - inf, and converting that to int is undefined. A width of 0.5 truncates to 0 and
    // is empty as well.
    const int viewWidth = width > 0.0f ? static_cast<int>(width) : 0;
    const int viewHeight = height > 0.0f ? static_cast<int>(height) : 0;
    if (viewWidth <= 0 || viewHeight <= 0) {
        fClipEmpty = true;
        return true;
    }

    MatrixOrtho(&fClipProjection, width, height, kNear, kFar);
    bool ok = fpRasterizer->SetTransform(LTS_PROJECTION, fClipProjection);
    // Like the screen offset, but less the position of the visible part: 200 by 100 at (100, 50)
    // gives (-200.5, 100.5), so its corner, with y negated (100, -50), lands at (-100.5, 50.5).
    fClipOffset.Set(-(width / 2.0f + 0.5f) - left, height / 2.0f + 0.5f + top);
    if (!fpRasterizer->SetViewport(static_cast<unsigned int>(static_cast<int>(left)),
                                   static_cast<unsigned int>(static_cast<int>(top)),
                                   static_cast<unsigned int>(viewWidth), static_cast<unsigned int>(viewHeight), 0.0f,
                                   1.0f)) {
        LASSERT_FAILURE(u"");
        ok = false;
    }
    return ok;
}

bool LRenderer::RenderBoundary(const LIBoundary* apBoundary, const LColor& aColour)
{
    if (apBoundary == nullptr) {
        LERROR(u"RenderBoundary failure. NULL arg.");
        return false;
    }
    // IsPolygon alone decides the unchecked cast: a boundary answering false must be an
    // LRectangle, one answering true an LPolygon.
    if (!apBoundary->IsPolygon())
        return RenderRectangle(static_cast<const LRectangle*>(apBoundary), aColour);
    return RenderPolygon(static_cast<const LPolygon*>(apBoundary), aColour);
}

bool LRenderer::RenderRectangle(const LRectangle* apRectangle, const LColor& aColour)
{
    if (apRectangle == nullptr) {
        LERROR(u"RenderRectangle failure. NULL arg.");
        return false;
    }
    // A temporary is enough, since RenderPolygon copies the points and draws before it returns.
    const LPolygon outline(*apRectangle);
    return RenderPolygon(&outline, aColour);
}

bool LRenderer::RenderPolygon(const LPolygon* apPolygon, const LColor& aColour)
{
    if (apPolygon == nullptr) {
        LERROR(u"RenderPolygon failure. NULL arg.");
        return false;
    }
    if (fpRasterizer == nullptr)
        return false;
    if (fClipEmpty)
        return true;
    const int points = apPolygon->GetNumPoints();
    if (points < 2)
        return false;

    if (fpTextureCreator == nullptr) {
        LRegistry* registry = LRegistry::Get();
        fpTextureCreator = registry != nullptr ? registry->GetCreator(LString(u"texture")) : nullptr;
        if (fpTextureCreator == nullptr)
            return false;
    }
    // One single-texel image serves all outlines and is recoloured for each. After a failed
    // creation the pointer is null again, so the next call retries.
    if (fpOutlineImage == nullptr) {
        const unsigned char texel[4] = {0, 0, 0, 0};
        fpOutlineImage = LNEW LImage();
        if (fpOutlineImage == nullptr || !fpOutlineImage->Create(1, 1, 4, 1, texel, 4)) {
            delete fpOutlineImage;
            fpOutlineImage = nullptr;
            return false;
        }
    }
    unsigned char* texel = fpOutlineImage->GetPixels();
    // The bytes go blue, green, red, alpha. Products are truncated, 0.5 giving 127, and components
    // must lie within 0 and 1, as a float beyond the byte range has no defined conversion.
    texel[0] = static_cast<unsigned char>(aColour.b * 255.0f);
    texel[1] = static_cast<unsigned char>(aColour.g * 255.0f);
    texel[2] = static_cast<unsigned char>(aColour.r * 255.0f);
    texel[3] = static_cast<unsigned char>(aColour.a * 255.0f);

    LIObject* made = fpTextureCreator->Create();
    LITexture* texture = dynamic_cast<LITexture*>(made);
    if (texture == nullptr || !texture->Initialize(nullptr) || !texture->CreateTexture(fpOutlineImage)) {
        // Deleting made rather than texture also frees an object of another type, for which the
        // cast gave null.
        delete made;
        return false;
    }

    const bool closed = apPolygon->IsClosed();
    // A closed outline ends on its first point again, fetched by i % points: 4 points make 5
    // vertices and 4 lines, or 3 lines when open.
    const int count = closed ? points + 1 : points;
    float* vertices = LNEW float[static_cast<size_t>(count) * 3];
    LVertexBuffer* buffer = LNEW LVertexBuffer();
    bool ok = vertices != nullptr && buffer != nullptr;
    if (ok) {
        const LVector2* source = apPolygon->GetPointArray();
        for (int i = 0; i < count; ++i) {
            const LVector2& point = source[i % points];
            vertices[i * 3] = point.x;
            // Points count y downwards, the view upwards.
            vertices[i * 3 + 1] = -point.y;
            vertices[i * 3 + 2] = 0.0f;
        }
        ok = buffer->Create(1, vertices, count);
    }
    if (ok) {
        // The points carry their final position, so the world matrix is the offset alone. The
        // blend is set to 1 because the last sprite or shape may have left another value.
        LMatrix world;
        MatrixIdentity(&world);
        Translate(world, CurrentOffset());
        ok = fpRasterizer->SetTransform(LTS_WORLD, world);
        ok = fpRasterizer->SetBlend(1.0f) && ok;
        ok = fpRasterizer->SetVertexBuffer(buffer) && ok;
        ok = fpRasterizer->SetTexture(texture) && ok;
        ok = fpRasterizer->DrawPrimitive(LPT_LINESTRIP, 0, count - 1) && ok;
    }
    // A deleted texture tells the rasterizer itself, so a later texture made
    // at the same address is bound anew.
    delete texture;
    delete[] vertices;
    delete buffer;
    return ok;
}

void LRenderer::SetScreenRect(float aX, float aY, float aWidth, float aHeight)
{
    // Only stored: the view in force keeps its old size until ResetProjection or SetClipRect reads
    // the new rectangle.
    fScreenRect.Set(aX, aY, aWidth, aHeight);
}
