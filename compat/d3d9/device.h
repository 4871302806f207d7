// The Direct3D 9 device over one OpenGL context: states, transforms, lights,
// the material, the bound texture and buffers, drawing, clearing and
// presenting. Bound textures and buffers are not referenced by the device;
// a resource that is released unbinds itself.
#pragma once

#include "d3d9/buffers.h"
#include "d3d9/ffp.h"
#include "d3d9/pacer.h"
#include "d3d9/presenter.h"
#include "d3d9/state.h"
#include "d3d9/textures.h"

#include <map>

class IDirect3D9;

class IDirect3DDevice9 : public IUnknown
{
public:
    HRESULT BeginScene();
    HRESULT EndScene();
    // Only whole-surface presentation: every argument must be null.
    HRESULT Present(const RECT* apSource, const RECT* apDestination, HWND apOverride, const void* apDirtyRegion);
    HRESULT GetBackBuffer(UINT aSwapChain, UINT aIndex, D3DBACKBUFFER_TYPE aType, IDirect3DSurface9** oppSurface);

    // Clears the viewport (or the given rectangles within it), whatever the
    // write masks say.
    HRESULT Clear(DWORD aCount, const D3DRECT* apRects, DWORD aFlags, D3DCOLOR aColour, float aZ, DWORD aStencil);

    HRESULT SetRenderState(D3DRENDERSTATETYPE aState, DWORD aValue);
    // Only stage 0 and sampler 0 exist.
    HRESULT SetTextureStageState(DWORD aStage, D3DTEXTURESTAGESTATETYPE aState, DWORD aValue);
    HRESULT SetSamplerState(DWORD aSampler, D3DSAMPLERSTATETYPE aState, DWORD aValue);
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE aState, const D3DMATRIX* apMatrix);
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE aState, D3DMATRIX* apMatrix);
    // A viewport reaching past the back buffer is refused.
    HRESULT SetViewport(const D3DVIEWPORT9* apViewport);
    HRESULT GetViewport(D3DVIEWPORT9* apViewport);
    HRESULT SetLight(DWORD aIndex, const D3DLIGHT9* apLight);
    // At most 8 lights are on at once.
    HRESULT LightEnable(DWORD aIndex, BOOL aEnable);
    HRESULT SetMaterial(const D3DMATERIAL9* apMaterial);
    HRESULT SetTexture(DWORD aStage, IDirect3DBaseTexture9* apTexture);

    HRESULT CreateVertexBuffer(UINT aLength, DWORD aUsage, DWORD aFvf, D3DPOOL aPool,
        IDirect3DVertexBuffer9** oppBuffer, HANDLE* apShared);
    HRESULT CreateIndexBuffer(UINT aLength, DWORD aUsage, D3DFORMAT aFormat, D3DPOOL aPool,
        IDirect3DIndexBuffer9** oppBuffer, HANDLE* apShared);
    HRESULT SetStreamSource(UINT aStream, IDirect3DVertexBuffer9* apBuffer, UINT aOffset, UINT aStride);
    HRESULT SetFVF(DWORD aFvf);
    HRESULT SetIndices(IDirect3DIndexBuffer9* apBuffer);
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE aType, UINT aStartVertex, UINT aCount);
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE aType, INT aBaseVertex, UINT aMinIndex, UINT aVertexCount,
        UINT aStartIndex, UINT aCount);

    // Inside the stand-in.
    static HRESULT Create(IDirect3D9* apDirect3D, HWND apWindow, const D3DPRESENT_PARAMETERS& aParameters,
        IDirect3DDevice9** oppDevice);
    ~IDirect3DDevice9() override;
    compat::d3d9::Presenter& BackBuffer() { return fBackBuffer; }
    UINT MaxTextureSize() const { return fMaxTextureSize; }
    void ForgetTexture(IDirect3DBaseTexture9* apTexture);
    void ForgetBuffer(const void* apBuffer);

    // Another part of the stand-in bound a texture of its own: the device
    // binds its texture again before the next draw.
    void TextureBindingChanged() { fBoundTexture = kUnknownName; }

private:
    struct Light
    {
        D3DLIGHT9 fLight;
        bool fEnabled;
    };
    static constexpr unsigned kUnknownName = ~0u;

    IDirect3DDevice9() = default;
    // Stamps a uniform group as changed (see FfpUniformGroup).
    void Changed(compat::d3d9::FfpUniformGroup aGroup) { fChangedAt[aGroup] = ++fStamp; }
    void LightsChanged();
    void UpdateMatrices();
    void PackLights();
    bool PrepareDraw();
    // Whether the draw about to be made leaves every pixel of the back
    // buffer as it is (see device_draw.cpp).
    bool LeavesPixelsAsTheyAre() const;
    void UploadUniforms(compat::d3d9::FfpProgram& aProgram);
    bool BindVertices(UINT aFirstVertex, UINT aVertexCount);

    // The key of the program the last PrepareDraw chose.
    uint64_t fProgramKey = 0;
    IDirect3D9* fpDirect3D = nullptr;
    HWND fpWindow = nullptr;
    void* fpContext = nullptr;
    UINT fMaxTextureSize = 2048;
    compat::d3d9::Presenter fBackBuffer;
    compat::d3d9::Pacer fPacer;
    compat::d3d9::FfpPrograms fPrograms;
    compat::d3d9::StateBlock fStates{};
    // Render-state groups not yet handed to OpenGL (see RenderGroup).
    unsigned fDirtyGroups = compat::d3d9::kAllRenderGroups;
    bool fInScene = false;

    D3DMATRIX fWorld{}, fView{}, fProjection{}, fWvp{};
    float fNormalMatrix[9] = {};
    bool fMatricesDirty = true;
    D3DVIEWPORT9 fViewport{};
    D3DMATERIAL9 fMaterial{};
    std::map<DWORD, Light> fLights;
    uint64_t fStamp = 1;
    uint64_t fChangedAt[compat::d3d9::kUniformGroups] = {1, 1, 1, 1, 1, 1};

    // The enabled lights as the programs take them, remade when lights change.
    D3DLIGHTTYPE fLightTypes[compat::d3d9::kMaxActiveLights] = {};
    UINT fLightCount = 0;
    float fLightValues[compat::d3d9::kMaxActiveLights * compat::d3d9::kLightVectors * 4] = {};
    uint64_t fPackedAt = 0;

    // The program of the current state; remade when the vertex layout,
    // lighting, the stage's operations, texture presence or lights change.
    compat::d3d9::FfpProgram* fpProgram = nullptr;
    bool fProgramDirty = true;
    unsigned fUsedProgram = kUnknownName;
    unsigned fBoundTexture = kUnknownName;

    IDirect3DTexture9* fpTexture = nullptr;
    IDirect3DVertexBuffer9* fpStream = nullptr;
    UINT fStreamOffset = 0;
    UINT fStreamStride = 0;
    DWORD fFvf = 0;
    IDirect3DIndexBuffer9* fpIndices = nullptr;
    unsigned fEnabledAttributes = 0;
    // The vertex layout last handed to OpenGL: buffer, offset, stride, format.
    unsigned fAppliedBuffer = 0;
    UINT fAppliedOffset = 0, fAppliedStride = 0;
    DWORD fAppliedFvf = 0;
};
