// Fixed-function state of the Direct3D 9 stand-in: render states, the
// texture-stage states of stage 0, the sampler states of sampler 0, and the
// values they take. Defaults are the platform's: lighting on, culling of
// counter-clockwise faces, depth test on when there is a depth buffer,
// no blending, stencil off, ambient 0, vertex colours feeding lighting,
// a white blend factor.
#pragma once

#include "d3d9/d3d9types.h"

enum D3DRENDERSTATETYPE : DWORD
{
    D3DRS_ZENABLE = 7,
    D3DRS_FILLMODE = 8,
    D3DRS_SHADEMODE = 9,
    D3DRS_ZWRITEENABLE = 14,
    D3DRS_SRCBLEND = 19,
    D3DRS_DESTBLEND = 20,
    D3DRS_CULLMODE = 22,
    D3DRS_ZFUNC = 23,
    D3DRS_ALPHABLENDENABLE = 27,
    D3DRS_STENCILENABLE = 52,
    D3DRS_STENCILFAIL = 53,
    D3DRS_STENCILZFAIL = 54,
    D3DRS_STENCILPASS = 55,
    D3DRS_STENCILFUNC = 56,
    D3DRS_STENCILREF = 57,
    D3DRS_STENCILMASK = 58,
    D3DRS_TEXTUREFACTOR = 60,
    D3DRS_LIGHTING = 137,
    D3DRS_AMBIENT = 139,
    D3DRS_COLORVERTEX = 141,
    D3DRS_COLORWRITEENABLE = 168,
    D3DRS_TWOSIDEDSTENCILMODE = 185,
    D3DRS_CCW_STENCILFAIL = 186,
    D3DRS_CCW_STENCILZFAIL = 187,
    D3DRS_CCW_STENCILPASS = 188,
    D3DRS_CCW_STENCILFUNC = 189,
    // The constant colour (A8R8G8B8) of D3DBLEND_BLENDFACTOR and D3DBLEND_INVBLENDFACTOR.
    D3DRS_BLENDFACTOR = 193,
};

enum D3DZBUFFERTYPE : DWORD
{
    D3DZB_FALSE = 0,
    D3DZB_TRUE = 1,
};

enum D3DFILLMODE : DWORD
{
    D3DFILL_POINT = 1,
    D3DFILL_WIREFRAME = 2,
    D3DFILL_SOLID = 3,
};

enum D3DSHADEMODE : DWORD
{
    D3DSHADE_FLAT = 1,
    D3DSHADE_GOURAUD = 2,
};

enum D3DBLEND : DWORD
{
    D3DBLEND_ZERO = 1,
    D3DBLEND_ONE = 2,
    D3DBLEND_SRCCOLOR = 3,
    D3DBLEND_INVSRCCOLOR = 4,
    D3DBLEND_SRCALPHA = 5,
    D3DBLEND_INVSRCALPHA = 6,
    D3DBLEND_DESTALPHA = 7,
    D3DBLEND_INVDESTALPHA = 8,
    D3DBLEND_DESTCOLOR = 9,
    D3DBLEND_INVDESTCOLOR = 10,
    D3DBLEND_SRCALPHASAT = 11,
    D3DBLEND_BOTHSRCALPHA = 12,
    D3DBLEND_BOTHINVSRCALPHA = 13,
    D3DBLEND_BLENDFACTOR = 14,
    D3DBLEND_INVBLENDFACTOR = 15,
};

// Faces are told apart by their winding on screen (y downwards): clockwise
// faces are the front faces. D3DCULL_CW removes clockwise faces.
enum D3DCULL : DWORD
{
    D3DCULL_NONE = 1,
    D3DCULL_CW = 2,
    D3DCULL_CCW = 3,
};

// Depth: the fragment's depth CMP the stored depth. Stencil:
// (reference & mask) CMP (stored value & mask).
enum D3DCMPFUNC : DWORD
{
    D3DCMP_NEVER = 1,
    D3DCMP_LESS = 2,
    D3DCMP_EQUAL = 3,
    D3DCMP_LESSEQUAL = 4,
    D3DCMP_GREATER = 5,
    D3DCMP_NOTEQUAL = 6,
    D3DCMP_GREATEREQUAL = 7,
    D3DCMP_ALWAYS = 8,
};

// On the 8-bit stencil buffer: INCR and DECR wrap, INCRSAT and DECRSAT clamp.
enum D3DSTENCILOP : DWORD
{
    D3DSTENCILOP_KEEP = 1,
    D3DSTENCILOP_ZERO = 2,
    D3DSTENCILOP_REPLACE = 3,
    D3DSTENCILOP_INCRSAT = 4,
    D3DSTENCILOP_DECRSAT = 5,
    D3DSTENCILOP_INVERT = 6,
    D3DSTENCILOP_INCR = 7,
    D3DSTENCILOP_DECR = 8,
};

constexpr DWORD D3DCOLORWRITEENABLE_RED = 1;
constexpr DWORD D3DCOLORWRITEENABLE_GREEN = 2;
constexpr DWORD D3DCOLORWRITEENABLE_BLUE = 4;
constexpr DWORD D3DCOLORWRITEENABLE_ALPHA = 8;

// Texture stage 0 combines its two arguments into the drawn colour and
// alpha. Stage 0's CURRENT is the diffuse colour. The default colour
// operation is TEXTURE x DIFFUSE, the default alpha operation TEXTURE alone.
enum D3DTEXTURESTAGESTATETYPE : DWORD
{
    D3DTSS_COLOROP = 1,
    D3DTSS_COLORARG1 = 2,
    D3DTSS_COLORARG2 = 3,
    D3DTSS_ALPHAOP = 4,
    D3DTSS_ALPHAARG1 = 5,
    D3DTSS_ALPHAARG2 = 6,
};

enum D3DTEXTUREOP : DWORD
{
    D3DTOP_DISABLE = 1,
    D3DTOP_SELECTARG1 = 2,
    D3DTOP_SELECTARG2 = 3,
    D3DTOP_MODULATE = 4,
};

constexpr DWORD D3DTA_DIFFUSE = 0;
constexpr DWORD D3DTA_CURRENT = 1;
constexpr DWORD D3DTA_TEXTURE = 2;
constexpr DWORD D3DTA_TFACTOR = 3;

enum D3DSAMPLERSTATETYPE : DWORD
{
    D3DSAMP_ADDRESSU = 1,
    D3DSAMP_ADDRESSV = 2,
    D3DSAMP_ADDRESSW = 3,
    D3DSAMP_MAGFILTER = 5,
    D3DSAMP_MINFILTER = 6,
    D3DSAMP_MIPFILTER = 7,
};

enum D3DTEXTUREFILTERTYPE : DWORD
{
    D3DTEXF_NONE = 0,
    D3DTEXF_POINT = 1,
    D3DTEXF_LINEAR = 2,
};

// BORDER reads outside the texture as transparent black.
enum D3DTEXTUREADDRESS : DWORD
{
    D3DTADDRESS_WRAP = 1,
    D3DTADDRESS_CLAMP = 3,
    D3DTADDRESS_BORDER = 4,
};

namespace compat::d3d9 {

// The device's current state, indexed by the enumerations above.
struct StateBlock
{
    static constexpr DWORD kRenderStates = 194;
    static constexpr DWORD kStageStates = 7;
    static constexpr DWORD kSamplerStates = 8;
    DWORD fRender[kRenderStates];
    DWORD fStage[kStageStates];
    DWORD fSampler[kSamplerStates];
};

void ResetStates(StateBlock& oStates, bool aDepthBuffer);
bool IsRenderState(DWORD aState);
bool IsStageState(DWORD aState);
bool IsSamplerState(DWORD aState);

// The render states that become OpenGL state, in groups that are handed to
// OpenGL together.
enum RenderGroup : unsigned
{
    kDepthGroup = 1u << 0,
    kStencilGroup = 1u << 1,
    kBlendGroup = 1u << 2,
    kCullGroup = 1u << 3,
    kFillGroup = 1u << 4,
    kShadeGroup = 1u << 5,
    kColourWriteGroup = 1u << 6,
    kAllRenderGroups = (1u << 7) - 1,
};
// The group of a render state; 0 for the states the programs read instead
// (lighting, ambient, texture factor, COLORVERTEX).
unsigned RenderGroupOf(DWORD aState);

// Hands the render states of the given groups to OpenGL: depth, stencil
// (one- and two-sided), blending, culling, fill and shade modes, colour-write
// mask. aAlphaWrites false keeps alpha out of the colour-write mask whatever
// the states say (a target whose alpha is held at 1).
void ApplyRenderStates(const StateBlock& aStates, unsigned aGroups, bool aAlphaWrites);

// OpenGL values (GLenum, GLint) of the sampler states and primitive types.
struct SamplerGl
{
    int fMin, fMag, fWrapS, fWrapT;
};
SamplerGl ToGlSampler(const StateBlock& aStates, bool aMipmapped);
unsigned ToGlPrimitive(D3DPRIMITIVETYPE aType);
// Vertices a draw of aCount primitives reads; 0 for an unknown type.
UINT VertexCount(D3DPRIMITIVETYPE aType, UINT aCount);

} // namespace compat::d3d9
