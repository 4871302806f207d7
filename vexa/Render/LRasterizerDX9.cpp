/*
 * Translates engine calls into Direct3D 9 state changes, uploads and draws. Initialize must
 * succeed first, since the other methods work on the device it stores. A setter that sends an
 * engine number through Map leaves the device untouched when the number is refused.
 * SetVertexBuffer and SetIndexBuffer copy data to the start of shared device buffers and bind
 * them, so a draw must come after its own uploads and before the next ones replace them.
 */
#include "Render/LRasterizerDX9.h"
#include "container/LString.h"

#include "LMatrix.h"
#include "Render/LGraphicsDX9.h"
#include "Render/LITexture.h"
#include "Render/LIndexBuffer.h"
#include "Render/LLightDesc.h"
#include "Render/LMaterial.h"
#include "Render/LTextureManager.h"
#include "stdlib/LLog.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The engine's numbers to the device's, one table per enumeration.
enum Table
{
    // The order must match the rows of kMappings, because Map uses the enumerator as the row's
    // index.
    kPrimitive,
    kCompare,
    kStencilOp,
    kBlend,
    kCull,
    kFill,
    kShade,
    kTransform,
    kFilterKind,
    kFilter,
    kCoordinate,
    kAddress,
    kLightType,
    kTableCount
};

// In these arrays the position is the engine's number and the entry the device's, so reordering
// changes what callers get: 3 here is a triangle list.
const DWORD kPrimitives[] = {D3DPT_POINTLIST, D3DPT_LINELIST, D3DPT_LINESTRIP, D3DPT_TRIANGLELIST,
    D3DPT_TRIANGLESTRIP, D3DPT_TRIANGLEFAN};
const DWORD kCompares[] = {D3DCMP_NEVER, D3DCMP_LESS, D3DCMP_EQUAL, D3DCMP_LESSEQUAL, D3DCMP_GREATER,
    D3DCMP_NOTEQUAL, D3DCMP_GREATEREQUAL, D3DCMP_ALWAYS};
// Increment and decrement come in two kinds: 3 and 4 stop at the ends of the range, 6 and 7 wrap
// round.
const DWORD kStencilOps[] = {D3DSTENCILOP_KEEP, D3DSTENCILOP_ZERO, D3DSTENCILOP_REPLACE, D3DSTENCILOP_INCRSAT,
    D3DSTENCILOP_DECRSAT, D3DSTENCILOP_INVERT, D3DSTENCILOP_INCR, D3DSTENCILOP_DECR};
// The order is not Direct3D's own, so no fixed offset could replace the table: 5 selects
// D3DBLEND_DESTCOLOR, whose device value is 9.
const DWORD kBlends[] = {D3DBLEND_ZERO, D3DBLEND_ONE, D3DBLEND_SRCCOLOR, D3DBLEND_INVSRCCOLOR, D3DBLEND_SRCALPHA,
    D3DBLEND_DESTCOLOR, D3DBLEND_INVSRCALPHA, D3DBLEND_DESTALPHA, D3DBLEND_INVDESTALPHA, D3DBLEND_INVDESTCOLOR,
    D3DBLEND_SRCALPHASAT, D3DBLEND_BOTHSRCALPHA, D3DBLEND_BOTHINVSRCALPHA, D3DBLEND_BLENDFACTOR,
    D3DBLEND_INVBLENDFACTOR};
const DWORD kCulls[] = {D3DCULL_NONE, D3DCULL_CW, D3DCULL_CCW};
const DWORD kFills[] = {D3DFILL_POINT, D3DFILL_WIREFRAME, D3DFILL_SOLID};
const DWORD kShades[] = {D3DSHADE_FLAT, D3DSHADE_GOURAUD};
const DWORD kTransforms[] = {D3DTS_WORLD, D3DTS_VIEW, D3DTS_PROJECTION};
const DWORD kFilterKinds[] = {D3DSAMP_MAGFILTER, D3DSAMP_MINFILTER, D3DSAMP_MIPFILTER};
const DWORD kFilters[] = {D3DTEXF_NONE, D3DTEXF_POINT, D3DTEXF_LINEAR};
const DWORD kCoordinates[] = {D3DSAMP_ADDRESSU, D3DSAMP_ADDRESSV, D3DSAMP_ADDRESSW};
const DWORD kAddresses[] = {D3DTADDRESS_CLAMP, D3DTADDRESS_BORDER, D3DTADDRESS_WRAP};
const DWORD kLightTypes[] = {D3DLIGHT_POINT, D3DLIGHT_SPOT, D3DLIGHT_DIRECTIONAL};

struct Mapping
{
    const DWORD* fValues;
    int fCount;
    const char16_t* fName;
};

// N is deduced from the array, so the range check in Map follows when an entry is added.
template <int N>
constexpr Mapping Make(const DWORD (&aValues)[N], const char16_t* apName)
{
    return Mapping{aValues, N, apName};
}

const Mapping kMappings[kTableCount] = {
    Make(kPrimitives, u"primitive type"),
    Make(kCompares, u"compare function"),
    Make(kStencilOps, u"stencil operation"),
    Make(kBlends, u"blend factor"),
    Make(kCulls, u"cull mode"),
    Make(kFills, u"fill mode"),
    Make(kShades, u"shade mode"),
    Make(kTransforms, u"transform kind"),
    Make(kFilterKinds, u"texture filter kind"),
    Make(kFilters, u"texture filter"),
    Make(kCoordinates, u"texture coordinate"),
    Make(kAddresses, u"texture address mode"),
    Make(kLightTypes, u"light type"),
};

// The device value of an engine number; a number outside the table is
// reported and refused, so no caller ever reads past a table.
bool Map(int aTable, int aValue, DWORD& oValue)
{
    // aTable must be an enumerator below kTableCount; only aValue is checked. With kCull, which
    // has three entries, 2 gives D3DCULL_CCW, while 3 and -1 are refused and oValue keeps its
    // content.
    const Mapping& mapping = kMappings[aTable];
    if (aValue < 0 || aValue >= mapping.fCount) {
        LASSERT_FAILURE(LString(u"Invalid ") + mapping.fName + u": " + aValue);
        return false;
    }
    oValue = mapping.fValues[aValue];
    return true;
}

// Vertices each vertex format's device buffer holds (index 0: none).
const int kVertexCapacities[LVertexBuffer::kFormatCount] = {0, 100000, 256, 256, 256, 10000, 10000, 10000};
// Counted in indices: IndexCapacity turns it into 80000 bytes for 16-bit and 160000 for 32-bit
// indices.
constexpr int kIndexCapacity = 40000;
// The order in which the vertex buffers are made.
const int kCreationOrder[] = {1, 2, 3, 7, 4, 5, 6};
// Dynamic buffers must live in the default pool, which Initialize asks for. Write-only means that
// locked memory is to be filled, not read back.
constexpr DWORD kBufferUsage = D3DUSAGE_DYNAMIC | D3DUSAGE_SOFTWAREPROCESSING | D3DUSAGE_WRITEONLY;

// The opacity SetBlend last programmed. NaN equals no opacity a caller can
// pass, so the first call always programs the stage.
float sOpacity = std::numeric_limits<float>::quiet_NaN();

// Rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. The ends are cut off first, so a
// channel above 1 cannot spill into its neighbour when Clear shifts it.
DWORD PackChannel(float aChannel)
{
    if (aChannel >= 1.0f)
        return 255;
    if (aChannel <= 0.0f)
        return 0;
    return DWORD(aChannel * 255.0f + 0.5f);
}

// Alpha is passed apart from the colour because SetLight forces it to 1 while SetMaterial uses the
// colour's own.
D3DCOLORVALUE ColourValue(const LColor& aColour, float aAlpha)
{
    return D3DCOLORVALUE{aColour.r, aColour.g, aColour.b, aAlpha};
}

D3DVECTOR Vector(const LVector3& aVector)
{
    return D3DVECTOR{aVector.x, aVector.y, aVector.z};
}

} // namespace

// Gives bytes, the unit of GetByteSize: format 2 yields 256 times its stride. Initialize creates
// with this figure and SetVertexBuffer checks against it, so the two must keep sharing it.
int LRasterizerDX9::VertexCapacity(int aFormat)
{
    if (aFormat < 1 || aFormat >= LVertexBuffer::kFormatCount)
        return 0;
    return kVertexCapacities[aFormat] * LVertexBuffer::StrideOf(aFormat);
}

int LRasterizerDX9::IndexCapacity(int aFormat)
{
    if (aFormat == 1)
        return kIndexCapacity * 2;
    if (aFormat == 2)
        return kIndexCapacity * 4;
    return 0;
}

LRasterizerDX9::LRasterizerDX9()
    : fClearColour(), fpDevice(nullptr), fpIndices16(nullptr), fpIndices32(nullptr), fpVertices{}
{
}

LRasterizerDX9::~LRasterizerDX9()
{
    // The device is only forgotten, not released. The buffers are COM objects with their own
    // counts and are released without this pointer.
    fpDevice = nullptr;
    ReleaseBuffers();
}

// Pointers are cleared after release, so a second call, as from the destructor after a failed
// Initialize, releases nothing twice.
void LRasterizerDX9::ReleaseBuffers()
{
    for (IDirect3DVertexBuffer9*& buffer : fpVertices) {
        if (buffer != nullptr) {
            buffer->Release();
            buffer = nullptr;
        }
    }
    if (fpIndices16 != nullptr) {
        fpIndices16->Release();
        fpIndices16 = nullptr;
    }
    if (fpIndices32 != nullptr) {
        fpIndices32->Release();
        fpIndices32 = nullptr;
    }
}

LString LRasterizerDX9::ToString() const
{
    return FormatDump("LRasterizerDX9", this);
}

bool LRasterizerDX9::Initialize(void* apArgument)
{
    (void)apArgument;
    LGraphicsDX9* graphics = LGraphicsDX9::Get();
    fpDevice = graphics != nullptr ? graphics->GetDevice() : nullptr;
    if (fpDevice == nullptr)
        return false;
    // A new device starts with its own stage settings.
    sOpacity = std::numeric_limits<float>::quiet_NaN();
    // A failure is noted and creation goes on. Each failed slot is set to null, so that
    // ReleaseBuffers touches only what was made.
    bool made = true;
    for (int format : kCreationOrder) {
        if (FAILED(fpDevice->CreateVertexBuffer(UINT(VertexCapacity(format)), kBufferUsage,
                LVertexBuffer::LayoutOf(format), D3DPOOL_DEFAULT, &fpVertices[format], nullptr))) {
            fpVertices[format] = nullptr;
            made = false;
        }
    }
    if (FAILED(fpDevice->CreateIndexBuffer(UINT(IndexCapacity(1)), kBufferUsage, D3DFMT_INDEX16, D3DPOOL_DEFAULT,
            &fpIndices16, nullptr))) {
        fpIndices16 = nullptr;
        made = false;
    }
    if (FAILED(fpDevice->CreateIndexBuffer(UINT(IndexCapacity(2)), kBufferUsage, D3DFMT_INDEX32, D3DPOOL_DEFAULT,
            &fpIndices32, nullptr))) {
        fpIndices32 = nullptr;
        made = false;
    }
    // Without every buffer the first upload of the missing one would fail:
    // the rasterizer is not made at all instead.
    if (!made) {
        LERROR(u"Initialize failure. Could not create the device buffers.");
        ReleaseBuffers();
        fpDevice = nullptr;
        return false;
    }
    return true;
}

// The device's result is not passed on, so false from a setter built on this method means a
// refused engine number, not a device failure.
bool LRasterizerDX9::SetRenderState(unsigned int aState, unsigned int aValue)
{
    fpDevice->SetRenderState(D3DRENDERSTATETYPE(aState), aValue);
    return true;
}

// Maps first and sets second, so a refused number leaves the state as it was. SetCullMode(1)
// reaches the device as D3DCULL_CW.
bool LRasterizerDX9::SetMappedState(unsigned int aState, int aTable, int aValue)
{
    DWORD value = 0;
    if (!Map(aTable, aValue, value))
        return false;
    return SetRenderState(aState, value);
}

bool LRasterizerDX9::Clear()
{
    // Shifts bind tighter than |, so this packs ARGB with full alpha: red 1, green 0.5, blue 0
    // gives 0xFFFF8000.
    D3DCOLOR colour = 0xFF000000u | PackChannel(fClearColour.r) << 16 | PackChannel(fClearColour.g) << 8
        | PackChannel(fClearColour.b);
    // A rectangle count of 0 clears the whole viewport. Depth goes to 1, the far end, and stencil
    // to 0.
    fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, colour, 1.0f, 0);
    return true;
}

bool LRasterizerDX9::ClearStencil()
{
    // With only the stencil flag given, the colour and depth arguments are ignored and those
    // buffers keep their contents.
    fpDevice->Clear(0, nullptr, D3DCLEAR_STENCIL, 0xFF000000u, 0.0f, 0);
    return true;
}

bool LRasterizerDX9::ClearTexture()
{
    fpDevice->SetTexture(0, nullptr);
    // The remembered texture must go too; otherwise SetTexture with the same pointer would return
    // early and leave stage 0 empty.
    fpCurrentTexture = nullptr;
    return true;
}

bool LRasterizerDX9::DrawIndexedPrimitive()
{
    LASSERT_FAILURE(u"DrawIndexedPrimitive NYI.");
    return false;
}

bool LRasterizerDX9::DrawIndexedPrimitive(int aType, int aPrimitiveCount, int aVertexCount, int aStartIndex,
    int aBaseVertex)
{
    DWORD type = 0;
    if (!Map(kPrimitive, aType, type))
        return false;
    // The 0 is the lowest index used, relative to aBaseVertex. For a list of two triangles with
    // start 6 and base 8, indices 6 to 11 are read, and an index value of 1 fetches vertex 9.
    fpDevice->DrawIndexedPrimitive(D3DPRIMITIVETYPE(type), aBaseVertex, 0, UINT(aVertexCount), UINT(aStartIndex),
        UINT(aPrimitiveCount));
    return true;
}

bool LRasterizerDX9::DrawPrimitive()
{
    LASSERT_FAILURE(u"DrawPrimitive not yet implemented.");
    return false;
}

bool LRasterizerDX9::DrawPrimitive(int aType, int aStartVertex, int aPrimitiveCount)
{
    DWORD type = 0;
    if (!Map(kPrimitive, aType, type))
        return false;
    // The count is of primitives, not vertices: 2 reads 4 vertices for a triangle strip and 6 for
    // a triangle list.
    fpDevice->DrawPrimitive(D3DPRIMITIVETYPE(type), UINT(aStartVertex), UINT(aPrimitiveCount));
    return true;
}

bool LRasterizerDX9::GetViewport(LViewport& aViewport)
{
    D3DVIEWPORT9 viewport{};
    fpDevice->GetViewport(&viewport);
    aViewport.x = viewport.X;
    aViewport.y = viewport.Y;
    aViewport.width = viewport.Width;
    aViewport.height = viewport.Height;
    aViewport.minZ = viewport.MinZ;
    aViewport.maxZ = viewport.MaxZ;
    return true;
}

bool LRasterizerDX9::GetTransform(int aKind, LMatrix& aMatrix)
{
    DWORD kind = 0;
    if (!Map(kTransform, aKind, kind))
        return false;
    D3DMATRIX matrix{};
    fpDevice->GetTransform(D3DTRANSFORMSTATETYPE(kind), &matrix);
    // Copied without transposing, so LMatrix::m must have the 16 floats in D3DMATRIX's order.
    // SetTransform relies on the same layout.
    std::memcpy(aMatrix.m, matrix.m, sizeof(matrix.m));
    return true;
}

// Makes the alpha of stage 0 the texture's alpha times the opacity, which travels in the top byte
// of the texture factor. A repeated opacity returns early, so other code that changes these stage
// states cannot count on SetBlend to restore them.
bool LRasterizerDX9::SetBlend(float aOpacity)
{
    if (aOpacity == sOpacity)
        return true;
    float opacity = aOpacity < 0.0f ? 0.0f : (aOpacity > 1.0f ? 1.0f : aOpacity);
    sOpacity = opacity;
    // Full opacity needs no product: SELECTARG1 passes the texture's alpha through and ignores the
    // factor.
    if (opacity == 1.0f) {
        fpDevice->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFFFFFFFFu);
        fpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    } else {
        // The fraction is cut off here, not rounded: 0.5 gives 127, so the factor is 0x7F000000.
        fpDevice->SetRenderState(D3DRS_TEXTUREFACTOR, DWORD(opacity * 255.0f) << 24);
        fpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    }
    fpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    fpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
    return true;
}

bool LRasterizerDX9::SetAlphaBlendEnable(bool aEnable)
{
    return SetRenderState(D3DRS_ALPHABLENDENABLE, aEnable ? 1 : 0);
}

bool LRasterizerDX9::SetBlendFunc(int aSource, int aDestination)
{
    DWORD source = 0, destination = 0;
    // Both numbers are mapped before either state is set, so a bad destination cannot leave a new
    // source factor paired with the old destination.
    if (!Map(kBlend, aSource, source) || !Map(kBlend, aDestination, destination))
        return false;
    SetRenderState(D3DRS_SRCBLEND, source);
    return SetRenderState(D3DRS_DESTBLEND, destination);
}

bool LRasterizerDX9::SetClearColor(LColor aColour)
{
    // Only stored; the device sees it at the next Clear.
    fClearColour = aColour;
    return true;
}

bool LRasterizerDX9::SetClipRect(const void* apRect)
{
    (void)apRect;
    LASSERT_FAILURE(u"SetClipRect() Not yet implemented.");
    return true;
}

bool LRasterizerDX9::SetColor(LColor aColour)
{
    (void)aColour;
    LASSERT_FAILURE(u"SetColor not yet implemented.");
    return false;
}

bool LRasterizerDX9::SetColorWriteEnable(bool aEnable)
{
    // 0xF is the red, green, blue and alpha bits together. With 0, draws can still change the
    // stencil, which LShadowBuffer::Begin relies on.
    return SetRenderState(D3DRS_COLORWRITEENABLE, aEnable ? 0xFu : 0u);
}

bool LRasterizerDX9::SetCullMode(int aMode)
{
    return SetMappedState(D3DRS_CULLMODE, kCull, aMode);
}

bool LRasterizerDX9::SetDepthTestEnable(bool aEnable)
{
    // In Direct3D 9, switching the depth test off also stops depth writes, whatever
    // SetDepthWriteEnable last set.
    return SetRenderState(D3DRS_ZENABLE, aEnable ? 1 : 0);
}

bool LRasterizerDX9::SetDepthWriteEnable(bool aEnable)
{
    return SetRenderState(D3DRS_ZWRITEENABLE, aEnable ? 1 : 0);
}

bool LRasterizerDX9::SetFillMode(int aMode)
{
    return SetMappedState(D3DRS_FILLMODE, kFill, aMode);
}

bool LRasterizerDX9::SetViewportEdges(int aIgnored, float aLeft, float aRight, float aTop, float aBottom,
    float aMinZ, float aMaxZ)
{
    (void)aIgnored;
    D3DVIEWPORT9 viewport{DWORD(int(aLeft)), DWORD(int(aTop)), DWORD(int(aRight - aLeft)), DWORD(int(aTop - aBottom)),
        aMinZ, aMaxZ};
    fpDevice->SetViewport(&viewport);
    return true;
}

bool LRasterizerDX9::SetIndexBuffer(LIndexBuffer* apBuffer)
{
    if (apBuffer == nullptr) {
        LASSERT_FAILURE(u"Invalid arg.");
        return false;
    }
    // The format picks one of two buffers, each shared by all uploads of that index width.
    IDirect3DIndexBuffer9* target = nullptr;
    if (apBuffer->GetFormat() == 1)
        target = fpIndices16;
    else if (apBuffer->GetFormat() == 2)
        target = fpIndices32;
    else {
        LASSERT_FAILURE(u"Format not supported.");
        return false;
    }
    int size = apBuffer->GetByteSize();
    if (size < 0 || size > IndexCapacity(apBuffer->GetFormat())) {
        // The device's indices are dropped as well, so no draw uses stale ones.
        LASSERT_FAILURE(LString(u"Index data too large: ") + size);
        fpDevice->SetIndices(nullptr);
        return false;
    }
    void* data = nullptr;
    // The size test matters because Direct3D takes a lock size of 0 as the whole buffer. Once
    // locked, the buffer is unlocked even when there is no source to copy.
    if (size > 0 && SUCCEEDED(target->Lock(0, UINT(size), &data, 0))) {
        if (const void* source = apBuffer->GetBuffer())
            std::memcpy(data, source, size_t(size));
        target->Unlock();
    }
    fpDevice->SetIndices(target);
    return true;
}

bool LRasterizerDX9::SetLight(unsigned int aIndex, const LLightDesc& aLight)
{
    DWORD type = 0;
    if (!Map(kLightType, aLight.fType, type))
        return false;
    // The structure starts uninitialised, so every field must be assigned before the device reads
    // it.
    D3DLIGHT9 light;
    light.Type = D3DLIGHTTYPE(type);
    light.Diffuse = ColourValue(aLight.fDiffuse, 1.0f);
    light.Specular = ColourValue(aLight.fSpecular, 1.0f);
    light.Ambient = ColourValue(aLight.fAmbient, 1.0f);
    light.Position = Vector(aLight.fPosition);
    light.Direction = Vector(aLight.fDirection);
    light.Range = aLight.fRange;
    light.Falloff = aLight.fFalloff;
    light.Attenuation0 = aLight.fAttenuation0;
    light.Attenuation1 = aLight.fAttenuation1;
    light.Attenuation2 = aLight.fAttenuation2;
    light.Theta = aLight.fInnerCone;
    light.Phi = aLight.fOuterCone;
    // Defines the light without switching it on; SetLightEnable with the same index does that.
    fpDevice->SetLight(aIndex, &light);
    return true;
}

bool LRasterizerDX9::SetLightEnable(unsigned int aIndex, bool aEnable)
{
    fpDevice->LightEnable(aIndex, aEnable ? TRUE : FALSE);
    return true;
}

bool LRasterizerDX9::SetLightingEnable(bool aEnable)
{
    return SetRenderState(D3DRS_LIGHTING, aEnable ? 1 : 0);
}

bool LRasterizerDX9::SetLineWidth(float aWidth)
{
    (void)aWidth;
    LASSERT_FAILURE(u"SetLineWidth not yet implemented.");
    return false;
}

bool LRasterizerDX9::SetMaterial(const LMaterial& aMaterial)
{
    D3DMATERIAL9 material;
    material.Diffuse = ColourValue(aMaterial.fDiffuse, aMaterial.fDiffuse.a);
    material.Ambient = ColourValue(aMaterial.fAmbient, aMaterial.fAmbient.a);
    material.Specular = ColourValue(aMaterial.fSpecular, aMaterial.fSpecular.a);
    material.Emissive = ColourValue(aMaterial.fEmissive, aMaterial.fEmissive.a);
    material.Power = aMaterial.fPower;
    fpDevice->SetMaterial(&material);
    // Handle 0 leaves the bound texture in place. With any other handle the result is that of the
    // lookup, and the material is already set even if that fails.
    if (aMaterial.fTextureHandle != 0)
        return SetTextureByHandle(aMaterial.fTextureHandle);
    return true;
}

bool LRasterizerDX9::SetShadeMode(int aMode)
{
    return SetMappedState(D3DRS_SHADEMODE, kShade, aMode);
}

bool LRasterizerDX9::SetStencilEnable(bool aEnable)
{
    return SetRenderState(D3DRS_STENCILENABLE, aEnable ? 1 : 0);
}

bool LRasterizerDX9::SetStencilFunc(int aFunction, bool aIgnored, unsigned int aReference, unsigned int aMask)
{
    (void)aIgnored;
    DWORD function = 0;
    if (!Map(kCompare, aFunction, function))
        return false;
    // Direct3D puts the masked reference on the left of the comparison: LESS with reference 0
    // passes where the masked stencil value is above 0.
    SetRenderState(D3DRS_STENCILREF, aReference);
    SetRenderState(D3DRS_STENCILMASK, aMask);
    return SetRenderState(D3DRS_STENCILFUNC, function);
}

bool LRasterizerDX9::SetStencilFuncCCW(int aFunction, bool aTwoSided, unsigned int aReference, unsigned int aMask)
{
    DWORD function = 0;
    if (!Map(kCompare, aFunction, function))
        return false;
    // SetStencilFunc does not touch two-sided mode, so it stays on until a call here with false.
    // Reference and mask are single states shared by both faces; the later call of either method
    // decides them.
    SetRenderState(D3DRS_TWOSIDEDSTENCILMODE, aTwoSided ? 1 : 0);
    SetRenderState(D3DRS_STENCILREF, aReference);
    SetRenderState(D3DRS_STENCILMASK, aMask);
    return SetRenderState(D3DRS_CCW_STENCILFUNC, function);
}

bool LRasterizerDX9::SetStencilOpFail(int aOperation)
{
    return SetMappedState(D3DRS_STENCILFAIL, kStencilOp, aOperation);
}

// The CCW operations count only in two-sided mode; otherwise the plain ones serve both faces.
bool LRasterizerDX9::SetStencilOpFailCCW(int aOperation)
{
    return SetMappedState(D3DRS_CCW_STENCILFAIL, kStencilOp, aOperation);
}

// Applies when the stencil and depth tests both pass. The ZFail operation covers a passed stencil
// test with a failed depth test.
bool LRasterizerDX9::SetStencilOpPass(int aOperation)
{
    return SetMappedState(D3DRS_STENCILPASS, kStencilOp, aOperation);
}

bool LRasterizerDX9::SetStencilOpPassCCW(int aOperation)
{
    return SetMappedState(D3DRS_CCW_STENCILPASS, kStencilOp, aOperation);
}

bool LRasterizerDX9::SetStencilOpZFail(int aOperation)
{
    return SetMappedState(D3DRS_STENCILZFAIL, kStencilOp, aOperation);
}

bool LRasterizerDX9::SetStencilOpZFailCCW(int aOperation)
{
    return SetMappedState(D3DRS_CCW_STENCILZFAIL, kStencilOp, aOperation);
}

bool LRasterizerDX9::SetTexture(LITexture* apTexture)
{
    if (apTexture == nullptr) {
        LASSERT_FAILURE(u"Invalid arg.");
        return false;
    }
    // Binding the current texture again costs no device call. This holds only while every bind to
    // stage 0 also updates fpCurrentTexture, as ClearTexture and SetTextureByHandle do.
    if (fpCurrentTexture != nullptr && fpCurrentTexture == apTexture)
        return true;
    fpDevice->SetTexture(0, apTexture->GetNativeTexture());
    fpCurrentTexture = apTexture;
    return true;
}

bool LRasterizerDX9::SetTextureByHandle(unsigned int aHandle)
{
    LTextureManager* manager = LTextureManager::Get();
    LITexture* texture = manager != nullptr ? manager->GetTexture(aHandle) : nullptr;
    // The manager has reported why it holds no texture under the handle.
    if (texture == nullptr)
        return false;
    fpDevice->SetTexture(0, texture->GetNativeTexture());
    fpCurrentTexture = texture;
    return true;
}

bool LRasterizerDX9::SetTextureFilter(int aKind, int aFilter)
{
    DWORD kind = 0, filter = 0;
    if (!Map(kFilterKind, aKind, kind) || !Map(kFilter, aFilter, filter))
        return false;
    // Sampler states belong to the stage, not to the texture, so they stay in force for textures
    // bound later. Kind 1 with filter 2 means linear minification.
    fpDevice->SetSamplerState(0, D3DSAMPLERSTATETYPE(kind), filter);
    return true;
}

bool LRasterizerDX9::SetTextureUnit(int aUnit)
{
    (void)aUnit;
    LASSERT_FAILURE(u"SetTextureUnit not yet implemented.");
    return false;
}

bool LRasterizerDX9::SetTextureAddress(int aCoordinate, int aMode)
{
    DWORD coordinate = 0, mode = 0;
    if (!Map(kCoordinate, aCoordinate, coordinate) || !Map(kAddress, aMode, mode))
        return false;
    fpDevice->SetSamplerState(0, D3DSAMPLERSTATETYPE(coordinate), mode);
    return true;
}

bool LRasterizerDX9::SetTransform(int aKind, const LMatrix& aMatrix)
{
    DWORD kind = 0;
    if (!Map(kTransform, aKind, kind))
        return false;
    D3DMATRIX matrix;
    std::memcpy(matrix.m, aMatrix.m, sizeof(matrix.m));
    fpDevice->SetTransform(D3DTRANSFORMSTATETYPE(kind), &matrix);
    return true;
}

bool LRasterizerDX9::SetVertexBuffer(LVertexBuffer* apBuffer)
{
    if (apBuffer == nullptr) {
        LASSERT_FAILURE(u"Invalid arg.");
        return false;
    }
    int format = apBuffer->GetFormat();
    // Must come before fpVertices is indexed. Format 0 is refused as well, since its slot never
    // gets a buffer.
    if (format < 1 || format >= LVertexBuffer::kFormatCount) {
        LASSERT_FAILURE(u"Invalid format.");
        return false;
    }
    int size = apBuffer->GetByteSize();
    if (size < 0 || size > VertexCapacity(format)) {
        // The stream is dropped as well, so no draw uses what an earlier
        // upload left.
        LASSERT_FAILURE(LString(u"Vertex data too large: ") + size);
        fpDevice->SetStreamSource(0, nullptr, 0, 0);
        return false;
    }
    IDirect3DVertexBuffer9* target = fpVertices[format];
    void* data = nullptr;
    if (size > 0 && SUCCEEDED(target->Lock(0, UINT(size), &data, 0))) {
        if (const void* source = apBuffer->GetBuffer())
            std::memcpy(data, source, size_t(size));
        target->Unlock();
    }
    // The device steps through the stream by the stride and reads each vertex by the FVF, so both
    // must describe the same format and are set together.
    fpDevice->SetStreamSource(0, target, 0, UINT(apBuffer->GetStride()));
    fpDevice->SetFVF(LVertexBuffer::LayoutOf(format));
    return true;
}

bool LRasterizerDX9::SetViewport(unsigned int aX, unsigned int aY, unsigned int aWidth, unsigned int aHeight,
    float aMinZ, float aMaxZ)
{
    D3DVIEWPORT9 viewport{aX, aY, aWidth, aHeight, aMinZ, aMaxZ};
    fpDevice->SetViewport(&viewport);
    return true;
}

bool LRasterizerDX9::SetZBufferEnable(bool aEnable)
{
    // These are the states behind SetDepthTestEnable and SetDepthWriteEnable, so the last call
    // wins. The compare function is set even when disabling; LESSEQUAL lets a surface at equal
    // depth pass.
    SetRenderState(D3DRS_ZENABLE, aEnable ? D3DZB_TRUE : D3DZB_FALSE);
    SetRenderState(D3DRS_ZWRITEENABLE, aEnable ? 1 : 0);
    return SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
}

bool LRasterizerDX9::SetZWriteEnable(bool aEnable)
{
    return SetRenderState(D3DRS_ZWRITEENABLE, aEnable ? 1 : 0);
}
