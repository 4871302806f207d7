// Drawing of the Direct3D 9 device: the fixed-function program for the
// current state, its uniforms, the vertex layout and the draw calls.
#include "d3d9/device.h"

#include "d3d9/errors.h"
#include "d3d9/gl.h"
#include "d3d9/testing.h"

#include <cmath>
#include <cstring>

namespace {

// Vectors are rows here, so the product applies aA first and aB second; swapping the arguments
// changes the result.
D3DMATRIX Multiply(const D3DMATRIX& aA, const D3DMATRIX& aB)
{
    D3DMATRIX r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = aA.m[i][0] * aB.m[0][j] + aA.m[i][1] * aB.m[1][j] + aA.m[i][2] * aB.m[2][j]
                + aA.m[i][3] * aB.m[3][j];
    return r;
}

void SetColour(float* opValues, const D3DCOLORVALUE& aColour)
{
    opValues[0] = aColour.r;
    opValues[1] = aColour.g;
    opValues[2] = aColour.b;
    opValues[3] = aColour.a;
}

// Byte offsets of the components of a vertex layout; -1 when absent.
struct Layout
{
    int fNormal = -1, fColour = -1, fTexCoord = -1;
};

// Position is taken to fill the first 12 bytes, and the optional components follow in the fixed
// order normal, colour, texture coordinate. A format with a normal and a texture coordinate but no
// colour gives fNormal 12 and fTexCoord 24. The sizes added here have to agree with the component
// counts BindVertices hands to OpenGL.
Layout LayoutOf(DWORD aFvf)
{
    Layout layout;
    int offset = 12;
    if (aFvf & D3DFVF_NORMAL)
    {
        layout.fNormal = offset;
        offset += 12;
    }
    if (aFvf & D3DFVF_DIFFUSE)
    {
        layout.fColour = offset;
        offset += 16;
    }
    if (aFvf & D3DFVF_TEX1)
        layout.fTexCoord = offset;
    return layout;
}

} // namespace

void IDirect3DDevice9::UpdateMatrices()
{
    if (!fMatricesDirty)
        return;
    fWvp = Multiply(Multiply(fWorld, fView), fProjection);
    const auto& m = fWorld.m;
    // Cofactors of the upper left 3x3 of the world matrix, row by row. The first three also serve
    // to expand the determinant along the first row. A uniform scale of 2 gives 4 on the diagonal
    // and a determinant of 8, so the normal matrix holds 0.5 there.
    float c[9] = {m[1][1] * m[2][2] - m[1][2] * m[2][1], m[1][2] * m[2][0] - m[1][0] * m[2][2],
        m[1][0] * m[2][1] - m[1][1] * m[2][0], m[0][2] * m[2][1] - m[0][1] * m[2][2],
        m[0][0] * m[2][2] - m[0][2] * m[2][0], m[0][1] * m[2][0] - m[0][0] * m[2][1],
        m[0][1] * m[1][2] - m[0][2] * m[1][1], m[0][2] * m[1][0] - m[0][0] * m[1][2],
        m[0][0] * m[1][1] - m[0][1] * m[1][0]};
    float determinant = m[0][0] * c[0] + m[0][1] * c[1] + m[0][2] * c[2];
    // A world matrix that flattens space has no inverse; the normal matrix then becomes all zeros
    // instead of infinities.
    float inverse = determinant != 0.0f ? 1.0f / determinant : 0.0f;
    // The cofactors over the determinant form the inverse transpose, which
    // carries normals into world space.
    for (int i = 0; i < 9; ++i)
        fNormalMatrix[i] = c[i] * inverse;
    fMatricesDirty = false;
}

// Fills fLightValues from the enabled lights, at most once per change of the light stamp, however
// many programs then upload the array.
void IDirect3DDevice9::PackLights()
{
    if (fPackedAt == fChangedAt[compat::d3d9::kLightUniforms])
        return;
    fPackedAt = fChangedAt[compat::d3d9::kLightUniforms];
    UINT count = 0;
    for (const auto& entry : fLights)
    {
        // Skipped lights take no slot: UploadUniforms sends the first fLightCount entries, so the
        // enabled ones must be packed without gaps. The map yields them in ascending index order,
        // which decides who gets the slots.
        if (!entry.second.fEnabled || count == compat::d3d9::kMaxActiveLights)
            continue;
        const D3DLIGHT9& l = entry.second.fLight;
        // One light fills six vectors of four floats, v[0] to v[23], so kLightVectors must not
        // drop below 6 and the order must match what the shaders read.
        float* v = fLightValues + count * compat::d3d9::kLightVectors * 4;
        SetColour(v, l.Diffuse);
        SetColour(v + 4, l.Ambient);
        const float position[8] = {l.Position.x, l.Position.y, l.Position.z, l.Range, l.Direction.x, l.Direction.y,
            l.Direction.z, l.Falloff};
        std::memcpy(v + 8, position, sizeof(position));
        v[16] = l.Attenuation0;
        v[17] = l.Attenuation1;
        v[18] = l.Attenuation2;
        v[19] = 0.0f;
        // Theta and Phi are whole cone angles; the test uses half of each.
        v[20] = std::cos(l.Theta * 0.5f);
        // Storing cosines lets a cone test compare against a dot product without an arc cosine. A
        // Phi of 90 degrees is stored as cos 45, about 0.707; a wider cone has the smaller cosine.
        v[21] = std::cos(l.Phi * 0.5f);
        v[22] = v[23] = 0.0f;
        ++count;
    }
}

// glUniform calls write to the program in use, so aProgram must already be current, and
// UpdateMatrices must have run for the matrices to be fresh. PrepareDraw sees to both.
void IDirect3DDevice9::UploadUniforms(compat::d3d9::FfpProgram& aProgram)
{
    using namespace compat::d3d9;
    // True once for each group whose values this program has not taken yet.
    auto due = [&](FfpUniformGroup aGroup) {
        // Uniform values belong to a program object, so each program remembers the stamp it last
        // took. If the transforms were stamped 7 and one program holds 7 while another holds 3,
        // only the second uploads, when it is next used.
        if (aProgram.fUploaded[aGroup] == fChangedAt[aGroup])
            return false;
        aProgram.fUploaded[aGroup] = fChangedAt[aGroup];
        return true;
    };
    // A negative location means the program has no such uniform; a program with neither lights nor
    // material is treated as unlit and skips the world matrix and everything after the factor.
    bool lit = aProgram.fLights >= 0 || aProgram.fMaterial >= 0;
    // Row-major matrices read as column-major are their transposes, so the
    // shaders' matrix x column vector is the row vector x matrix product.
    if (due(kTransformUniforms))
    {
        glUniformMatrix4fv(aProgram.fWvp, 1, GL_FALSE, &fWvp.m[0][0]);
        if (lit)
        {
            glUniformMatrix4fv(aProgram.fWorld, 1, GL_FALSE, &fWorld.m[0][0]);
            glUniformMatrix3fv(aProgram.fNormalMatrix, 1, GL_FALSE, fNormalMatrix);
        }
    }
    if (due(kViewportUniforms))
        glUniform4f(aProgram.fFix, 1.0f / fViewport.Width, 1.0f / fViewport.Height, 0.0f, 0.0f);
    if (due(kFactorUniforms) && aProgram.fFactor >= 0)
    {
        float factor[4];
        ToFloats(fStates.fRender[D3DRS_TEXTUREFACTOR], factor);
        glUniform4fv(aProgram.fFactor, 1, factor);
    }
    if (!lit)
        return;
    if (due(kMaterialUniforms))
    {
        float material[16];
        SetColour(material, fMaterial.Diffuse);
        SetColour(material + 4, fMaterial.Ambient);
        SetColour(material + 8, fMaterial.Specular);
        SetColour(material + 12, fMaterial.Emissive);
        glUniform4fv(aProgram.fMaterial, 4, material);
    }
    if (due(kAmbientUniforms))
    {
        float ambient[4];
        ToFloats(fStates.fRender[D3DRS_AMBIENT], ambient);
        glUniform4fv(aProgram.fAmbient, 1, ambient);
    }
    if (due(kLightUniforms) && fLightCount > 0)
    {
        // Packing waits until a lit program needs the values, so changes made between draws cost
        // one repack.
        PackLights();
        glUniform4fv(aProgram.fLights, GLsizei(fLightCount * kLightVectors), fLightValues);
    }
}

// Brings OpenGL up to date with the device's state and returns false when no program can be had
// for it. The order matters: the program is chosen and made current before its uniforms are sent,
// and the texture is bound before its sampler parameters are set.
bool IDirect3DDevice9::PrepareDraw()
{
    if (fDirtyGroups != 0)
    {
        compat::d3d9::ApplyRenderStates(fStates, fDirtyGroups, !fBackBuffer.HoldsAlphaAtOne());
        fDirtyGroups = 0;
    }
    UpdateMatrices();

    if (fProgramDirty || fpProgram == nullptr)
    {
        uint64_t key = compat::d3d9::MakeFfpKey(fFvf, fStates, fpTexture != nullptr, fLightTypes, fLightCount);
        fpProgram = fPrograms.Get(key);
        // fProgramDirty and fProgramKey stay as they were on failure, and the null fpProgram makes
        // the next draw ask again.
        if (fpProgram == nullptr)
            return false;
        fProgramKey = key;
        fProgramDirty = false;
    }
    if (fpProgram->fProgram != fUsedProgram)
    {
        glUseProgram(fpProgram->fProgram);
        fUsedProgram = fpProgram->fProgram;
    }
    UploadUniforms(*fpProgram);

    unsigned texture = fpTexture != nullptr ? fpTexture->GlTexture() : 0;
    // A true result is taken to mean that the upload left this texture bound, so the cached name
    // is updated and the bind below is skipped.
    if (fpTexture != nullptr && fpTexture->UploadPending())
        fBoundTexture = texture;
    if (texture != fBoundTexture)
    {
        glBindTexture(GL_TEXTURE_2D, texture);
        fBoundTexture = texture;
    }
    if (fpTexture != nullptr)
    {
        compat::d3d9::SamplerGl sampler = compat::d3d9::ToGlSampler(fStates, fpTexture->LevelCount() > 1);
        // Filters and wrap modes are stored in the OpenGL texture object, so the last applied
        // values are kept per texture, not per device. Switching between textures with unchanged
        // settings sends nothing.
        const int wanted[4] = {sampler.fMin, sampler.fMag, sampler.fWrapS, sampler.fWrapT};
        const GLenum names[4] = {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER, GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T};
        for (int i = 0; i < 4; ++i)
            if (fpTexture->fAppliedSampler[i] != wanted[i])
            {
                glTexParameteri(GL_TEXTURE_2D, names[i], wanted[i]);
                fpTexture->fAppliedSampler[i] = wanted[i];
            }
    }
    return true;
}

// A draw blended by source alpha against inverse source alpha whose every
// fragment has an alpha of 0 (a sprite faded out to nothing: the renderer
// draws a blend of 0 through a texture factor of alpha 0), and which writes
// neither depth nor stencil, leaves every pixel as it was: destination times
// one plus source times zero. It is not rasterised; a full-screen fader at
// rest would otherwise cost a whole pass over the picture every frame.
bool IDirect3DDevice9::LeavesPixelsAsTheyAre() const
{
    const DWORD* render = fStates.fRender;
    if (!render[D3DRS_ALPHABLENDENABLE] || render[D3DRS_SRCBLEND] != D3DBLEND_SRCALPHA
        || render[D3DRS_DESTBLEND] != D3DBLEND_INVSRCALPHA || render[D3DRS_STENCILENABLE])
        return false;
    // Depth is written only with a depth buffer present, the depth test on and the write mask set;
    // lacking one of these, the draw cannot alter depth.
    if (fBackBuffer.HasDepth() && render[D3DRS_ZENABLE] != D3DZB_FALSE && render[D3DRS_ZWRITEENABLE])
        return false;
    // The key is the one PrepareDraw stored, so this may be asked only after PrepareDraw has
    // succeeded for the same draw.
    return compat::d3d9::GivesZeroAlpha(fProgramKey, render[D3DRS_TEXTUREFACTOR]);
}

bool IDirect3DDevice9::BindVertices(UINT aFirstVertex, UINT aVertexCount)
{
    if (fpStream == nullptr || (fFvf & D3DFVF_XYZ) == 0 || fStreamStride == 0)
        return false;
    // Computed in 64 bits so that large arguments cannot wrap past the check. With offset 0,
    // stride 32, first vertex 4 and 4 vertices the end is 256, which a buffer of 256 bytes just
    // satisfies.
    uint64_t end = fStreamOffset + (uint64_t(aFirstVertex) + aVertexCount) * fStreamStride;
    if (end > fpStream->Storage().Length())
        return false;

    unsigned buffer = fpStream->Storage().GlBuffer();
    // The first vertex is not part of the comparison because the draw call receives it; draws from
    // different places in one buffer share a layout.
    if (buffer == fAppliedBuffer && fStreamOffset == fAppliedOffset && fStreamStride == fAppliedStride
        && fFvf == fAppliedFvf)
        return true;
    fAppliedBuffer = buffer;
    fAppliedOffset = fStreamOffset;
    fAppliedStride = fStreamStride;
    fAppliedFvf = fFvf;

    Layout layout = LayoutOf(fFvf);
    // glVertexAttribPointer records the buffer bound at that moment, so this bind has to precede
    // the attribute calls.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Points one attribute at its component, or disables it when the offset is negative.
    // fEnabledAttributes mirrors the enabled arrays, one bit each, so only real changes reach
    // OpenGL.
    auto attribute = [&](unsigned aIndex, int aOffset, int aSize) {
        unsigned bit = 1u << aIndex;
        if (aOffset < 0)
        {
            if (fEnabledAttributes & bit)
                glDisableVertexAttribArray(aIndex);
            fEnabledAttributes &= ~bit;
            return;
        }
        if (!(fEnabledAttributes & bit))
            glEnableVertexAttribArray(aIndex);
        fEnabledAttributes |= bit;
        glVertexAttribPointer(aIndex, aSize, GL_FLOAT, GL_FALSE, GLsizei(fStreamStride),
            reinterpret_cast<const void*>(uintptr_t(fStreamOffset + aOffset)));
    };
    attribute(compat::d3d9::kPosition, 0, 3);
    attribute(compat::d3d9::kNormal, layout.fNormal, 3);
    attribute(compat::d3d9::kColour, layout.fColour, 4);
    attribute(compat::d3d9::kTexCoord, layout.fTexCoord, 2);
    return true;
}

HRESULT IDirect3DDevice9::DrawPrimitive(D3DPRIMITIVETYPE aType, UINT aStartVertex, UINT aCount)
{
    UINT vertices = compat::d3d9::VertexCount(aType, aCount);
    // The vertex range is checked before PrepareDraw, so a draw refused for its vertices leaves
    // render states, program and uniforms untouched.
    if (vertices == 0 || !BindVertices(aStartVertex, vertices) || !PrepareDraw())
        return D3DERR_INVALIDCALL;
    // With drawing off, the call is still validated and its state applied, so the caller gets the
    // same result codes either way.
    if (!compat::d3d9::DrawsFrames())
    {
        compat::d3d9::NoteSkippedDrawing();
        return D3D_OK;
    }
    if (LeavesPixelsAsTheyAre())
        return D3D_OK;
    glDrawArrays(compat::d3d9::ToGlPrimitive(aType), GLint(aStartVertex), GLsizei(vertices));
    return D3D_OK;
}

HRESULT IDirect3DDevice9::DrawIndexedPrimitive(D3DPRIMITIVETYPE aType, INT aBaseVertex, UINT aMinIndex,
    UINT aVertexCount, UINT aStartIndex, UINT aCount)
{
    UINT indices = compat::d3d9::VertexCount(aType, aCount);
    if (indices == 0 || fpIndices == nullptr || aBaseVertex < 0)
        return D3DERR_INVALIDCALL;
    UINT indexSize = fpIndices->Format() == D3DFMT_INDEX16 ? 2 : 4;
    // Nine 16-bit indices from a start of 3 need (3 + 9) * 2 = 24 bytes in the buffer.
    if ((uint64_t(aStartIndex) + indices) * indexSize > fpIndices->Storage().Length())
        return D3DERR_INVALIDCALL;
    // The range checked is the one the caller declares: base 100, minimum index 4 and 20 vertices
    // cover vertices 104 to 123. The cast relies on negative bases having been refused above.
    if (!BindVertices(UINT(aBaseVertex) + aMinIndex, aVertexCount) || !PrepareDraw())
        return D3DERR_INVALIDCALL;
    if (!compat::d3d9::DrawsFrames())
    {
        compat::d3d9::NoteSkippedDrawing();
        return D3D_OK;
    }
    if (LeavesPixelsAsTheyAre())
        return D3D_OK;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, fpIndices->Storage().GlBuffer());
    // OpenGL adds the base vertex to each index itself, so the vertex layout need not be set again
    // when only the base changes. The start index is passed as a byte offset into the bound index
    // buffer.
    glDrawElementsBaseVertex(compat::d3d9::ToGlPrimitive(aType), GLsizei(indices),
        indexSize == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(uintptr_t(aStartIndex) * indexSize), aBaseVertex);
    return D3D_OK;
}
