// LIRasterizer: the engine's one door to the graphics hardware for drawing.
// Callers speak in the engine's numbers below and its own records; the back
// end translates them for the device. Callers follow the device's model:
// set states, texture, transforms and a vertex buffer (and an index buffer
// for indexed drawing), then draw; states persist until set again, and
// drawing happens between the main loop's begin and end of scene.
//
// Every operation answers true on success. A number outside its list is
// refused (an ASSERT FAILURE line, false, no device call).
#pragma once

#include "container/LColor.h"
#include "object/LIObject.h"

class LIndexBuffer;
class LITexture;
class LLightDesc;
class LMaterial;
class LMatrix;
class LVertexBuffer;

// The viewport: pixels and the depth range.
struct LViewport
{
    unsigned int x;
    unsigned int y;
    unsigned int width;
    unsigned int height;
    float minZ;
    float maxZ;
};

// Primitive types.
enum { LPT_POINTLIST, LPT_LINELIST, LPT_LINESTRIP, LPT_TRIANGLELIST, LPT_TRIANGLESTRIP, LPT_TRIANGLEFAN };
// Compare functions.
enum { LCMP_NEVER, LCMP_LESS, LCMP_EQUAL, LCMP_LESSEQUAL, LCMP_GREATER, LCMP_NOTEQUAL, LCMP_GREATEREQUAL, LCMP_ALWAYS };
// Stencil operations (INCRSAT and DECRSAT clamp, INCR and DECR wrap).
enum { LSTENCIL_KEEP, LSTENCIL_ZERO, LSTENCIL_REPLACE, LSTENCIL_INCRSAT, LSTENCIL_DECRSAT, LSTENCIL_INVERT,
    LSTENCIL_INCR, LSTENCIL_DECR };
// Blend factors. Not in the device's order: 5 is the destination colour,
// 6 the inverse source alpha. The usual 2-D setting is 4 with 6.
enum { LBLEND_ZERO, LBLEND_ONE, LBLEND_SRCCOLOR, LBLEND_INVSRCCOLOR, LBLEND_SRCALPHA, LBLEND_DESTCOLOR,
    LBLEND_INVSRCALPHA, LBLEND_DESTALPHA, LBLEND_INVDESTALPHA, LBLEND_INVDESTCOLOR, LBLEND_SRCALPHASAT,
    LBLEND_BOTHSRCALPHA, LBLEND_BOTHINVSRCALPHA, LBLEND_BLENDFACTOR, LBLEND_INVBLENDFACTOR };
// Cull modes: the faces removed, by their winding on screen.
enum { LCULL_NONE, LCULL_CW, LCULL_CCW };
enum { LFILL_POINT, LFILL_WIREFRAME, LFILL_SOLID };
enum { LSHADE_FLAT, LSHADE_GOURAUD };
// Transform kinds.
enum { LTS_WORLD, LTS_VIEW, LTS_PROJECTION };
// Texture filter kinds and filters.
enum { LTF_MAGFILTER, LTF_MINFILTER, LTF_MIPFILTER };
enum { LTEXF_NONE, LTEXF_POINT, LTEXF_LINEAR };
// Texture coordinates and address modes.
enum { LTC_U, LTC_V, LTC_W };
enum { LTADDRESS_CLAMP, LTADDRESS_BORDER, LTADDRESS_WRAP };

class LIRasterizer : public LIObject
{
public:
    // The service, made on first use by the creator "rasterizer" and handed
    // to the cleaner. Null (after "Get failure. Could not create
    // rasterizer.") when it cannot be made, retried on the next call; null
    // for the rest of the run once it was destroyed.
    static LIRasterizer* Get();
    // Test support only: after a test shut the engine down, lets the next
    // test of the same process make the singleton again.
    static void ClearDestroyedFlag() { sDestroyed = false; }

    LIRasterizer();
    // Writes the trace line "~LIRasterizer" and forgets the current texture.
    ~LIRasterizer() override;
    LIRasterizer(const LIRasterizer&) = delete;
    LIRasterizer& operator=(const LIRasterizer&) = delete;

    bool Initialize(void* apArgument) override = 0;

    // Called by every texture as it is destroyed: the service no longer
    // counts it as bound, so a texture later made at the same address is
    // bound by SetTexture instead of being taken for the old one.
    static void ForgetTexture(const LITexture* apTexture);

    // Colour (the clear colour, opaque), depth 1.0 and stencil 0.
    virtual bool Clear() = 0;
    virtual bool ClearStencil() = 0;
    // Unbinds stage 0; the current texture is forgotten.
    virtual bool ClearTexture() = 0;
    // Not implemented: reported, false.
    virtual bool DrawIndexedPrimitive() = 0;
    virtual bool DrawIndexedPrimitive(int aType, int aPrimitiveCount, int aVertexCount, int aStartIndex,
        int aBaseVertex) = 0;
    // Not implemented: reported, false.
    virtual bool DrawPrimitive() = 0;
    virtual bool DrawPrimitive(int aType, int aStartVertex, int aPrimitiveCount) = 0;
    virtual bool GetViewport(LViewport& aViewport) = 0;
    virtual bool GetTransform(int aKind, LMatrix& aMatrix) = 0;
    // Global opacity 0..1 multiplied into stage 0's texture alpha; a value
    // equal to the last one set makes no device call.
    virtual bool SetBlend(float aOpacity) = 0;
    virtual bool SetAlphaBlendEnable(bool aEnable) = 0;
    virtual bool SetBlendFunc(int aSource, int aDestination) = 0;
    // Its alpha is not used: Clear is always opaque.
    virtual bool SetClearColor(LColor aColour) = 0;
    // Not implemented: reported, true.
    virtual bool SetClipRect(const void* apRect) = 0;
    // Not implemented: reported, false.
    virtual bool SetColor(LColor aColour) = 0;
    // All four channels or none.
    virtual bool SetColorWriteEnable(bool aEnable) = 0;
    virtual bool SetCullMode(int aMode) = 0;
    virtual bool SetDepthTestEnable(bool aEnable) = 0;
    virtual bool SetDepthWriteEnable(bool aEnable) = 0;
    virtual bool SetFillMode(int aMode) = 0;
    // The first argument is ignored; y grows upwards (height = top - bottom).
    virtual bool SetViewportEdges(int aIgnored, float aLeft, float aRight, float aTop, float aBottom, float aMinZ,
        float aMaxZ) = 0;
    // Copies the indices into the device and makes them current.
    virtual bool SetIndexBuffer(LIndexBuffer* apBuffer) = 0;
    virtual bool SetLight(unsigned int aIndex, const LLightDesc& aLight) = 0;
    virtual bool SetLightEnable(unsigned int aIndex, bool aEnable) = 0;
    virtual bool SetLightingEnable(bool aEnable) = 0;
    // Not implemented: reported, false.
    virtual bool SetLineWidth(float aWidth) = 0;
    // Colours and power; then, for a texture handle other than 0, binds that
    // texture (the answer is then the binding's). Handle 0 keeps the bound
    // texture.
    virtual bool SetMaterial(const LMaterial& aMaterial) = 0;
    virtual bool SetShadeMode(int aMode) = 0;
    virtual bool SetStencilEnable(bool aEnable) = 0;
    // Front (clockwise) faces; the flag is ignored.
    virtual bool SetStencilFunc(int aFunction, bool aIgnored, unsigned int aReference, unsigned int aMask) = 0;
    // Two-sided mode on or off, and the test of counter-clockwise faces.
    virtual bool SetStencilFuncCCW(int aFunction, bool aTwoSided, unsigned int aReference, unsigned int aMask) = 0;
    virtual bool SetStencilOpFail(int aOperation) = 0;
    virtual bool SetStencilOpFailCCW(int aOperation) = 0;
    virtual bool SetStencilOpPass(int aOperation) = 0;
    virtual bool SetStencilOpPassCCW(int aOperation) = 0;
    virtual bool SetStencilOpZFail(int aOperation) = 0;
    virtual bool SetStencilOpZFailCCW(int aOperation) = 0;
    // Binds to stage 0; the texture already bound makes no device call. A
    // null texture binds nothing and answers false.
    virtual bool SetTexture(LITexture* apTexture) = 0;
    // Binds the texture the texture manager keeps under the handle; a handle
    // without a texture binds nothing and answers false.
    virtual bool SetTextureByHandle(unsigned int aHandle) = 0;
    virtual bool SetTextureFilter(int aKind, int aFilter) = 0;
    // Not implemented: reported, false.
    virtual bool SetTextureUnit(int aUnit) = 0;
    virtual bool SetTextureAddress(int aCoordinate, int aMode) = 0;
    virtual bool SetTransform(int aKind, const LMatrix& aMatrix) = 0;
    // Copies the vertices into the device buffer of their format (replacing
    // what an earlier upload of that format put there) and makes them
    // current: set a buffer right before the draws that use it.
    virtual bool SetVertexBuffer(LVertexBuffer* apBuffer) = 0;
    virtual bool SetViewport(unsigned int aX, unsigned int aY, unsigned int aWidth, unsigned int aHeight, float aMinZ,
        float aMaxZ) = 0;
    // Depth test and writes together, compare less-or-equal.
    virtual bool SetZBufferEnable(bool aEnable) = 0;
    virtual bool SetZWriteEnable(bool aEnable) = 0;

protected:
    LITexture* fpCurrentTexture;

private:
    static LIRasterizer* sInstance;
    static bool sDestroyed;
};
