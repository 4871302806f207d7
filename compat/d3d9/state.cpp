/*
 * Keeps the defaults of the Direct3D fixed-function state and translates that state into OpenGL
 * calls and values. ResetStates fills a StateBlock, and the Is...State tests tell which indices
 * this code knows. RenderGroupOf gives the group bit of a render state; bits can be combined and
 * passed to ApplyRenderStates, which hands over whole groups and needs a current OpenGL context.
 * Sampler states and primitive types are only converted and returned. Nothing is remembered here
 * between calls, so the StateBlock is the sole source of what is applied.
 */
#include "d3d9/state.h"

#include "d3d9/formats.h"
#include "d3d9/gl.h"

#include <cstring>

namespace compat::d3d9 {

namespace {

// Every translation from a Direct3D 9 state value to OpenGL, indexed by the
// Direct3D value (entry 0 is a safe fallback for values outside the table).
struct Translation
{
    GLenum fCompare[9] = {GL_ALWAYS, GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL,
        GL_ALWAYS};
    // OpenGL's plain GL_INCR and GL_DECR clamp, so they stand at the INCRSAT and DECRSAT entries
    // (4 and 5), and the wrapping forms stand at INCR and DECR (7 and 8).
    GLenum fStencilOp[9] = {GL_KEEP, GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR_WRAP,
        GL_DECR_WRAP};
    // Entries 12 and 13 are the two "both" factors; ApplyRenderStates settles the whole pair for
    // them.
    GLenum fBlend[16] = {GL_ONE, GL_ZERO, GL_ONE, GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_SRC_ALPHA,
        GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR,
        GL_SRC_ALPHA_SATURATE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_CONSTANT_COLOR, GL_ONE_MINUS_CONSTANT_COLOR};
    GLenum fFill[4] = {GL_FILL, GL_POINT, GL_LINE, GL_FILL};
    GLenum fPrimitive[7] = {GL_POINTS, GL_POINTS, GL_LINES, GL_LINE_STRIP, GL_TRIANGLES, GL_TRIANGLE_STRIP,
        GL_TRIANGLE_FAN};
    GLint fAddress[5] = {GL_REPEAT, GL_REPEAT, GL_MIRRORED_REPEAT, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_BORDER};
};
const Translation kGl;

// The bound is deduced from the table, so it follows when entries are added. The index is
// unsigned, so one comparison covers every value outside the table.
template <size_t N>
auto Lookup(const GLenum (&aTable)[N], DWORD aValue)
{
    return aValue < N ? aTable[aValue] : aTable[0];
}

template <size_t N>
auto Lookup(const GLint (&aTable)[N], DWORD aValue)
{
    return aValue < N ? aTable[aValue] : aTable[0];
}

struct Default
{
    DWORD fState;
    DWORD fValue;
};

// This is also the list that IsRenderState searches, so an entry added here makes its state a
// known one. Each index must stay below StateBlock::kRenderStates. D3DRS_ZENABLE is missing
// because its default depends on whether there is a depth buffer.
const Default kRenderDefaults[] = {
    {D3DRS_FILLMODE, D3DFILL_SOLID},
    {D3DRS_SHADEMODE, D3DSHADE_GOURAUD},
    {D3DRS_ZWRITEENABLE, TRUE},
    {D3DRS_SRCBLEND, D3DBLEND_ONE},
    {D3DRS_DESTBLEND, D3DBLEND_ZERO},
    {D3DRS_CULLMODE, D3DCULL_CCW},
    {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
    {D3DRS_ALPHABLENDENABLE, FALSE},
    {D3DRS_STENCILENABLE, FALSE},
    {D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILPASS, D3DSTENCILOP_KEEP},
    {D3DRS_STENCILFUNC, D3DCMP_ALWAYS},
    {D3DRS_STENCILREF, 0},
    {D3DRS_STENCILMASK, 0xFFFFFFFFu},
    {D3DRS_TEXTUREFACTOR, 0xFFFFFFFFu},
    {D3DRS_LIGHTING, TRUE},
    {D3DRS_AMBIENT, 0},
    {D3DRS_COLORVERTEX, TRUE},
    {D3DRS_COLORWRITEENABLE, 0xF},
    {D3DRS_TWOSIDEDSTENCILMODE, FALSE},
    {D3DRS_CCW_STENCILFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_CCW_STENCILZFAIL, D3DSTENCILOP_KEEP},
    {D3DRS_CCW_STENCILPASS, D3DSTENCILOP_KEEP},
    {D3DRS_CCW_STENCILFUNC, D3DCMP_ALWAYS},
    {D3DRS_BLENDFACTOR, 0xFFFFFFFFu},
};

// The last four arguments are indices of render states, not their values, so one function serves
// both the ordinary and the CCW set. The reference and the mask are shared by both faces.
void ApplyStencilSide(GLenum aFace, const StateBlock& aStates, DWORD aFunc, DWORD aFail, DWORD aZFail, DWORD aPass)
{
    const DWORD* rs = aStates.fRender;
    // The reference is cut to the 8 bits of the stencil buffer: 0x1FF is compared as 0xFF, where
    // OpenGL would otherwise clamp it to the largest value.
    glStencilFuncSeparate(aFace, Lookup(kGl.fCompare, rs[aFunc]), GLint(rs[D3DRS_STENCILREF] & 0xFF),
        rs[D3DRS_STENCILMASK]);
    glStencilOpSeparate(aFace, Lookup(kGl.fStencilOp, rs[aFail]), Lookup(kGl.fStencilOp, rs[aZFail]),
        Lookup(kGl.fStencilOp, rs[aPass]));
}

} // namespace

void ResetStates(StateBlock& oStates, bool aDepthBuffer)
{
    // States without a default below start at 0. Clearing bytes is enough because the block holds
    // only arrays of DWORD.
    std::memset(&oStates, 0, sizeof(oStates));
    for (const Default& entry : kRenderDefaults)
        oStates.fRender[entry.fState] = entry.fValue;
    oStates.fRender[D3DRS_ZENABLE] = aDepthBuffer ? D3DZB_TRUE : D3DZB_FALSE;
    oStates.fStage[D3DTSS_COLOROP] = D3DTOP_MODULATE;
    oStates.fStage[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
    oStates.fStage[D3DTSS_COLORARG2] = D3DTA_CURRENT;
    oStates.fStage[D3DTSS_ALPHAOP] = D3DTOP_SELECTARG1;
    oStates.fStage[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
    oStates.fStage[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
    oStates.fSampler[D3DSAMP_ADDRESSU] = D3DTADDRESS_WRAP;
    oStates.fSampler[D3DSAMP_ADDRESSV] = D3DTADDRESS_WRAP;
    oStates.fSampler[D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
    oStates.fSampler[D3DSAMP_MAGFILTER] = D3DTEXF_POINT;
    oStates.fSampler[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
    oStates.fSampler[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
}

bool IsRenderState(DWORD aState)
{
    if (aState == D3DRS_ZENABLE)
        return true;
    for (const Default& entry : kRenderDefaults)
        if (entry.fState == aState)
            return true;
    return false;
}

bool IsStageState(DWORD aState)
{
    // This relies on the stage states being numbered without a gap, from 1 to 6.
    return aState >= D3DTSS_COLOROP && aState <= D3DTSS_ALPHAARG2;
}

bool IsSamplerState(DWORD aState)
{
    // Two ranges are needed because index 4 lies between the address and filter states and has no
    // name here.
    return (aState >= D3DSAMP_ADDRESSU && aState <= D3DSAMP_ADDRESSW)
        || (aState >= D3DSAMP_MAGFILTER && aState <= D3DSAMP_MIPFILTER);
}

unsigned RenderGroupOf(DWORD aState)
{
    switch (aState)
    {
    case D3DRS_ZENABLE:
    case D3DRS_ZFUNC:
    case D3DRS_ZWRITEENABLE:
        return kDepthGroup;
    case D3DRS_STENCILENABLE:
    case D3DRS_STENCILFAIL:
    case D3DRS_STENCILZFAIL:
    case D3DRS_STENCILPASS:
    case D3DRS_STENCILFUNC:
    case D3DRS_STENCILREF:
    case D3DRS_STENCILMASK:
    case D3DRS_TWOSIDEDSTENCILMODE:
    case D3DRS_CCW_STENCILFAIL:
    case D3DRS_CCW_STENCILZFAIL:
    case D3DRS_CCW_STENCILPASS:
    case D3DRS_CCW_STENCILFUNC:
        return kStencilGroup;
    case D3DRS_ALPHABLENDENABLE:
    case D3DRS_SRCBLEND:
    case D3DRS_DESTBLEND:
    case D3DRS_BLENDFACTOR:
        return kBlendGroup;
    case D3DRS_CULLMODE:
        return kCullGroup;
    case D3DRS_FILLMODE:
        return kFillGroup;
    case D3DRS_SHADEMODE:
        return kShadeGroup;
    case D3DRS_COLORWRITEENABLE:
        return kColourWriteGroup;
    default:
        // Unknown states also give 0, so combining the result into a set of groups adds nothing.
        return 0;
    }
}

void ApplyRenderStates(const StateBlock& aStates, unsigned aGroups, bool aAlphaWrites)
{
    const DWORD* rs = aStates.fRender;

    if (aGroups & kDepthGroup)
    {
        if (rs[D3DRS_ZENABLE] != D3DZB_FALSE)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        glDepthFunc(Lookup(kGl.fCompare, rs[D3DRS_ZFUNC]));
        // OpenGL's depth mask governs glClear too, so a depth clear made while it is off leaves
        // the buffer unchanged.
        glDepthMask(rs[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
    }

    if (aGroups & kStencilGroup)
    {
        // While the test is off, the functions and operations are not sent. Enabling it selects
        // this same group, so values changed in the meantime are sent then.
        if (rs[D3DRS_STENCILENABLE])
        {
            glEnable(GL_STENCIL_TEST);
            // Clockwise faces are OpenGL's front faces (see the projection
            // fix-up of the fixed-function programs).
            ApplyStencilSide(GL_FRONT, aStates, D3DRS_STENCILFUNC, D3DRS_STENCILFAIL, D3DRS_STENCILZFAIL,
                D3DRS_STENCILPASS);
            // Back faces are set in both cases; otherwise they would keep the operations of an
            // earlier two-sided setup.
            if (rs[D3DRS_TWOSIDEDSTENCILMODE])
                ApplyStencilSide(GL_BACK, aStates, D3DRS_CCW_STENCILFUNC, D3DRS_CCW_STENCILFAIL,
                    D3DRS_CCW_STENCILZFAIL, D3DRS_CCW_STENCILPASS);
            else
                ApplyStencilSide(GL_BACK, aStates, D3DRS_STENCILFUNC, D3DRS_STENCILFAIL, D3DRS_STENCILZFAIL,
                    D3DRS_STENCILPASS);
        }
        else
            glDisable(GL_STENCIL_TEST);
    }

    if (aGroups & kBlendGroup)
    {
        if (rs[D3DRS_ALPHABLENDENABLE])
        {
            glEnable(GL_BLEND);
            // These two lookups are final except for the "both" factors: D3DBLEND_BOTHSRCALPHA
            // already has GL_SRC_ALPHA as its source from the table, while its inverse gets both
            // factors below.
            GLenum source = Lookup(kGl.fBlend, rs[D3DRS_SRCBLEND]);
            GLenum destination = Lookup(kGl.fBlend, rs[D3DRS_DESTBLEND]);
            // The two "both" factors set the destination factor as well.
            if (rs[D3DRS_SRCBLEND] == D3DBLEND_BOTHSRCALPHA)
                destination = GL_ONE_MINUS_SRC_ALPHA;
            else if (rs[D3DRS_SRCBLEND] == D3DBLEND_BOTHINVSRCALPHA)
            {
                source = GL_ONE_MINUS_SRC_ALPHA;
                destination = GL_SRC_ALPHA;
            }
            glBlendFunc(source, destination);
            float factor[4];
            ToFloats(rs[D3DRS_BLENDFACTOR], factor);
            // The constant colour goes along even when neither factor uses it, so a later change
            // of factor finds it current.
            glBlendColor(factor[0], factor[1], factor[2], factor[3]);
        }
        else
            glDisable(GL_BLEND);
    }

    if (aGroups & kCullGroup)
        switch (rs[D3DRS_CULLMODE])
        {
        // Clockwise faces are OpenGL's front faces here, as for the stencil, so D3DCULL_CW removes
        // GL_FRONT. A change to that convention must reach both places.
        case D3DCULL_CW:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_FRONT);
            break;
        case D3DCULL_CCW:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            break;
        // D3DCULL_NONE and unknown values both leave every face drawn.
        default:
            glDisable(GL_CULL_FACE);
            break;
        }

    if (aGroups & kFillGroup)
        glPolygonMode(GL_FRONT_AND_BACK, Lookup(kGl.fFill, rs[D3DRS_FILLMODE]));
    if (aGroups & kShadeGroup)
        glShadeModel(rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT ? GL_FLAT : GL_SMOOTH);
    if (aGroups & kColourWriteGroup)
    {
        DWORD mask = rs[D3DRS_COLORWRITEENABLE];
        // Alpha needs both the state's bit and the caller's consent: a mask of 0xF with
        // aAlphaWrites false still writes only red, green and blue. The mask also limits what
        // glClear writes.
        glColorMask(mask & D3DCOLORWRITEENABLE_RED ? GL_TRUE : GL_FALSE,
            mask & D3DCOLORWRITEENABLE_GREEN ? GL_TRUE : GL_FALSE, mask & D3DCOLORWRITEENABLE_BLUE ? GL_TRUE : GL_FALSE,
            (mask & D3DCOLORWRITEENABLE_ALPHA) && aAlphaWrites ? GL_TRUE : GL_FALSE);
    }
}

SamplerGl ToGlSampler(const StateBlock& aStates, bool aMipmapped)
{
    const DWORD* ss = aStates.fSampler;
    // Values above D3DTEXF_LINEAR count as linear, and D3DTEXF_NONE counts as nearest.
    bool minLinear = ss[D3DSAMP_MINFILTER] >= D3DTEXF_LINEAR;
    bool magLinear = ss[D3DSAMP_MAGFILTER] >= D3DTEXF_LINEAR;
    // A texture without mipmaps must keep one of these two filters, since OpenGL treats it as
    // incomplete under a mipmap filter. In the names below the first word filters within a level
    // and the last one between levels: linear MINFILTER with point MIPFILTER gives
    // GL_LINEAR_MIPMAP_NEAREST.
    GLint min = minLinear ? GL_LINEAR : GL_NEAREST;
    if (aMipmapped && ss[D3DSAMP_MIPFILTER] == D3DTEXF_POINT)
        min = minLinear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    else if (aMipmapped && ss[D3DSAMP_MIPFILTER] >= D3DTEXF_LINEAR)
        min = minLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    // Magnification never uses smaller levels, so it has no mipmap forms. ADDRESSW is not passed
    // on, as the result has only the two directions S and T.
    return SamplerGl{min, magLinear ? GL_LINEAR : GL_NEAREST, Lookup(kGl.fAddress, ss[D3DSAMP_ADDRESSU]),
        Lookup(kGl.fAddress, ss[D3DSAMP_ADDRESSV])};
}

unsigned ToGlPrimitive(D3DPRIMITIVETYPE aType)
{
    // A type outside the table becomes GL_POINTS, while VertexCount gives 0 vertices for it.
    return Lookup(kGl.fPrimitive, aType);
}

// Lists use separate vertices for each primitive, while strips and fans share them: 4 triangles
// take 12 vertices as a list and 6 as a strip. A count of 0 still gives 1 for a line strip and 2
// for a triangle strip or fan, so the result does not reveal an empty draw.
UINT VertexCount(D3DPRIMITIVETYPE aType, UINT aCount)
{
    switch (aType)
    {
    case D3DPT_POINTLIST:
        return aCount;
    case D3DPT_LINELIST:
        return aCount * 2;
    case D3DPT_LINESTRIP:
        return aCount + 1;
    case D3DPT_TRIANGLELIST:
        return aCount * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN:
        return aCount + 2;
    default:
        return 0;
    }
}

} // namespace compat::d3d9
