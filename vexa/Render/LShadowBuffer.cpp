/*
 * Blends a black quad over the pixels that a stencil count marks as shadowed. Begin clears the
 * count and turns off colour and depth writes; the volumes are then drawn with stencil operations
 * set elsewhere, and Render covers the view wherever the count is not zero. Both act on the shared
 * rasterizer, so their order matters.
 */
#include "Render/LShadowBuffer.h"

#include "LImage.h"
#include "Render/LIRasterizer.h"
#include "Render/LITexture.h"
#include "Render/LVertexBuffer.h"
#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"
#include "stdlib/VEXAObjectManager.h"

LShadowBuffer::LShadowBuffer() : fpRasterizer(LIRasterizer::Get()), fpTexture(nullptr), fpQuad(nullptr)
{
    // Opaque black, one pixel (B, G, R, A).
    const unsigned char pixel[4] = {0, 0, 0, 0xFF};
    LImage* image = LNEW LImage();
    VEXAObjectManager* objects = VEXAObjectManager::Get();
    LIObject* object = objects != nullptr ? objects->CreateObject(LString(u"texture"), nullptr) : nullptr;
    // The creator "texture" makes textures.
    fpTexture = static_cast<LITexture*>(object);
    if (image != nullptr && image->Create(1, 1, 4, 1, pixel, 4) && fpTexture != nullptr)
        fpTexture->CreateTexture(image);
    delete image;

    // As a strip, the corners make two triangles spanning -0.5 to 0.5 each way, which fills the 1
    // by 1 orthographic view set below.
    const float corners[] = {-0.5f, -0.5f, 0.0f, -0.5f, 0.5f, 0.0f, 0.5f, -0.5f, 0.0f, 0.5f, 0.5f, 0.0f};
    fpQuad = LNEW LVertexBuffer();
    if (fpQuad == nullptr || !fpQuad->Create(1, corners, 4))
        LASSERT_FAILURE(u"");

    MatrixIdentity(&fView);
    MatrixIdentity(&fProjection);
    MatrixOrtho(&fProjection, 1.0f, 1.0f, -200.0f, 200.0f);
}

LShadowBuffer::~LShadowBuffer()
{
    delete fpTexture;
    delete fpQuad;
}

bool LShadowBuffer::Begin()
{
    if (fpRasterizer == nullptr)
        return false;
    LIRasterizer& r = *fpRasterizer;
    // Each call stands before "&& ok" so that it runs even after an earlier failure; the other way
    // round, one failure would skip all later states.
    bool ok = r.ClearStencil();
    ok = r.SetStencilEnable(true) && ok;
    ok = r.SetAlphaBlendEnable(false) && ok;
    ok = r.SetDepthTestEnable(true) && ok;
    ok = r.SetDepthWriteEnable(false) && ok;
    ok = r.SetColorWriteEnable(false) && ok;
    return ok;
}

bool LShadowBuffer::Render(float aShade)
{
    if (fpRasterizer == nullptr || fpQuad == nullptr)
        return false;
    LIRasterizer& r = *fpRasterizer;
    bool ok = r.SetColorWriteEnable(true);
    ok = r.SetCullMode(LCULL_NONE) && ok;
    // Passes where 0 < count: every pixel the volumes left counted.
    ok = r.SetStencilFunc(LCMP_LESS, false, 0, 0xFFFFFF) && ok;
    ok = r.SetStencilOpFail(LSTENCIL_KEEP) && ok;
    ok = r.SetStencilOpZFail(LSTENCIL_KEEP) && ok;
    ok = r.SetStencilOpPass(LSTENCIL_KEEP) && ok;
    ok = r.SetAlphaBlendEnable(true) && ok;
    ok = r.SetBlend(aShade) && ok;
    ok = r.SetTexture(fpTexture) && ok;
    ok = r.SetVertexBuffer(fpQuad) && ok;
    ok = r.SetTransform(LTS_VIEW, fView) && ok;
    ok = r.SetTransform(LTS_PROJECTION, fProjection) && ok;
    ok = r.SetDepthTestEnable(false) && ok;
    ok = r.DrawPrimitive(LPT_TRIANGLESTRIP, 0, 2) && ok;
    // From here the states go to fixed values, not to those found on entry. View, projection,
    // texture and vertex buffer stay as set above.
    ok = r.SetStencilEnable(false) && ok;
    ok = r.SetCullMode(LCULL_CCW) && ok;
    ok = r.SetDepthTestEnable(true) && ok;
    ok = r.SetDepthWriteEnable(true) && ok;
    ok = r.SetAlphaBlendEnable(false) && ok;
    return ok;
}
