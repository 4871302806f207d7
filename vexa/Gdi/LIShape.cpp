/*
 * Holds what the concrete shapes share: the colour textures, the vertex buffers and the draw
 * sequence. A colour setter replaces its texture at once, whereas geometry waits until DrawShape
 * finds the shape dirty and calls the subclass's UpdateShape. The subclass fills its buffers
 * through ReplaceBuffer, and the renderer then reads buffers and textures from the shape itself.
 */
#include "Gdi/LIShape.h"

#include "Gdi/LRenderer.h"
#include "LImage.h"
#include "Render/LITexture.h"
#include "Render/LVertexBuffer.h"
#include "memory/LMemoryManager.h"
#include "object/LIObjectCreator.h"
#include "object/LRegistry.h"

LIShape::LIShape()
    : fAntialiased(false), fShapeDirty(true), fStroked(true), fStrokeColour(1.0f, 1.0f, 1.0f, 1.0f),
      fpStrokeTexture(nullptr), fpStrokeBuffer(nullptr), fFilled(false), fFillColour(1.0f, 1.0f, 1.0f, 1.0f),
      fpFillTexture(nullptr), fpFillBuffer(nullptr)
{
    // The pointers must already be null here, because MakeColourTexture deletes whatever it is
    // handed.
    MakeColourTexture(fStrokeColour, fpStrokeTexture);
    MakeColourTexture(fFillColour, fpFillTexture);
}

LIShape::~LIShape()
{
    delete fpStrokeBuffer;
    fpStrokeBuffer = nullptr;
    delete fpFillBuffer;
    fpFillBuffer = nullptr;
    delete fpStrokeTexture;
    fpStrokeTexture = nullptr;
    delete fpFillTexture;
    fpFillTexture = nullptr;
}

int LIShape::GetTriangleCount()
{
    return fpFillBuffer != nullptr ? fpFillBuffer->GetCount() / 3 : 0;
}

int LIShape::GetLineCount()
{
    // A strip of 5 vertices has 4 lines. The check for zero keeps an empty buffer from giving -1.
    if (fpStrokeBuffer == nullptr || fpStrokeBuffer->GetCount() == 0)
        return 0;
    return fpStrokeBuffer->GetCount() - 1;
}

bool LIShape::SetAntialiased(bool aAntialiased)
{
    fAntialiased = aAntialiased;
    return true;
}

bool LIShape::SetFillColor(const LColor& aColour)
{
    fFillColour = aColour;
    MakeColourTexture(fFillColour, fpFillTexture);
    return true;
}

bool LIShape::SetFilled(bool aFilled)
{
    fFilled = aFilled;
    return true;
}

void LIShape::InvalidateShape()
{
    fShapeDirty = true;
}

bool LIShape::SetStrokeColor(const LColor& aColour)
{
    fStrokeColour = aColour;
    MakeColourTexture(fStrokeColour, fpStrokeTexture);
    return true;
}

bool LIShape::SetStroked(bool aStroked)
{
    fStroked = aStroked;
    return true;
}

bool LIShape::DrawShape(LRenderer* apRenderer)
{
    if (fShapeDirty)
        UpdateShape();
    UpdateAll();
    if (!IsActive() || !IsVisible())
        return true;
    return apRenderer != nullptr && apRenderer->RenderShape(this);
}

bool LIShape::ReplaceBuffer(LVertexBuffer*& apBuffer, const float* apVertices, int aCount)
{
    LVertexBuffer* buffer = LNEW LVertexBuffer();
    if (buffer == nullptr)
        return false;
    // The new buffer takes over even when Create fails, so outdated geometry is not drawn on.
    const bool ok = buffer->Create(1, apVertices, aCount);
    delete apBuffer;
    apBuffer = buffer;
    return ok;
}

// The old texture goes first, so each early return leaves the part with null. The texture comes
// from the creator registered as "texture", which must be in place before a shape is constructed;
// otherwise the part has no texture until its colour is set again. A component of 0.5 becomes 127,
// from 127.5.
void LIShape::MakeColourTexture(const LColor& aColour, LITexture*& apTexture)
{
    delete apTexture;
    apTexture = nullptr;

    // One pixel of image format 1: blue, green, red, alpha, each cut to a
    // whole byte.
    const unsigned char texel[4] = {
        static_cast<unsigned char>(aColour.b * 255.0f), static_cast<unsigned char>(aColour.g * 255.0f),
        static_cast<unsigned char>(aColour.r * 255.0f), static_cast<unsigned char>(aColour.a * 255.0f)};
    LImage image;
    if (!image.Create(1, 1, 4, 1, texel, 4))
        return;
    LRegistry* registry = LRegistry::Get();
    LIObjectCreator* creator = registry != nullptr ? registry->GetCreator(LString(u"texture")) : nullptr;
    if (creator == nullptr)
        return;
    LIObject* made = creator->Create();
    // The result may be of another type or null; deleting the object as made covers both cases.
    LITexture* texture = dynamic_cast<LITexture*>(made);
    if (texture == nullptr || !texture->Initialize(nullptr) || !texture->CreateTexture(&image)) {
        delete made;
        return;
    }
    apTexture = texture;
}
