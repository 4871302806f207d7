/*
 * Carries out Direct3D 9 device calls on an OpenGL context and a back buffer. Most setters store
 * the value and mark what depends on it: a state group in fDirtyGroups, a set of uniforms through
 * Changed, or the whole program through fProgramDirty. Viewports and clears go to OpenGL at once,
 * so the device's context has to be current. Bound textures and buffers are held as plain pointers
 * without a reference, so ForgetTexture and ForgetBuffer must be called when one ends.
 */
#include "d3d9/device.h"

#include "d3d9/caps.h"
#include "d3d9/contexts.h"
#include "d3d9/errors.h"
#include "d3d9/gl.h"
#include "d3d9/testing.h"
#include "win32/sdl_window.h"
#include "win32/trace.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Gives a new buffer to the caller when it was made whole.
template <typename Buffer>
HRESULT HandOver(Buffer* apBuffer, Buffer** oppBuffer)
{
    // On every failure the caller's pointer stays as it was.
    if (apBuffer == nullptr)
        return E_OUTOFMEMORY;
    if (!apBuffer->Storage().IsValid() || compat::d3d9::TakeRefusedBufferCreation())
    {
        // The buffer object exists but has not been handed out, so it has to be released here or
        // it would leak.
        apBuffer->Release();
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    *oppBuffer = apBuffer;
    return D3D_OK;
}

D3DMATRIX Identity()
{
    D3DMATRIX m{};
    m._11 = m._22 = m._33 = m._44 = 1.0f;
    return m;
}

} // namespace

// Checks the parameters before touching the window or OpenGL, so a refused call changes nothing.
// The context comes next, because the back buffer and the queries need it, and the caller's
// pointer is written last, once all has worked.
HRESULT IDirect3DDevice9::Create(IDirect3D9* apDirect3D, HWND apWindow, const D3DPRESENT_PARAMETERS& aParameters,
    IDirect3DDevice9** oppDevice)
{
    SDL_Window* window = compat::win32::SdlWindow(apWindow);
    if (window == nullptr)
        return D3DERR_INVALIDCALL;
    // An unknown format is filled in only for a windowed device; full screen it stays unknown and
    // is refused below.
    D3DFORMAT format = aParameters.BackBufferFormat;
    if (format == D3DFMT_UNKNOWN && aParameters.Windowed)
        format = D3DFMT_X8R8G8B8;
    if (format != D3DFMT_X8R8G8B8 && format != D3DFMT_A8R8G8B8 && format != D3DFMT_R5G6B5)
        return D3DERR_INVALIDCALL;
    // D3DFMT_UNKNOWN stands for no depth buffer from here on; the caller's depth format is not
    // even looked at when the automatic one is off.
    D3DFORMAT depth = aParameters.EnableAutoDepthStencil ? aParameters.AutoDepthStencilFormat : D3DFMT_UNKNOWN;
    if (depth != D3DFMT_UNKNOWN && depth != D3DFMT_D24S8 && depth != D3DFMT_D16)
        return D3DERR_INVALIDCALL;
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    // Each side falls back to the window's size by itself, so a caller may give only one of them.
    UINT width = aParameters.BackBufferWidth != 0 ? aParameters.BackBufferWidth : UINT(windowWidth);
    UINT height = aParameters.BackBufferHeight != 0 ? aParameters.BackBufferHeight : UINT(windowHeight);

    if (!aParameters.Windowed)
        compat::win32::CoverScreen(window);
    SDL_GLContext context = compat::d3d9::MakeContext(window);
    if (context == nullptr)
        return D3DERR_NOTAVAILABLE;

    auto* device = new (std::nothrow) IDirect3DDevice9();
    if (device == nullptr)
    {
        // No device owns the context yet, so it is ended by hand. After the assignments below the
        // destructor does this.
        compat::d3d9::EndContext(window, context);
        return E_OUTOFMEMORY;
    }
    // All three members are set, and the reference on the Direct3D object taken, before the first
    // step that can fail: the destructor reads them, and releases that object.
    device->fpContext = context;
    device->fpWindow = apWindow;
    device->fpDirect3D = apDirect3D;
    apDirect3D->AddRef();
    if (!device->fBackBuffer.Create(width, height, format, depth))
    {
        device->Release();
        return D3DERR_NOTAVAILABLE;
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // maxSize stays 0 if the query writes nothing; the limit is then 2048, the least that is ever
    // reported.
    device->fMaxTextureSize = UINT(std::max(maxSize, 2048));
    apDirect3D->SetMaxTextureSize(device->fMaxTextureSize);

    // The states depend on whether there is a depth buffer, so they are set only once its format
    // is settled.
    compat::d3d9::ResetStates(device->fStates, depth != D3DFMT_UNKNOWN);
    device->fWorld = device->fView = device->fProjection = Identity();
    // Starts as the whole back buffer with the full depth range. The OpenGL calls below repeat the
    // same values, as SetViewport will not run until the program calls it.
    device->fViewport = D3DVIEWPORT9{0, 0, width, height, 0.0f, 1.0f};
    glViewport(0, 0, width, height);
    glDepthRange(0.0, 1.0);
    // Flat shading takes the first vertex's colour.
    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
    glFrontFace(GL_CCW);
    // Only texture unit 0 is used.
    glActiveTexture(GL_TEXTURE0);
    device->fPacer.Start(window, device->fBackBuffer.RendersInSoftware());
    device->fBackBuffer.Bind();
    *oppDevice = device;
    return D3D_OK;
}

// Takes things down in reverse order. Programs and back buffer hold OpenGL names, which can be
// deleted only while their context is current, and EndContext leaves none current. The Direct3D
// object goes last. A device that never got a context skips the OpenGL part.
IDirect3DDevice9::~IDirect3DDevice9()
{
    compat::win32::TraceCall("Release device");
    if (fpContext != nullptr)
    {
        // The programs and the back buffer go with the context.
        fPrograms.Destroy();
        fBackBuffer.Destroy();
        compat::d3d9::EndContext(compat::win32::SdlWindow(fpWindow), static_cast<SDL_GLContext>(fpContext));
    }
    if (fpDirect3D != nullptr)
        fpDirect3D->Release();
}

// Clears the selection if it is this texture, which also changes the program, since drawing with
// and without a texture use different ones. The note of the bound name is dropped even when
// another texture is selected, because this one may still be bound from earlier.
void IDirect3DDevice9::ForgetTexture(IDirect3DBaseTexture9* apTexture)
{
    if (fpTexture == apTexture)
    {
        fpTexture = nullptr;
        fProgramDirty = true;
    }
    // The texture's OpenGL name may come back for another texture.
    fBoundTexture = kUnknownName;
}

// Serves vertex and index buffers alike, which is why it takes an untyped pointer and compares it
// with both.
void IDirect3DDevice9::ForgetBuffer(const void* apBuffer)
{
    if (fpStream == apBuffer)
        fpStream = nullptr;
    if (fpIndices == apBuffer)
        fpIndices = nullptr;
    // The buffer's OpenGL name may come back for another buffer.
    fAppliedBuffer = 0;
}

HRESULT IDirect3DDevice9::BeginScene()
{
    compat::win32::TraceCall("BeginScene");
    // Scenes do not nest: a second BeginScene without EndScene fails and leaves the first one
    // open.
    if (fInScene)
        return D3DERR_INVALIDCALL;
    fInScene = true;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::EndScene()
{
    compat::win32::TraceCall("EndScene");
    if (!fInScene)
        return D3DERR_INVALIDCALL;
    fInScene = false;
    return D3D_OK;
}

// Shows the whole back buffer in the device's own window; parts, another window and dirty regions
// are refused.
HRESULT IDirect3DDevice9::Present(const RECT* apSource, const RECT* apDestination, HWND apOverride,
    const void* apDirtyRegion)
{
    compat::win32::TraceCall("Present");
    if (apSource != nullptr || apDestination != nullptr || apOverride != nullptr || apDirtyRegion != nullptr)
        return D3DERR_INVALIDCALL;
    if (compat::d3d9::DrawsFrames())
        fBackBuffer.Present(fpWindow);
    // Waits even when frames are not drawn, so the program's pace does not hang on that setting.
    fPacer.Wait();
    // Presenting opened the colour-write mask.
    fDirtyGroups |= compat::d3d9::kColourWriteGroup;
    return D3D_OK;
}

// There is one swap chain with one back buffer, so both indices must be 0. Each call makes a new
// surface object, which the caller has to release; two calls give different pointers.
HRESULT IDirect3DDevice9::GetBackBuffer(UINT aSwapChain, UINT aIndex, D3DBACKBUFFER_TYPE aType,
    IDirect3DSurface9** oppSurface)
{
    if (oppSurface == nullptr || aSwapChain != 0 || aIndex != 0 || aType != D3DBACKBUFFER_TYPE_MONO)
        return D3DERR_INVALIDCALL;
    *oppSurface = new (std::nothrow) IDirect3DSurface9(this);
    return *oppSurface != nullptr ? D3D_OK : E_OUTOFMEMORY;
}

// Clears the parts of the rectangles that lie inside the viewport, or the whole viewport when no
// rectangles are given. Asking for depth or stencil without a depth buffer fails before anything
// is cleared, colour included.
HRESULT IDirect3DDevice9::Clear(DWORD aCount, const D3DRECT* apRects, DWORD aFlags, D3DCOLOR aColour, float aZ,
    DWORD aStencil)
{
    if ((aFlags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) != 0 && !fBackBuffer.HasDepth())
        return D3DERR_INVALIDCALL;
    if (aCount > 0 && apRects == nullptr)
        return D3DERR_INVALIDCALL;
    GLbitfield mask = 0;
    if (aFlags & D3DCLEAR_TARGET)
        mask |= GL_COLOR_BUFFER_BIT;
    if (aFlags & D3DCLEAR_ZBUFFER)
        mask |= GL_DEPTH_BUFFER_BIT;
    if (aFlags & D3DCLEAR_STENCIL)
        mask |= GL_STENCIL_BUFFER_BIT;
    if (mask == 0)
        return D3D_OK;

    if (mask & GL_COLOR_BUFFER_BIT)
    {
        float colour[4];
        compat::d3d9::ToFloats(aColour, colour);
        // The clear would otherwise write the colour's own alpha into a back buffer whose alpha
        // has to stay 1.
        if (fBackBuffer.HoldsAlphaAtOne())
            colour[3] = 1.0f;
        glClearColor(colour[0], colour[1], colour[2], colour[3]);
    }
    if (mask & GL_DEPTH_BUFFER_BIT)
        glClearDepth(std::clamp(aZ, 0.0f, 1.0f));
    // Only the low 8 bits count: 0x1FF clears to 0xFF.
    if (mask & GL_STENCIL_BUFFER_BIT)
        glClearStencil(GLint(aStencil & 0xFF));
    // Clearing ignores the write masks: they are opened here and set again
    // before the next draw. The stencil write mask is never narrowed.
    using compat::d3d9::kColourWriteGroup;
    using compat::d3d9::kDepthGroup;
    // The mask in OpenGL is known to be open only when no change is pending and the state has all
    // four channel bits (0xF). In any other case it is opened, and the group marked so that the
    // program's own mask comes back.
    if ((mask & GL_COLOR_BUFFER_BIT)
        && ((fDirtyGroups & kColourWriteGroup) || fStates.fRender[D3DRS_COLORWRITEENABLE] != 0xF))
    {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        fDirtyGroups |= compat::d3d9::kColourWriteGroup;
    }
    // Same reasoning for depth: a pending change means that OpenGL may still hold an older mask
    // than the state says.
    if ((mask & GL_DEPTH_BUFFER_BIT) && ((fDirtyGroups & kDepthGroup) || !fStates.fRender[D3DRS_ZWRITEENABLE]))
    {
        glDepthMask(GL_TRUE);
        fDirtyGroups |= compat::d3d9::kDepthGroup;
    }
    const D3DVIEWPORT9& v = fViewport;
    const LONG width = LONG(fBackBuffer.Width()), height = LONG(fBackBuffer.Height());
    // A clear of every buffer over the whole surface leaves nothing of the
    // drawing left undone before it.
    const GLbitfield everything =
        GL_COLOR_BUFFER_BIT | (fBackBuffer.HasDepth() ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0);
    bool scissor = false;
    auto clearRect = [&](LONG aLeft, LONG aTop, LONG aRight, LONG aBottom) {
        // In a 640 x 480 viewport at the origin, the rectangle (600, 400)-(700, 500) shrinks to
        // (600, 400)-(640, 480). One that lies wholly outside ends up with left >= right or top >=
        // bottom and is dropped.
        LONG left = std::max(aLeft, LONG(v.X)), top = std::max(aTop, LONG(v.Y));
        LONG right = std::min(aRight, LONG(v.X + v.Width)), bottom = std::min(aBottom, LONG(v.Y + v.Height));
        if (left >= right || top >= bottom)
            return;
        // While frames are not drawn the clear is only noted, so it is known that the picture is
        // out of date.
        if (!compat::d3d9::DrawsFrames())
        {
            compat::d3d9::NoteSkippedDrawing();
            return;
        }
        bool whole = left == 0 && top == 0 && right == width && bottom == height;
        if (whole && mask == everything)
            compat::d3d9::ForgetSkippedDrawing();
        // scissor mirrors whether the test is on in OpenGL, so it is switched only when a whole
        // clear follows a partial one or the reverse. The scissor is needed because glClear takes
        // no notice of the viewport.
        if (whole != !scissor)
        {
            scissor = !whole;
            if (scissor)
                glEnable(GL_SCISSOR_TEST);
            else
                glDisable(GL_SCISSOR_TEST);
        }
        // The back buffer's rows run from the top, as OpenGL's window rows do here.
        if (scissor)
            glScissor(left, top, right - left, bottom - top);
        glClear(mask);
    };
    if (aCount == 0)
        clearRect(LONG(v.X), LONG(v.Y), LONG(v.X + v.Width), LONG(v.Y + v.Height));
    for (DWORD i = 0; i < aCount; ++i)
        clearRect(apRects[i].x1, apRects[i].y1, apRects[i].x2, apRects[i].y2);
    // Left off, because the next Clear starts from the belief that it is off.
    if (scissor)
        glDisable(GL_SCISSOR_TEST);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetRenderState(D3DRENDERSTATETYPE aState, DWORD aValue)
{
    if (!compat::d3d9::IsRenderState(aState))
        return D3DERR_INVALIDCALL;
    // Setting the same value again is common and costs nothing here, as no group is marked.
    if (fStates.fRender[aState] == aValue)
        return D3D_OK;
    fStates.fRender[aState] = aValue;
    fDirtyGroups |= compat::d3d9::RenderGroupOf(aState);
    // Most states need only their group. The texture factor and ambient colour also reach the
    // program as uniforms, while lighting and vertex colour decide which program is used.
    if (aState == D3DRS_TEXTUREFACTOR)
        Changed(compat::d3d9::kFactorUniforms);
    else if (aState == D3DRS_AMBIENT)
        Changed(compat::d3d9::kAmbientUniforms);
    else if (aState == D3DRS_LIGHTING || aState == D3DRS_COLORVERTEX)
        fProgramDirty = true;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetTextureStageState(DWORD aStage, D3DTEXTURESTAGESTATETYPE aState, DWORD aValue)
{
    if (aStage != 0 || !compat::d3d9::IsStageState(aState))
        return D3DERR_INVALIDCALL;
    // Any change of a stage state may call for another program, so there is no finer mark than
    // that.
    if (fStates.fStage[aState] != aValue)
    {
        fStates.fStage[aState] = aValue;
        fProgramDirty = true;
    }
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetSamplerState(DWORD aSampler, D3DSAMPLERSTATETYPE aState, DWORD aValue)
{
    if (aSampler != 0 || !compat::d3d9::IsSamplerState(aState))
        return D3DERR_INVALIDCALL;
    fStates.fSampler[aState] = aValue;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetTransform(D3DTRANSFORMSTATETYPE aState, const D3DMATRIX* apMatrix)
{
    if (apMatrix == nullptr)
        return D3DERR_INVALIDCALL;
    switch (aState)
    {
    case D3DTS_WORLD:
        fWorld = *apMatrix;
        break;
    case D3DTS_VIEW:
        fView = *apMatrix;
        break;
    case D3DTS_PROJECTION:
        fProjection = *apMatrix;
        break;
    default:
        return D3DERR_INVALIDCALL;
    }
    // Both marks are needed: one for the matrices worked out from these three, the other for the
    // uniforms that carry them. An unknown transform has returned before this and marks nothing.
    fMatricesDirty = true;
    Changed(compat::d3d9::kTransformUniforms);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetTransform(D3DTRANSFORMSTATETYPE aState, D3DMATRIX* apMatrix)
{
    if (apMatrix == nullptr)
        return D3DERR_INVALIDCALL;
    switch (aState)
    {
    case D3DTS_WORLD:
        *apMatrix = fWorld;
        return D3D_OK;
    case D3DTS_VIEW:
        *apMatrix = fView;
        return D3D_OK;
    case D3DTS_PROJECTION:
        *apMatrix = fProjection;
        return D3D_OK;
    default:
        return D3DERR_INVALIDCALL;
    }
}

HRESULT IDirect3DDevice9::SetViewport(const D3DVIEWPORT9* apViewport)
{
    // The sums are made in 64 bits, as X = 0xFFFFFFFF with Width = 2 would wrap round to 1 and
    // pass. The viewport therefore always lies inside the back buffer, and Clear relies on that
    // when it tells a whole clear from a partial one.
    if (apViewport == nullptr || apViewport->Width == 0 || apViewport->Height == 0
        || uint64_t(apViewport->X) + apViewport->Width > fBackBuffer.Width()
        || uint64_t(apViewport->Y) + apViewport->Height > fBackBuffer.Height())
        return D3DERR_INVALIDCALL;
    fViewport = *apViewport;
    // With the picture's top row first, the viewport's top edge is OpenGL's y.
    glViewport(GLint(fViewport.X), GLint(fViewport.Y), GLsizei(fViewport.Width), GLsizei(fViewport.Height));
    glDepthRange(fViewport.MinZ, fViewport.MaxZ);
    Changed(compat::d3d9::kViewportUniforms);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetViewport(D3DVIEWPORT9* apViewport)
{
    if (apViewport == nullptr)
        return D3DERR_INVALIDCALL;
    *apViewport = fViewport;
    return D3D_OK;
}

// A light that is already known keeps its on or off state and only gets new values; a new one
// starts switched off.
HRESULT IDirect3DDevice9::SetLight(DWORD aIndex, const D3DLIGHT9* apLight)
{
    if (apLight == nullptr || apLight->Type < D3DLIGHT_POINT || apLight->Type > D3DLIGHT_DIRECTIONAL)
        return D3DERR_INVALIDCALL;
    auto found = fLights.find(aIndex);
    if (found == fLights.end())
        fLights[aIndex] = Light{*apLight, false};
    else
        found->second.fLight = *apLight;
    LightsChanged();
    return D3D_OK;
}

HRESULT IDirect3DDevice9::LightEnable(DWORD aIndex, BOOL aEnable)
{
    auto found = fLights.find(aIndex);
    if (found == fLights.end())
    {
        // A light switched on before it was set is white and shines along +z.
        D3DLIGHT9 light{};
        light.Type = D3DLIGHT_DIRECTIONAL;
        light.Diffuse = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 0.0f};
        light.Direction = D3DVECTOR{0.0f, 0.0f, 1.0f};
        found = fLights.emplace(aIndex, Light{light, false}).first;
    }
    // The limit is checked only when a light goes from off to on, so enabling a lit one again
    // succeeds even at the limit. When it is refused, a light just made above stays in the list,
    // switched off.
    if (aEnable && !found->second.fEnabled)
    {
        UINT enabled = 0;
        for (const auto& entry : fLights)
            enabled += entry.second.fEnabled ? 1 : 0;
        if (enabled >= compat::d3d9::kMaxActiveLights)
            return D3DERR_INVALIDCALL;
    }
    found->second.fEnabled = aEnable != FALSE;
    LightsChanged();
    return D3D_OK;
}

// Rebuilds the list of enabled light types from nothing after each change to a light. The bound in
// the loop keeps fLightTypes from overrunning, whatever the lights say.
void IDirect3DDevice9::LightsChanged()
{
    fLightCount = 0;
    for (const auto& entry : fLights)
        if (entry.second.fEnabled && fLightCount < compat::d3d9::kMaxActiveLights)
            fLightTypes[fLightCount++] = entry.second.fLight.Type;
    // A program serves one set of light types.
    fProgramDirty = true;
    Changed(compat::d3d9::kLightUniforms);
}

HRESULT IDirect3DDevice9::SetMaterial(const D3DMATERIAL9* apMaterial)
{
    if (apMaterial == nullptr)
        return D3DERR_INVALIDCALL;
    // The material is made up of values only, so the uniforms are renewed and the program stays.
    fMaterial = *apMaterial;
    Changed(compat::d3d9::kMaterialUniforms);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetTexture(DWORD aStage, IDirect3DBaseTexture9* apTexture)
{
    if (aStage != 0)
        return D3DERR_INVALIDCALL;
    // Every texture of the stand-in is a 2-D texture.
    auto* texture = static_cast<IDirect3DTexture9*>(apTexture);
    // The program depends on whether there is a texture, not on which one: going from one texture
    // to another keeps it, going to or from null does not.
    if ((texture == nullptr) != (fpTexture == nullptr))
        fProgramDirty = true;
    fpTexture = texture;
    return D3D_OK;
}

// Usage, vertex format and pool are accepted and ignored; only the length shapes the buffer.
HRESULT IDirect3DDevice9::CreateVertexBuffer(UINT aLength, DWORD, DWORD, D3DPOOL, IDirect3DVertexBuffer9** oppBuffer,
    HANDLE* apShared)
{
    if (oppBuffer == nullptr || aLength == 0 || apShared != nullptr)
        return D3DERR_INVALIDCALL;
    return HandOver(new (std::nothrow) IDirect3DVertexBuffer9(this, aLength), oppBuffer);
}

HRESULT IDirect3DDevice9::CreateIndexBuffer(UINT aLength, DWORD, D3DFORMAT aFormat, D3DPOOL,
    IDirect3DIndexBuffer9** oppBuffer, HANDLE* apShared)
{
    // Indices are 16 or 32 bits wide. The format is kept with the buffer, as the length in bytes
    // does not tell the width.
    if (oppBuffer == nullptr || aLength == 0 || apShared != nullptr
        || (aFormat != D3DFMT_INDEX16 && aFormat != D3DFMT_INDEX32))
        return D3DERR_INVALIDCALL;
    return HandOver(new (std::nothrow) IDirect3DIndexBuffer9(this, aLength, aFormat), oppBuffer);
}

// Only notes the buffer, offset and stride. No reference is taken, and the values are not checked
// against the buffer's length.
HRESULT IDirect3DDevice9::SetStreamSource(UINT aStream, IDirect3DVertexBuffer9* apBuffer, UINT aOffset, UINT aStride)
{
    if (aStream != 0)
        return D3DERR_INVALIDCALL;
    fpStream = apBuffer;
    fStreamOffset = aOffset;
    fStreamStride = aStride;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetFVF(DWORD aFvf)
{
    // The vertex format decides which inputs the program reads, so a new one calls for another
    // program.
    if (fFvf != aFvf)
        fProgramDirty = true;
    fFvf = aFvf;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetIndices(IDirect3DIndexBuffer9* apBuffer)
{
    // Null is allowed and takes the index buffer away; as with the stream, no reference is held.
    fpIndices = apBuffer;
    return D3D_OK;
}
