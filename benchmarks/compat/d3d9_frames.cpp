// Frames per second of the Direct3D 9 stand-in at 800 x 600 (run it with
// SDL_VIDEODRIVER=offscreen for the headless figure):
//   (a) clear and present only;
//   (b) a representative frame: a full-screen textured background, a lit
//       5000-triangle mesh, one stencil shadow pass (two volume passes and the
//       darkening quad) and 200 alpha-blended sprites,
// both fed the way the engine's rasterizer feeds the device (one dynamic
// buffer per vertex layout, refilled before each draw). Every frame ends by
// reading one back-buffer pixel, so each figure counts finished frames.
#include "d3d9/d3d9.h"
#include "d3d9/d3dx_math.h"
#include "win32/message.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

D3DMATRIX Identity()
{
    D3DXMATRIX m;
    return *D3DXMatrixScaling(&m, 1, 1, 1);
}

D3DMATRIX Ortho(float aWidth, float aHeight, float aNear, float aFar)
{
    D3DXMATRIX m;
    return *D3DXMatrixOrthoLH(&m, aWidth, aHeight, aNear, aFar);
}

D3DMATRIX Perspective(float aFovY, float aAspect, float aNear, float aFar)
{
    D3DXMATRIX m;
    return *D3DXMatrixPerspectiveFovLH(&m, aFovY, aAspect, aNear, aFar);
}

LRESULT Procedure(HWND apWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam)
{
    return aMessage == WM_NCCREATE ? 1 : DefWindowProcW(apWindow, aMessage, aWParam, aLParam);
}

class Frames
{
public:
    bool Init();
    void Release();
    void ClearAndPresent();
    void Representative();

private:
    IDirect3DTexture9* Texture(UINT aWidth, UINT aHeight, bool aRound);
    void Upload(IDirect3DVertexBuffer9* apBuffer, DWORD aFvf, UINT aStride, const std::vector<float>& aVertices);
    template <typename T>
    void UploadIndices(IDirect3DIndexBuffer9* apBuffer, const std::vector<T>& aIndices);
    void Sprite(IDirect3DTexture9* apTexture, float aX, float aY, float aWidth, float aHeight);
    void Finish();

    IDirect3D9* fpD3D = nullptr;
    IDirect3DDevice9* fpDevice = nullptr;
    IDirect3DVertexBuffer9* fpPositions = nullptr; // layout 1
    IDirect3DVertexBuffer9* fpTextured = nullptr;  // layout 3
    IDirect3DVertexBuffer9* fpLit = nullptr;       // layout 5
    IDirect3DIndexBuffer9* fpIndices16 = nullptr;
    IDirect3DIndexBuffer9* fpIndices32 = nullptr;
    IDirect3DTexture9* fpBackground = nullptr;
    IDirect3DTexture9* fpSprite = nullptr;
    IDirect3DTexture9* fpBlack = nullptr;
    std::vector<float> fMesh, fVolume;
    std::vector<uint16_t> fMeshIndices;
    std::vector<uint32_t> fVolumeIndices;
};

bool Frames::Init()
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = Procedure;
    windowClass.lpszClassName = "Frames";
    RegisterClassExA(&windowClass);
    HWND window = CreateWindowExA(0, "Frames", "Frames", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
        nullptr, nullptr);
    fpD3D = Direct3DCreate9(D3D_SDK_VERSION);
    if (window == nullptr || fpD3D == nullptr)
        return false;
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = 800;
    parameters.BackBufferHeight = 600;
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    parameters.BackBufferCount = 1;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.hDeviceWindow = window;
    parameters.Windowed = TRUE;
    parameters.EnableAutoDepthStencil = TRUE;
    parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
    parameters.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    parameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    if (FAILED(fpD3D->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters,
            &fpDevice)))
        return false;

    const DWORD usage = D3DUSAGE_DYNAMIC | D3DUSAGE_SOFTWAREPROCESSING | D3DUSAGE_WRITEONLY;
    fpDevice->CreateVertexBuffer(1200000, usage, D3DFVF_XYZ, D3DPOOL_DEFAULT, &fpPositions, nullptr);
    fpDevice->CreateVertexBuffer(5120, usage, D3DFVF_XYZ | D3DFVF_TEX1, D3DPOOL_DEFAULT, &fpTextured, nullptr);
    fpDevice->CreateVertexBuffer(320000, usage, D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1, D3DPOOL_DEFAULT, &fpLit,
        nullptr);
    fpDevice->CreateIndexBuffer(80000, usage, D3DFMT_INDEX16, D3DPOOL_DEFAULT, &fpIndices16, nullptr);
    fpDevice->CreateIndexBuffer(160000, usage, D3DFMT_INDEX32, D3DPOOL_DEFAULT, &fpIndices32, nullptr);
    fpBackground = Texture(800, 600, false);
    fpSprite = Texture(64, 64, true);
    fpBlack = Texture(1, 1, false);

    // A sphere of 50 x 50 quads: 5000 triangles.
    const int n = 50;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j)
        {
            float theta = 3.14159265f * i / n, phi = 6.2831853f * j / n;
            float x = std::sin(theta) * std::cos(phi), y = std::cos(theta), z = std::sin(theta) * std::sin(phi);
            fMesh.insert(fMesh.end(), {x, y, z, x, y, z, float(j) / n, float(i) / n});
        }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
        {
            uint16_t a = uint16_t(i * (n + 1) + j), b = uint16_t(a + 1), c = uint16_t(a + n + 1), d = uint16_t(c + 1);
            fMeshIndices.insert(fMeshIndices.end(), {a, b, c, b, d, c});
        }
    // A shadow volume: a 64-sided silhouette extruded away from the light.
    for (int k = 0; k < 64; ++k)
    {
        float a0 = 6.2831853f * k / 64, a1 = 6.2831853f * (k + 1) / 64;
        float x0 = std::cos(a0), z0 = std::sin(a0), x1 = std::cos(a1), z1 = std::sin(a1);
        fVolume.insert(fVolume.end(), {x0, 0, z0, x1, 0, z1, x0 * 3, -4, z0 * 3, x1 * 3, -4, z1 * 3});
        uint32_t v = uint32_t(k * 4);
        fVolumeIndices.insert(fVolumeIndices.end(), {v, v + 1, v + 3, v + 3, v + 2, v});
    }
    return fpPositions && fpTextured && fpLit && fpIndices16 && fpIndices32 && fpBackground && fpSprite && fpBlack;
}

void Frames::Release()
{
    for (IUnknown* object : std::vector<IUnknown*>{fpPositions, fpTextured, fpLit, fpIndices16, fpIndices32,
             fpBackground, fpSprite, fpBlack, fpDevice, fpD3D})
        if (object != nullptr)
            object->Release();
}

IDirect3DTexture9* Frames::Texture(UINT aWidth, UINT aHeight, bool aRound)
{
    IDirect3DTexture9* texture = nullptr;
    if (FAILED(D3DXCreateTexture(fpDevice, aWidth, aHeight, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture)))
        return nullptr;
    std::vector<uint32_t> texels(size_t(aWidth) * aHeight);
    for (UINT y = 0; y < aHeight; ++y)
        for (UINT x = 0; x < aWidth; ++x)
        {
            float dx = x - aWidth / 2.0f, dy = y - aHeight / 2.0f;
            uint32_t alpha = aRound && dx * dx + dy * dy > aWidth * aWidth / 4.0f ? 0x40 : 0xFF;
            texels[y * aWidth + x] = alpha << 24 | (x * 255 / aWidth) << 16 | (y * 255 / aHeight) << 8 | 0x60;
        }
    if (aWidth == 1)
        texels[0] = 0xFF000000;
    IDirect3DSurface9* surface = nullptr;
    texture->GetSurfaceLevel(0, &surface);
    RECT rect{0, 0, LONG(aWidth), LONG(aHeight)};
    D3DXLoadSurfaceFromMemory(surface, nullptr, nullptr, texels.data(), D3DFMT_A8R8G8B8, aWidth * 4, nullptr, &rect,
        D3DX_FILTER_NONE, 0);
    surface->Release();
    return texture;
}

void Frames::Upload(IDirect3DVertexBuffer9* apBuffer, DWORD aFvf, UINT aStride, const std::vector<float>& aVertices)
{
    void* data = nullptr;
    UINT bytes = UINT(aVertices.size() * sizeof(float));
    apBuffer->Lock(0, bytes, &data, 0);
    std::memcpy(data, aVertices.data(), bytes);
    apBuffer->Unlock();
    fpDevice->SetStreamSource(0, apBuffer, 0, aStride);
    fpDevice->SetFVF(aFvf);
}

template <typename T>
void Frames::UploadIndices(IDirect3DIndexBuffer9* apBuffer, const std::vector<T>& aIndices)
{
    void* data = nullptr;
    UINT bytes = UINT(aIndices.size() * sizeof(T));
    apBuffer->Lock(0, bytes, &data, 0);
    std::memcpy(data, aIndices.data(), bytes);
    apBuffer->Unlock();
    fpDevice->SetIndices(apBuffer);
}

// One sprite as the 2-D renderer draws it: world transform, texture,
// opacity, four vertices, a two-triangle strip.
void Frames::Sprite(IDirect3DTexture9* apTexture, float aX, float aY, float aWidth, float aHeight)
{
    D3DMATRIX world = Identity();
    world._41 = aX - 400.5f;
    world._42 = -aY + 300.5f;
    fpDevice->SetTransform(D3DTS_WORLD, &world);
    fpDevice->SetTexture(0, apTexture);
    Upload(fpTextured, D3DFVF_XYZ | D3DFVF_TEX1, 20,
        {0, 0, 0, 0, 0, aWidth, 0, 0, 1, 0, 0, -aHeight, 0, 0, 1, aWidth, -aHeight, 0, 1, 1});
    fpDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
}

void Frames::Finish()
{
    fpDevice->EndScene();
    fpDevice->Present(nullptr, nullptr, nullptr, nullptr);
    IDirect3DSurface9* surface = nullptr;
    fpDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface);
    RECT rect{0, 0, 1, 1};
    D3DLOCKED_RECT locked;
    surface->LockRect(&locked, &rect, D3DLOCK_READONLY);
    surface->UnlockRect();
    surface->Release();
}

void Frames::ClearAndPresent()
{
    fpDevice->BeginScene();
    fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000, 1, 0);
    Finish();
}

void Frames::Representative()
{
    static int sFrame = 0;
    ++sFrame;
    IDirect3DDevice9* d = fpDevice;
    d->BeginScene();
    d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000, 1, 0);

    // Background: the 2-D state, one full-screen sprite, no depth.
    D3DMATRIX identity = Identity(), ortho = Ortho(800, 600, -200, 200);
    d->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    d->SetRenderState(D3DRS_LIGHTING, FALSE);
    d->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    d->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    d->SetTransform(D3DTS_VIEW, &identity);
    d->SetTransform(D3DTS_PROJECTION, &ortho);
    d->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    d->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    Sprite(fpBackground, 0, 0, 800, 600);

    // The lit mesh.
    D3DMATRIX view = Identity(), projection = Perspective(0.8f, 800.0f / 600.0f, 1, 100);
    view._43 = 4;
    D3DMATRIX world = Identity();
    world._41 = std::sin(sFrame * 0.01f) * 0.1f;
    d->SetTransform(D3DTS_WORLD, &world);
    d->SetTransform(D3DTS_VIEW, &view);
    d->SetTransform(D3DTS_PROJECTION, &projection);
    d->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    d->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    d->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    d->SetRenderState(D3DRS_LIGHTING, TRUE);
    d->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = D3DCOLORVALUE{1, 1, 1, 1};
    light.Ambient = D3DCOLORVALUE{0.2f, 0.2f, 0.2f, 1};
    light.Direction = D3DVECTOR{0.3f, -1, 0.5f};
    light.Range = 1000;
    d->SetLight(0, &light);
    d->LightEnable(0, TRUE);
    D3DMATERIAL9 material{};
    material.Diffuse = material.Ambient = D3DCOLORVALUE{0.8f, 0.7f, 0.6f, 1};
    d->SetMaterial(&material);
    d->SetTexture(0, fpSprite);
    Upload(fpLit, D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1, 32, fMesh);
    UploadIndices(fpIndices16, fMeshIndices);
    d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, UINT(fMesh.size() / 8), 0, UINT(fMeshIndices.size() / 3));

    // The shadow pass: stencil set-up, the volume counted up and down, the
    // darkening quad.
    d->Clear(0, nullptr, D3DCLEAR_STENCIL, 0xFF000000, 0, 0);
    d->SetRenderState(D3DRS_STENCILENABLE, TRUE);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    d->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    d->SetRenderState(D3DRS_COLORWRITEENABLE, 0);
    d->SetRenderState(D3DRS_LIGHTING, FALSE);
    d->SetTransform(D3DTS_WORLD, &identity);
    for (DWORD pass : {D3DSTENCILOP_INCR, D3DSTENCILOP_DECR})
    {
        d->SetRenderState(D3DRS_CULLMODE, pass == D3DSTENCILOP_INCR ? D3DCULL_CW : D3DCULL_CCW);
        d->SetRenderState(D3DRS_STENCILREF, 0);
        d->SetRenderState(D3DRS_STENCILMASK, 0xFFFFFF);
        d->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
        d->SetRenderState(D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP);
        d->SetRenderState(D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP);
        d->SetRenderState(D3DRS_STENCILPASS, pass);
        Upload(fpPositions, D3DFVF_XYZ, 12, fVolume);
        UploadIndices(fpIndices32, fVolumeIndices);
        d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, UINT(fVolume.size() / 3), 0,
            UINT(fVolumeIndices.size() / 3));
    }
    d->SetRenderState(D3DRS_COLORWRITEENABLE, 0xF);
    d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    d->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_LESS);
    d->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    d->SetRenderState(D3DRS_TEXTUREFACTOR, 0x7F000000);
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
    d->SetTexture(0, fpBlack);
    D3DMATRIX unit = Ortho(1, 1, -200, 200);
    d->SetTransform(D3DTS_VIEW, &identity);
    d->SetTransform(D3DTS_PROJECTION, &unit);
    d->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    Upload(fpPositions, D3DFVF_XYZ, 12, {-0.5f, -0.5f, 0, -0.5f, 0.5f, 0, 0.5f, -0.5f, 0, 0.5f, 0.5f, 0});
    d->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
    d->SetRenderState(D3DRS_STENCILENABLE, FALSE);
    d->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);

    // 200 alpha-blended sprites.
    d->SetTransform(D3DTS_PROJECTION, &ortho);
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    for (int i = 0; i < 200; ++i)
        Sprite(fpSprite, float((i * 37 + sFrame) % 736), float((i * 53) % 536), 64, 64);
    Finish();
}

template <typename F>
double FramesPerSecond(F aFrame)
{
    for (int i = 0; i < 30; ++i)
        aFrame();
    int frames = 0;
    auto start = std::chrono::steady_clock::now();
    double seconds = 0;
    while (seconds < 3.0)
    {
        aFrame();
        ++frames;
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return frames / seconds;
}

} // namespace

int main()
{
    Frames frames;
    if (!frames.Init())
    {
        std::fprintf(stderr, "no device\n");
        frames.Release();
        return 1;
    }
    double clear = FramesPerSecond([&] { frames.ClearAndPresent(); });
    double representative = FramesPerSecond([&] { frames.Representative(); });
    std::printf("(a) clear and present:  %8.1f frames/s  %6.3f ms\n", clear, 1000 / clear);
    std::printf("(b) representative:     %8.1f frames/s  %6.3f ms\n", representative, 1000 / representative);
    std::printf("time ratio (b) / (a):   %8.2f\n", clear / representative);
    frames.Release();
    return 0;
}
