// Frame times of the Direct3D 9 stand-in at 800 x 600 (run it with
// SDL_VIDEODRIVER=offscreen for the headless figure):
//   (a) clear and present only;
//   (b) a representative frame: a full-screen textured background, a lit
//       5000-triangle mesh, one stencil shadow pass (two volume passes and the
//       darkening quad) and 200 alpha-blended sprites,
// both fed the way the engine's rasterizer feeds the device (one dynamic
// buffer per vertex layout, refilled before each draw);
//   (c) the same frame drawn with plain OpenGL in a context of its own: the
//       same buffers, textures, states and draw calls, written directly with
//       the simplest shaders that give the same pixels. The baseline: what
//       the stand-in adds over (c) is its own cost.
// Every frame ends by presenting and reading one back-buffer pixel, so each
// figure counts finished frames. Before timing, one frame of (b) and (c) is
// compared pixel by pixel (the program fails when they differ). (b) and (c) are timed in alternating rounds and
// each figure is the median round, so that load from other processes falls
// on both alike.
//
// Being a measurement of the stand-in against OpenGL itself, this program
// is the one place outside compat/ that calls OpenGL and SDL directly.
#include "BenchSupport.h"
#include "d3d9/d3d9.h"
#include "d3d9/d3dx_math.h"
#include "d3d9/gl.h"
#include "d3d9/testing.h"
#include "win32/message.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <vector>

namespace {

// D3DXMatrixScaling returns a pointer to the local m, so the matrix is copied out by value before
// m goes away. The two helpers below work the same way.
D3DMATRIX Identity()
{
    D3DXMATRIX m;
    return *D3DXMatrixScaling(&m, 1, 1, 1);
}

// The view volume is centred on the origin: a width of 800 covers x from -400 to 400. With depths
// from -200 to 200, z = 0 lands at depth 0.5.
D3DMATRIX Ortho(float aWidth, float aHeight, float aNear, float aFar)
{
    D3DXMATRIX m;
    return *D3DXMatrixOrthoLH(&m, aWidth, aHeight, aNear, aFar);
}

// aFovY is the vertical angle in radians; aAspect is width over height.
D3DMATRIX Perspective(float aFovY, float aAspect, float aNear, float aFar)
{
    D3DXMATRIX m;
    return *D3DXMatrixPerspectiveFovLH(&m, aFovY, aAspect, aNear, aFar);
}

// Window creation is abandoned when WM_NCCREATE returns 0, so that message is answered with 1 and
// the others go to the default handling.
LRESULT Procedure(HWND apWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam)
{
    return aMessage == WM_NCCREATE ? 1 : DefWindowProcW(apWindow, aMessage, aWParam, aLParam);
}

// The scene's data, shared by both ways of drawing it.
struct Scene
{
    // The size is also written out as literals in both Init methods, the projections, the sprite
    // offsets and the half-pixel terms of kVertexHead. A new size has to be changed in those
    // places too.
    static constexpr int kWidth = 800, kHeight = 600;
    // fMesh holds eight floats a vertex (position, normal, texture coordinates) and fVolume three
    // (position).
    std::vector<float> fMesh, fVolume;
    std::vector<uint16_t> fMeshIndices;
    std::vector<uint32_t> fVolumeIndices;

    // Appends to the four arrays, so it is to be called once, before the first representative
    // frame.
    void Make();
    static std::vector<uint32_t> Texels(UINT aWidth, UINT aHeight, bool aRound);
    // Where sprite i of frame aFrame goes, and the mesh's offset in x.
    static float SpriteX(int aFrame, int aIndex) { return float((aIndex * 37 + aFrame) % 736); }
    // 536 is 600 - 64 and the 736 of SpriteX is 800 - 64, so a 64-pixel sprite stays wholly on the
    // screen. Sprite 20 in frame 0 has x = 740 % 736 = 4 and y = 1060 % 536 = 524.
    static float SpriteY(int aIndex) { return float((aIndex * 53) % 536); }
    // Swings the mesh by at most 0.1 to either side; frame 7 gives about 0.007.
    static float MeshX(int aFrame) { return std::sin(aFrame * 0.01f) * 0.1f; }
};

void Scene::Make()
{
    // A sphere of 50 x 50 quads: 5000 triangles.
    const int n = 50;
    // Both bounds are inclusive, which gives 51 x 51 = 2601 vertices. The last column repeats the
    // first one's positions so that the texture coordinate can reach 1 at the seam.
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j)
        {
            float theta = 3.14159265f * i / n, phi = 6.2831853f * j / n;
            // On a unit sphere about the origin the position is also the normal, so the same three
            // values are stored twice.
            float x = std::sin(theta) * std::cos(phi), y = std::cos(theta), z = std::sin(theta) * std::sin(phi);
            fMesh.insert(fMesh.end(), {x, y, z, x, y, z, float(j) / n, float(i) / n});
        }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
        {
            // A ring has n + 1 = 51 vertices, so c lies directly below a. For i = 1, j = 2 the
            // corners are 53, 54, 104 and 105. The largest index is 2600, well within 16 bits.
            uint16_t a = uint16_t(i * (n + 1) + j), b = uint16_t(a + 1), c = uint16_t(a + n + 1), d = uint16_t(c + 1);
            // Both triangles share the edge from b to c and have the same winding, which culling
            // depends on. At the top pole a and b coincide, so the first triangle there has no
            // area, though it counts among the 5000.
            fMeshIndices.insert(fMeshIndices.end(), {a, b, c, b, d, c});
        }
    // A shadow volume: a 64-sided silhouette extruded away from the light.
    for (int k = 0; k < 64; ++k)
    {
        // The last segment ends at a full turn and so meets the first one.
        float a0 = 6.2831853f * k / 64, a1 = 6.2831853f * (k + 1) / 64;
        float x0 = std::cos(a0), z0 = std::sin(a0), x1 = std::cos(a1), z1 = std::sin(a1);
        // The upper edge has radius 1 at y = 0, the lower edge radius 3 at y = -4. Each segment
        // brings its own four vertices, 256 in all, so the next lines can number them from k * 4.
        fVolume.insert(fVolume.end(), {x0, 0, z0, x1, 0, z1, x0 * 3, -4, z0 * 3, x1 * 3, -4, z1 * 3});
        uint32_t v = uint32_t(k * 4);
        fVolumeIndices.insert(fVolumeIndices.end(), {v, v + 1, v + 3, v + 3, v + 2, v});
    }
}

// A8R8G8B8 texels: a colour ramp, opaque, or with a translucent outside of
// a circle; the 1 x 1 texture is opaque black.
std::vector<uint32_t> Scene::Texels(UINT aWidth, UINT aHeight, bool aRound)
{
    std::vector<uint32_t> texels(size_t(aWidth) * aHeight);
    for (UINT y = 0; y < aHeight; ++y)
        for (UINT x = 0; x < aWidth; ++x)
        {
            float dx = x - aWidth / 2.0f, dy = y - aHeight / 2.0f;
            // The circle's radius is half the width. In a 64 x 64 texture the limit is 1024; the
            // corner texel has 32 * 32 + 32 * 32 = 2048 and gets alpha 0x40.
            uint32_t alpha = aRound && dx * dx + dy * dy > aWidth * aWidth / 4.0f ? 0x40 : 0xFF;
            // Red grows with x and green with y. Integer division keeps them just below full: x =
            // 799 of 800 gives 254.
            texels[y * aWidth + x] = alpha << 24 | (x * 255 / aWidth) << 16 | (y * 255 / aHeight) << 8 | 0x60;
        }
    if (aWidth == 1)
        texels[0] = 0xFF000000;
    return texels;
}

// Row-vector order, aA applied before aB. Only the plain OpenGL side needs it, since Direct3D is
// given world, view and projection separately.
D3DMATRIX Multiply(const D3DMATRIX& aA, const D3DMATRIX& aB)
{
    D3DMATRIX r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = aA.m[i][0] * aB.m[0][j] + aA.m[i][1] * aB.m[1][j] + aA.m[i][2] * aB.m[2][j]
                + aA.m[i][3] * aB.m[3][j];
    return r;
}

// Draws through the Direct3D 9 interface. Init must succeed before a frame is drawn, and Release
// is to be called once at the end, also after a failed Init. A scene begun in a drawing method is
// ended and presented by Finish.
class Frames
{
public:
    explicit Frames(const Scene& aScene) : fScene(aScene) {}
    bool Init();
    void Release();
    void ClearAndPresent();
    void Representative(int aFrame);
    // The back buffer, 0xRRGGBB, top row first.
    std::vector<uint32_t> Picture();

private:
    IDirect3DTexture9* Texture(UINT aWidth, UINT aHeight, bool aRound);
    // aCount is the number of floats, not of vertices; aStride is in bytes.
    void Upload(IDirect3DVertexBuffer9* apBuffer, DWORD aFvf, UINT aStride, const float* apVertices, size_t aCount);
    void Upload(IDirect3DVertexBuffer9* apBuffer, DWORD aFvf, UINT aStride, const std::vector<float>& aVertices)
    {
        Upload(apBuffer, aFvf, aStride, aVertices.data(), aVertices.size());
    }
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
    // Kept by reference, so the scene must outlive this object.
    const Scene& fScene;
};

bool Frames::Init()
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = Procedure;
    windowClass.lpszClassName = "Frames";
    RegisterClassExA(&windowClass);
    // A popup window has no border or caption, so its client area is the full 800 x 600.
    HWND window = CreateWindowExA(0, "Frames", "Frames", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
        nullptr, nullptr);
    fpD3D = Direct3DCreate9(D3D_SDK_VERSION);
    // An early return leaves whatever was already made in the members, where Release finds it.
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
    // The shadow pass needs the eight stencil bits as well as depth.
    parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
    // Finish and Picture lock the back buffer, which Direct3D allows only with this flag.
    parameters.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    // Present must not wait for the display's refresh, or the frame times would be multiples of
    // it.
    parameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    if (FAILED(fpD3D->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters,
            &fpDevice)))
        return false;

    const DWORD usage = D3DUSAGE_DYNAMIC | D3DUSAGE_SOFTWAREPROCESSING | D3DUSAGE_WRITEONLY;
    // The capacities in bytes are the same as in PlainFrames::Init. The volume needs 256 * 12 =
    // 3072 bytes here, the mesh 2601 * 32 = 83232 of the 320000, and its 15000 short indices 30000
    // of the 80000.
    fpDevice->CreateVertexBuffer(1200000, usage, D3DFVF_XYZ, D3DPOOL_DEFAULT, &fpPositions, nullptr);
    fpDevice->CreateVertexBuffer(5120, usage, D3DFVF_XYZ | D3DFVF_TEX1, D3DPOOL_DEFAULT, &fpTextured, nullptr);
    fpDevice->CreateVertexBuffer(320000, usage, D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1, D3DPOOL_DEFAULT, &fpLit,
        nullptr);
    fpDevice->CreateIndexBuffer(80000, usage, D3DFMT_INDEX16, D3DPOOL_DEFAULT, &fpIndices16, nullptr);
    fpDevice->CreateIndexBuffer(160000, usage, D3DFMT_INDEX32, D3DPOOL_DEFAULT, &fpIndices32, nullptr);
    fpBackground = Texture(800, 600, false);
    fpSprite = Texture(64, 64, true);
    fpBlack = Texture(1, 1, false);

    // The pointers start as null, so one that is still null here shows that its creation failed.
    return fpPositions && fpTextured && fpLit && fpIndices16 && fpIndices32 && fpBackground && fpSprite && fpBlack;
}

// The resources go before the device and the device before the Direct3D object that made it. The
// null test makes this usable after an Init that stopped halfway.
void Frames::Release()
{
    for (IUnknown* object : std::vector<IUnknown*>{fpPositions, fpTextured, fpLit, fpIndices16, fpIndices32,
             fpBackground, fpSprite, fpBlack, fpDevice, fpD3D})
        if (object != nullptr)
            object->Release();
}

// Makes a texture with a single level and fills it from Scene::Texels, so both ways of drawing
// sample the same texels. Returns null on failure, which Init checks at its end.
IDirect3DTexture9* Frames::Texture(UINT aWidth, UINT aHeight, bool aRound)
{
    IDirect3DTexture9* texture = nullptr;
    if (FAILED(D3DXCreateTexture(fpDevice, aWidth, aHeight, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture)))
        return nullptr;
    std::vector<uint32_t> texels = Scene::Texels(aWidth, aHeight, aRound);
    IDirect3DSurface9* surface = nullptr;
    texture->GetSurfaceLevel(0, &surface);
    RECT rect{0, 0, LONG(aWidth), LONG(aHeight)};
    // Source and destination have the same size and format and no filter is applied, so the texels
    // arrive unchanged. A source row is aWidth * 4 bytes.
    D3DXLoadSurfaceFromMemory(surface, nullptr, nullptr, texels.data(), D3DFMT_A8R8G8B8, aWidth * 4, nullptr, &rect,
        D3DX_FILTER_NONE, 0);
    // GetSurfaceLevel added a reference, which has to be given back; the texture keeps its own.
    surface->Release();
    return texture;
}

void Frames::Upload(IDirect3DVertexBuffer9* apBuffer, DWORD aFvf, UINT aStride, const float* apVertices,
    size_t aCount)
{
    void* data = nullptr;
    UINT bytes = UINT(aCount * sizeof(float));
    // Each upload overwrites the buffer from its start and the draws read from there. The draw
    // call must therefore come before the next upload into the same buffer.
    apBuffer->Lock(0, bytes, &data, 0);
    std::memcpy(data, apVertices, bytes);
    apBuffer->Unlock();
    // Binding the buffer and the vertex format here leaves the caller only the draw call to make.
    fpDevice->SetStreamSource(0, apBuffer, 0, aStride);
    fpDevice->SetFVF(aFvf);
}

// T must agree with the buffer's format: uint16_t for fpIndices16, uint32_t for fpIndices32.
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
    // The projection has its origin in the middle of the screen, hence the 400 and 300. The extra
    // half pixel is there because Direct3D 9 puts pixel centres on whole coordinates: x = 0
    // becomes -400.5, the left edge of the first pixel, so texels fall exactly on pixels.
    world._41 = aX - 400.5f;
    world._42 = -aY + 300.5f;
    fpDevice->SetTransform(D3DTS_WORLD, &world);
    fpDevice->SetTexture(0, apTexture);
    // The corners run top left, top right, bottom left, bottom right, with y pointing up. The
    // first triangle is clockwise on the screen and so survives D3DCULL_CCW.
    const float vertices[20] = {0, 0, 0, 0, 0, aWidth, 0, 0, 1, 0, 0, -aHeight, 0, 0, 1, aWidth, -aHeight, 0, 1, 1};
    // The first 20 is the stride in bytes (five floats), the last one the number of floats (four
    // vertices of five).
    Upload(fpTextured, D3DFVF_XYZ | D3DFVF_TEX1, 20, vertices, 20);
    fpDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
}

// Closes the scene that the caller began, presents it and then waits for the result.
void Frames::Finish()
{
    fpDevice->EndScene();
    fpDevice->Present(nullptr, nullptr, nullptr, nullptr);
    IDirect3DSurface9* surface = nullptr;
    fpDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface);
    RECT rect{0, 0, 1, 1};
    D3DLOCKED_RECT locked;
    // The lock alone brings about the wait for the finished frame; the pixel's value is not used.
    surface->LockRect(&locked, &rect, D3DLOCK_READONLY);
    surface->UnlockRect();
    surface->Release();
}

void Frames::ClearAndPresent()
{
    fpDevice->BeginScene();
    // Depth 1 is the farthest value, so the first surface drawn at a pixel passes the LESSEQUAL
    // test. The stencil starts at 0.
    fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000, 1, 0);
    Finish();
}

// Called after Representative has presented, so it relies on the back buffer still holding that
// frame.
std::vector<uint32_t> Frames::Picture()
{
    std::vector<uint32_t> pixels;
    IDirect3DSurface9* surface = nullptr;
    fpDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface);
    D3DLOCKED_RECT locked;
    surface->LockRect(&locked, nullptr, D3DLOCK_READONLY);
    for (int y = 0; y < Scene::kHeight; ++y)
        for (int x = 0; x < Scene::kWidth; ++x)
        {
            // Rows are stepped by the pitch the lock returns, which may be larger than 800 * 4.
            const BYTE* p = static_cast<const BYTE*>(locked.pBits) + y * locked.Pitch + x * 4;
            // The bytes in memory are blue, green, red and one unused. The fourth is dropped, just
            // as PlainFrames::Picture masks it off.
            pixels.push_back(uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
        }
    surface->UnlockRect();
    surface->Release();
    return pixels;
}

// Draws the background, mesh, shadow and sprites in an order that matters, because device state
// carries over from one part to the next and from one frame to the next.
// PlainFrames::Representative mirrors it step by step, so a change here needs its counterpart
// there or main's picture comparison fails.
void Frames::Representative(int aFrame)
{
    IDirect3DDevice9* d = fpDevice;
    d->BeginScene();
    d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000, 1, 0);

    // Background: the 2-D state, one full-screen sprite, no depth.
    D3DMATRIX identity = Identity(), ortho = Ortho(800, 600, -200, 200);
    d->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
    // Blending is still on from the previous frame's sprites, so it has to be switched off again.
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
    // Moves the world four units away from the eye, so the unit sphere lies between depths 3 and
    // 5, inside the range from 1 to 100.
    view._43 = 4;
    D3DMATRIX world = Identity();
    world._41 = Scene::MeshX(aFrame);
    d->SetTransform(D3DTS_WORLD, &world);
    d->SetTransform(D3DTS_VIEW, &view);
    d->SetTransform(D3DTS_PROJECTION, &projection);
    // The background was drawn without depth writes, so the mesh is tested against the cleared
    // depth only.
    d->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    d->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    d->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    d->SetRenderState(D3DRS_LIGHTING, TRUE);
    d->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = D3DCOLORVALUE{1, 1, 1, 1};
    light.Ambient = D3DCOLORVALUE{0.2f, 0.2f, 0.2f, 1};
    // The direction is not of unit length; the plain shader normalizes its copy. Direction,
    // ambient and material colours are repeated as uniforms in PlainFrames::Representative and
    // must stay equal to these.
    light.Direction = D3DVECTOR{0.3f, -1, 0.5f};
    light.Range = 1000;
    d->SetLight(0, &light);
    d->LightEnable(0, TRUE);
    D3DMATERIAL9 material{};
    material.Diffuse = material.Ambient = D3DCOLORVALUE{0.8f, 0.7f, 0.6f, 1};
    d->SetMaterial(&material);
    d->SetTexture(0, fpSprite);
    Upload(fpLit, D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1, 32, fScene.fMesh);
    UploadIndices(fpIndices16, fScene.fMeshIndices);
    // 2601 vertices (eight floats each) and 5000 triangles (three indices each).
    d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, UINT(fScene.fMesh.size() / 8), 0,
        UINT(fScene.fMeshIndices.size() / 3));

    // The shadow pass: stencil set-up, the volume counted up and down, the
    // darkening quad.
    d->Clear(0, nullptr, D3DCLEAR_STENCIL, 0xFF000000, 0, 0);
    d->SetRenderState(D3DRS_STENCILENABLE, TRUE);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    // Depth is still tested but no longer written: the volume is counted only where it lies in
    // front of the mesh, and the second pass meets the same depths as the first.
    d->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    // The volume must leave its mark in the stencil alone, so no colour channel is written.
    d->SetRenderState(D3DRS_COLORWRITEENABLE, 0);
    d->SetRenderState(D3DRS_LIGHTING, FALSE);
    d->SetTransform(D3DTS_WORLD, &identity);
    // The two passes draw opposite windings, one adding and one subtracting. A pixel where both
    // walls pass the depth test returns to 0; one where only a single wall passes keeps a count
    // other than 0. Both operations wrap, so a lone subtraction gives 255, which still counts as
    // shadow.
    for (DWORD pass : {D3DSTENCILOP_INCR, D3DSTENCILOP_DECR})
    {
        d->SetRenderState(D3DRS_CULLMODE, pass == D3DSTENCILOP_INCR ? D3DCULL_CW : D3DCULL_CCW);
        d->SetRenderState(D3DRS_STENCILREF, 0);
        d->SetRenderState(D3DRS_STENCILMASK, 0xFFFFFF);
        d->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
        d->SetRenderState(D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP);
        d->SetRenderState(D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP);
        d->SetRenderState(D3DRS_STENCILPASS, pass);
        // The volume is uploaded anew for the second pass although it has not changed; the plain
        // version does the same, so both carry equal work.
        Upload(fpPositions, D3DFVF_XYZ, 12, fScene.fVolume);
        UploadIndices(fpIndices32, fScene.fVolumeIndices);
        d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, UINT(fScene.fVolume.size() / 3), 0,
            UINT(fScene.fVolumeIndices.size() / 3));
    }
    d->SetRenderState(D3DRS_COLORWRITEENABLE, 0xF);
    d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    // The comparison is reference < stencil, so with the reference still 0 the quad is drawn just
    // where the count is not 0.
    d->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_LESS);
    d->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // Alpha 0x7F is 127 / 255, about 0.5, so black blended over a channel of 200 leaves about 100.
    d->SetRenderState(D3DRS_TEXTUREFACTOR, 0x7F000000);
    // The opaque black texel's alpha is multiplied by the factor, which makes the quad half
    // transparent.
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
    d->SetTexture(0, fpBlack);
    // A view volume one unit wide and high, so the quad's corners at plus and minus 0.5 cover the
    // whole screen.
    D3DMATRIX unit = Ortho(1, 1, -200, 200);
    d->SetTransform(D3DTS_VIEW, &identity);
    d->SetTransform(D3DTS_PROJECTION, &unit);
    d->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    const float quad[12] = {-0.5f, -0.5f, 0, -0.5f, 0.5f, 0, 0.5f, -0.5f, 0, 0.5f, 0.5f, 0};
    Upload(fpPositions, D3DFVF_XYZ, 12, quad, 12);
    d->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
    // Left on, the stencil test would keep the sprites to the shadowed pixels.
    d->SetRenderState(D3DRS_STENCILENABLE, FALSE);
    // The sprites and the next frame's background do not set a cull mode themselves and rely on
    // this one.
    d->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);

    // 200 alpha-blended sprites.
    d->SetTransform(D3DTS_PROJECTION, &ortho);
    // Takes alpha from the texture alone again. Otherwise the sprites would be drawn at half their
    // opacity.
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    // Blending with its factors, depth off, lighting off and the identity view are all left over
    // from the shadow quad; the sprites depend on them.
    for (int i = 0; i < 200; ++i)
        Sprite(fpSprite, Scene::SpriteX(aFrame, i), Scene::SpriteY(i), 64, 64);
    Finish();
}

// The same frame in plain OpenGL. Vertex attributes: 0 position, 1 normal,
// 2 texture coordinates.
class PlainFrames
{
public:
    // The scene is kept by reference and must outlive this object.
    explicit PlainFrames(const Scene& aScene) : fScene(aScene) {}
    // Makes a context of its own on the current window; the caller's
    // context is current again on return.
    bool Init();
    void Release();
    // Needed before Representative or Picture, as both act on whatever context is current. The
    // caller has to make the device's context current again before using Direct3D.
    void Use() { SDL_GL_MakeCurrent(fpWindow, fContext); }
    void Representative(int aFrame);
    std::vector<uint32_t> Picture();

private:
    // A linked program and its uniform locations. A location of -1 means that the program has no
    // such uniform; OpenGL ignores values set there.
    struct Program
    {
        GLuint fId = 0;
        GLint fWvp = -1, fAlpha = -1, fLight = -1, fAmbient = -1, fMaterial = -1;
    };
    static GLuint Compile(GLenum aKind, const char* apSource);
    static Program Link(const char* apVertex, const char* apFragment);
    static GLuint Texture(UINT aWidth, UINT aHeight, bool aRound);
    static GLuint Buffer(GLenum aTarget, GLsizeiptr aLength);
    void UseProgram(const Program& aProgram, const D3DMATRIX& aWorld, const D3DMATRIX& aView,
        const D3DMATRIX& aProjection);
    void Sprite(GLuint aTexture, float aX, float aY, float aWidth, float aHeight);
    void Finish();

    const Scene& fScene;
    SDL_Window* fpWindow = nullptr;
    SDL_GLContext fContext = nullptr;
    GLuint fFramebuffer = 0, fColour = 0, fDepthStencil = 0;
    GLuint fPositions = 0, fTextured = 0, fLit = 0, fIndices16 = 0, fIndices32 = 0;
    GLuint fBackground = 0, fSprite = 0, fBlack = 0;
    // fFlat draws the background, the darkening quad and the sprites, fShaded the mesh and fBare
    // the shadow volume.
    Program fFlat, fShaded, fBare;
    D3DMATRIX fOrtho{}, fIdentity{};
};

// Direct3D's clip space to OpenGL's, as the stand-in does it: depth 0..1 to
// -1..1, y mirrored so that the first row is the top, half a pixel moved.
const char* const kVertexHead = "#version 120\n"
                                "attribute vec3 aPosition;\n"
                                "uniform mat4 uWvp;\n"
                                "vec4 Place()\n"
                                "{\n"
                                "    vec4 c = uWvp * vec4(aPosition, 1.0);\n"
                                "    return vec4(c.x + c.w * (1.0 / 800.0), -c.y + c.w * (1.0 / 600.0), 2.0 * c.z - c.w, c.w);\n"
                                "}\n";

GLuint PlainFrames::Compile(GLenum aKind, const char* apSource)
{
    GLuint shader = glCreateShader(aKind);
    // The two strings are compiled as one text. The version line must come first, so vertex
    // sources follow kVertexHead, which also gives them Place(), and fragment sources follow a
    // bare version line.
    const char* sources[2] = {aKind == GL_VERTEX_SHADER ? kVertexHead : "#version 120\n", apSource};
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        std::fprintf(stderr, "plain shader: %s\n", log);
    }
    return shader;
}

PlainFrames::Program PlainFrames::Link(const char* apVertex, const char* apFragment)
{
    Program program;
    program.fId = glCreateProgram();
    GLuint vertex = Compile(GL_VERTEX_SHADER, apVertex), fragment = Compile(GL_FRAGMENT_SHADER, apFragment);
    glAttachShader(program.fId, vertex);
    glAttachShader(program.fId, fragment);
    // Attribute numbers take effect at the link, so they must be bound before it. With them fixed,
    // one vertex set-up serves whichever program is in use.
    glBindAttribLocation(program.fId, 0, "aPosition");
    glBindAttribLocation(program.fId, 1, "aNormal");
    glBindAttribLocation(program.fId, 2, "aTexCoord");
    glLinkProgram(program.fId);
    // The shaders are attached to the program, so OpenGL only marks them now and frees them
    // together with it.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    program.fWvp = glGetUniformLocation(program.fId, "uWvp");
    program.fAlpha = glGetUniformLocation(program.fId, "uAlpha");
    program.fLight = glGetUniformLocation(program.fId, "uLight");
    program.fAmbient = glGetUniformLocation(program.fId, "uAmbient");
    program.fMaterial = glGetUniformLocation(program.fId, "uMaterial");
    // glUniform1i acts on the current program, hence the switch before the sampler is tied to
    // texture unit 0.
    glUseProgram(program.fId);
    glUniform1i(glGetUniformLocation(program.fId, "uSampler"), 0);
    return program;
}

GLuint PlainFrames::Texture(UINT aWidth, UINT aHeight, bool aRound)
{
    std::vector<uint32_t> texels = Scene::Texels(aWidth, aHeight, aRound);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Repeating is Direct3D's default addressing, which the other side leaves unchanged. It
    // matters at the edges, where linear filtering can reach across to the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // A8R8G8B8 in memory is B, G, R, A.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, aWidth, aHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
    return texture;
}

// Reserves storage without contents. Later glBufferSubData calls refill it and must stay within
// aLength. The buffer is left bound.
GLuint PlainFrames::Buffer(GLenum aTarget, GLsizeiptr aLength)
{
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(aTarget, buffer);
    glBufferData(aTarget, aLength, nullptr, GL_DYNAMIC_DRAW);
    return buffer;
}

bool PlainFrames::Init()
{
    // Takes the window from the current context, so Frames::Init has to come first.
    fpWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext previous = SDL_GL_GetCurrentContext();
    fContext = SDL_GL_CreateContext(fpWindow);
    if (fContext == nullptr)
        return false;
    SDL_GL_MakeCurrent(fpWindow, fContext);
    SDL_GL_SetSwapInterval(0);

    // Drawing goes to a texture of our own rather than to the window, so Picture can still read
    // the frame after the swap.
    glGenTextures(1, &fColour);
    glBindTexture(GL_TEXTURE_2D, fColour);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Scene::kWidth, Scene::kHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glGenRenderbuffers(1, &fDepthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, fDepthStencil);
    // The same depth and stencil precision as the device's D3DFMT_D24S8.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, Scene::kWidth, Scene::kHeight);
    glGenFramebuffers(1, &fFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, fFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fColour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, fDepthStencil);
    // Only remembered here and returned at the end, so that a failure still passes through the
    // step that restores the caller's context.
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The viewport belongs to the context, so setting it once serves every later frame.
    glViewport(0, 0, Scene::kWidth, Scene::kHeight);

    fPositions = Buffer(GL_ARRAY_BUFFER, 1200000);
    fTextured = Buffer(GL_ARRAY_BUFFER, 5120);
    fLit = Buffer(GL_ARRAY_BUFFER, 320000);
    fIndices16 = Buffer(GL_ELEMENT_ARRAY_BUFFER, 80000);
    fIndices32 = Buffer(GL_ELEMENT_ARRAY_BUFFER, 160000);
    fBackground = Texture(800, 600, false);
    fSprite = Texture(64, 64, true);
    fBlack = Texture(1, 1, false);
    glActiveTexture(GL_TEXTURE0);

    // Textured without lighting: the texture's colour, its alpha scaled.
    fFlat = Link("attribute vec2 aTexCoord;\n"
                 "varying vec2 vTexCoord;\n"
                 "void main() { gl_Position = Place(); vTexCoord = aTexCoord; }\n",
        "uniform sampler2D uSampler;\n"
        "uniform float uAlpha;\n"
        "varying vec2 vTexCoord;\n"
        "void main() { vec4 t = texture2D(uSampler, vTexCoord); gl_FragColor = vec4(t.rgb, t.a * uAlpha); }\n");
    // One directional light (uLight its direction, uAmbient its ambient
    // colour) on a material whose ambient and diffuse colours are both
    // uMaterial, per vertex; the world only moves, so normals need no
    // transform. Times the texture.
    fShaded = Link("attribute vec3 aNormal;\n"
                   "attribute vec2 aTexCoord;\n"
                   "uniform vec3 uLight, uAmbient, uMaterial;\n"
                   "varying vec2 vTexCoord;\n"
                   "void main()\n"
                   "{\n"
                   "    gl_Position = Place();\n"
                   "    vTexCoord = aTexCoord;\n"
                   "    float lit = max(dot(aNormal, -normalize(uLight)), 0.0);\n"
                   "    gl_FrontColor = vec4(clamp(uMaterial * uAmbient + uMaterial * lit, 0.0, 1.0), 1.0);\n"
                   "}\n",
        "uniform sampler2D uSampler;\n"
        "varying vec2 vTexCoord;\n"
        "void main() { vec4 t = texture2D(uSampler, vTexCoord); gl_FragColor = vec4(t.rgb * gl_Color.rgb, t.a); }\n");
    // Positions only, for the stencil passes (colour writes are off).
    fBare = Link("void main() { gl_Position = Place(); }\n", "void main() { gl_FragColor = vec4(0.0); }\n");

    // m is used twice; each result is copied out before the next call overwrites it.
    D3DXMATRIX m;
    fIdentity = *D3DXMatrixScaling(&m, 1, 1, 1);
    fOrtho = *D3DXMatrixOrthoLH(&m, 800, 600, -200, 200);
    SDL_GL_MakeCurrent(fpWindow, previous);
    return complete && fFlat.fId && fShaded.fId && fBare.fId;
}

void PlainFrames::Release()
{
    // Without a context there is nothing to delete. This covers an Init that never ran or could
    // not make one, and a second call.
    if (fContext == nullptr)
        return;
    SDL_GLContext previous = SDL_GL_GetCurrentContext();
    // The names below belong to this context, so it must be current while they are deleted.
    Use();
    for (GLuint program : {fFlat.fId, fShaded.fId, fBare.fId})
        glDeleteProgram(program);
    const GLuint buffers[5] = {fPositions, fTextured, fLit, fIndices16, fIndices32};
    glDeleteBuffers(5, buffers);
    const GLuint textures[4] = {fBackground, fSprite, fBlack, fColour};
    glDeleteTextures(4, textures);
    glDeleteRenderbuffers(1, &fDepthStencil);
    glDeleteFramebuffers(1, &fFramebuffer);
    // Switches away first, so that the context being deleted is no longer the current one.
    SDL_GL_MakeCurrent(fpWindow, previous);
    SDL_GL_DeleteContext(fContext);
    fContext = nullptr;
}

// Row-major matrices read as column-major are their transposes, so the
// shader's matrix x column vector is the row vector x matrix product.
void PlainFrames::UseProgram(const Program& aProgram, const D3DMATRIX& aWorld, const D3DMATRIX& aView,
    const D3DMATRIX& aProjection)
{
    glUseProgram(aProgram.fId);
    // World first, then view, then projection, multiplied here into the single matrix that the
    // shader takes.
    D3DMATRIX wvp = Multiply(Multiply(aWorld, aView), aProjection);
    glUniformMatrix4fv(aProgram.fWvp, 1, GL_FALSE, &wvp.m[0][0]);
}

// Sets only the matrix, texture and vertices. The caller must already have fFlat in use, fTextured
// bound and the attribute pointers laid out for 20-byte vertices.
void PlainFrames::Sprite(GLuint aTexture, float aX, float aY, float aWidth, float aHeight)
{
    D3DMATRIX world = fIdentity;
    // The same half-pixel shift as in Frames::Sprite; kVertexHead makes up for OpenGL's different
    // pixel centres.
    world._41 = aX - 400.5f;
    world._42 = -aY + 300.5f;
    D3DMATRIX wvp = Multiply(Multiply(world, fIdentity), fOrtho);
    glUniformMatrix4fv(fFlat.fWvp, 1, GL_FALSE, &wvp.m[0][0]);
    glBindTexture(GL_TEXTURE_2D, aTexture);
    const float vertices[20] = {0, 0, 0, 0, 0, aWidth, 0, 0, 1, 0, 0, -aHeight, 0, 0, 1, aWidth, -aHeight, 0, 1, 1};
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(vertices), vertices);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void PlainFrames::Finish()
{
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fFramebuffer);
    // The destination's top and bottom are exchanged. Row 0 of the framebuffer is the picture's
    // top, while row 0 of the window is its bottom.
    glBlitFramebuffer(0, 0, Scene::kWidth, Scene::kHeight, 0, Scene::kHeight, Scene::kWidth, 0, GL_COLOR_BUFFER_BIT,
        GL_NEAREST);
    SDL_GL_SwapWindow(fpWindow);
    // Makes the framebuffer current again for the pixel read below and for the next frame's
    // drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, fFramebuffer);
    BYTE pixel[4];
    // The result is not used; glReadPixels returns only when the frame is finished, like the lock
    // in Frames::Finish.
    glReadPixels(0, 0, 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, pixel);
}

std::vector<uint32_t> PlainFrames::Picture()
{
    std::vector<uint32_t> pixels(size_t(Scene::kWidth) * Scene::kHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, fFramebuffer);
    // The shader has already mirrored y, so the rows come out top first and need no turning. Blue,
    // green, red, alpha in memory read as 0xAARRGGBB on a little-endian machine.
    glReadPixels(0, 0, Scene::kWidth, Scene::kHeight, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    // Alpha goes, because Frames::Picture leaves those bits at zero.
    for (uint32_t& pixel : pixels)
        pixel &= 0xFFFFFF;
    return pixels;
}

// Needs the context of Use() to be current. State is set only where it changes between parts, so
// the order of the parts matters here too.
void PlainFrames::Representative(int aFrame)
{
    // glClear obeys the write masks, and the previous frame ended with depth writes off. Without
    // these lines the depth buffer would keep its old contents.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    // Background: no depth, no blending, back faces culled.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    // Direct3D's front faces are clockwise; mirroring y in the shader makes them
    // counter-clockwise, OpenGL's default for front. Culling the back faces therefore matches
    // D3DCULL_CCW.
    glCullFace(GL_BACK);
    glUseProgram(fFlat.fId);
    glUniform1f(fFlat.fAlpha, 1.0f);
    glBindBuffer(GL_ARRAY_BUFFER, fTextured);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(2);
    // The pointers refer to the buffer bound at the time of the call, so the binding has to come
    // first. Texture coordinates start after three floats, at byte 12.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 20, nullptr);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<const void*>(12));
    Sprite(fBackground, 0, 0, 800, 600);

    // The lit mesh.
    D3DMATRIX view = fIdentity, world = fIdentity;
    D3DXMATRIX projection;
    D3DXMatrixPerspectiveFovLH(&projection, 0.8f, 800.0f / 600.0f, 1, 100);
    view._43 = 4;
    world._41 = Scene::MeshX(aFrame);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // The program must be in use before the uniforms below are set, because they go to the current
    // one.
    UseProgram(fShaded, world, view, projection);
    glUniform3f(fShaded.fLight, 0.3f, -1, 0.5f);
    glUniform3f(fShaded.fAmbient, 0.2f, 0.2f, 0.2f);
    glUniform3f(fShaded.fMaterial, 0.8f, 0.7f, 0.6f);
    glBindTexture(GL_TEXTURE_2D, fSprite);
    glBindBuffer(GL_ARRAY_BUFFER, fLit);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(fScene.fMesh.size() * sizeof(float)), fScene.fMesh.data());
    glEnableVertexAttribArray(1);
    // Eight floats make 32 bytes: the position at 0, the normal at 12, the texture coordinates at
    // 24.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<const void*>(12));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<const void*>(24));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, fIndices16);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(fScene.fMeshIndices.size() * 2),
        fScene.fMeshIndices.data());
    // With an index buffer bound, the null pointer means byte offset 0 in it.
    glDrawElements(GL_TRIANGLES, GLsizei(fScene.fMeshIndices.size()), GL_UNSIGNED_SHORT, nullptr);
    glDisableVertexAttribArray(1);
    // Only while this array is off does the constant texture coordinate set for the darkening quad
    // take effect.
    glDisableVertexAttribArray(2);

    // The shadow pass: the volume's front faces count up, its back faces
    // down, then the quad darkens where the count is not zero.
    glStencilMask(0xFF);
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    glDepthMask(GL_FALSE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // The volume uses the mesh's view and projection, so its depths can be compared with those the
    // mesh left. Its world matrix is the identity, as in Frames.
    UseProgram(fBare, fIdentity, view, projection);
    glBindBuffer(GL_ARRAY_BUFFER, fPositions);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, fIndices32);
    glStencilFunc(GL_ALWAYS, 0, 0xFFFFFF);
    // The wrapping forms match Direct3D's INCR and DECR; with clamping, a subtraction at 0 would
    // be lost.
    for (GLenum pass : {GL_INCR_WRAP, GL_DECR_WRAP})
    {
        glCullFace(pass == GL_INCR_WRAP ? GL_FRONT : GL_BACK);
        glStencilOp(GL_KEEP, GL_KEEP, pass);
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(fScene.fVolume.size() * sizeof(float)), fScene.fVolume.data());
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(fScene.fVolumeIndices.size() * 4),
            fScene.fVolumeIndices.data());
        glDrawElements(GL_TRIANGLES, GLsizei(fScene.fVolumeIndices.size()), GL_UNSIGNED_INT, nullptr);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_CULL_FACE);
    // Passes where 0 is less than the stored count, as D3DCMP_LESS does on the other side.
    glStencilFunc(GL_LESS, 0, 0xFFFFFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Stays off for the sprites as well; blending stays on for them too.
    glDisable(GL_DEPTH_TEST);
    D3DXMATRIX unit;
    D3DXMatrixOrthoLH(&unit, 1, 1, -200, 200);
    UseProgram(fFlat, fIdentity, fIdentity, unit);
    // The same alpha as the 0x7F000000 texture factor in Frames::Representative.
    glUniform1f(fFlat.fAlpha, 0x7F / 255.0f);
    glBindTexture(GL_TEXTURE_2D, fBlack);
    // No texture coordinates: the texture is read at (0, 0).
    glVertexAttrib2f(2, 0, 0);
    const float quad[12] = {-0.5f, -0.5f, 0, -0.5f, 0.5f, 0, 0.5f, -0.5f, 0, 0.5f, 0.5f, 0};
    // fPositions is still bound with its 12-byte layout, so the quad can replace the volume's
    // first 48 bytes without new pointers.
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(quad), quad);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // The sprites must not be limited to the shadowed pixels.
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    // 200 alpha-blended sprites.
    glUniform1f(fFlat.fAlpha, 1.0f);
    glBindBuffer(GL_ARRAY_BUFFER, fTextured);
    // Switched off after the mesh, so it is needed again. The pointers are set anew too, since
    // attribute 0 still refers to fPositions.
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 20, nullptr);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<const void*>(12));
    for (int i = 0; i < 200; ++i)
        Sprite(fSprite, Scene::SpriteX(aFrame, i), Scene::SpriteY(i), 64, 64);
    Finish();
}

// Milliseconds per frame of each kind, in wall-clock time and in processor
// time of the calling thread (the part Mesa's rasterizer threads do not
// share), timed in alternating rounds of about 0.3 s after a warm-up; each
// figure is the median round.
struct Timing
{
    // Both are milliseconds per frame: elapsed time and the calling thread's processor time.
    double fWall, fThread;
};

// Only the difference of two calls made on the same thread has a meaning. Time spent waiting does
// not count, so a figure below the wall-clock one shows waiting or work done by other threads.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec * 1e-9;
}

// Returns one Timing for each entry of aKinds, in the same order. Each entry must draw one whole
// frame and leave the contexts as the next one needs them.
std::vector<Timing> TimeRounds(const std::vector<std::function<void()>>& aKinds)
{
    const int rounds = bench::Count(9);
    std::vector<std::vector<double>> wall(aKinds.size()), thread(aKinds.size());
    for (const auto& frame : aKinds)
        for (int i = 0; i < bench::Count(20); ++i)
            frame();
    for (int round = 0; round < rounds; ++round)
        for (size_t kind = 0; kind < aKinds.size(); ++kind)
        {
            int frames = 0;
            auto start = std::chrono::steady_clock::now();
            double threadStart = ThreadSeconds();
            double seconds = 0;
            while (seconds < (bench::Smoke() ? 0.0 : 0.3))
            {
                aKinds[kind]();
                ++frames;
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            }
            // seconds runs to the end of the last frame, so dividing by the number of frames is
            // exact even when a round goes past its target: 75 frames in 0.3 s give 4 ms.
            wall[kind].push_back(1000 * seconds / frames);
            thread[kind].push_back(1000 * (ThreadSeconds() - threadStart) / frames);
        }
    std::vector<Timing> medians;
    for (size_t kind = 0; kind < aKinds.size(); ++kind)
    {
        // Wall and thread times are sorted separately, so the two medians of a kind may come from
        // different rounds. With 9 rounds, index 4 is the middle one.
        std::sort(wall[kind].begin(), wall[kind].end());
        std::sort(thread[kind].begin(), thread[kind].end());
        medians.push_back(Timing{wall[kind][rounds / 2], thread[kind][rounds / 2]});
    }
    return medians;
}

} // namespace

int main()
{
    // Times the drawing itself, not the display's pace.
    compat::testing::PacePresents(false);
    Scene scene;
    // Must come before the first frame; both drawing classes only refer to the scene and upload
    // from it as they draw.
    scene.Make();
    Frames frames(scene);
    PlainFrames plain(scene);
    bool ready = frames.Init();
    // Frames::Init has left the device's window and context current. They are noted here so that
    // main can switch back to them after each plain frame.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_GLContext device = SDL_GL_GetCurrentContext();
    // plain.Init is skipped when there is no device, as it would find no window to work on.
    ready = ready && plain.Init();
    if (!ready)
    {
        std::fprintf(stderr, "no device\n");
        // The plain context lives on the device's window, so it goes first. Both calls accept
        // objects that were only partly set up, or not at all.
        plain.Release();
        frames.Release();
        return 1;
    }

    // Both ways of drawing give the same picture. Mesa compiles the two
    // lighting shaders apart and may round a sum differently, so a channel
    // may differ by one step on a few lit pixels; nothing may differ more.
    const int compared = 7;
    // Both sides draw the same frame number, because the mesh and the sprites move with it.
    frames.Representative(compared);
    std::vector<uint32_t> picture = frames.Picture();
    plain.Use();
    plain.Representative(compared);
    std::vector<uint32_t> expected = plain.Picture();
    // The device's calls need its own context to be current again.
    SDL_GL_MakeCurrent(window, device);
    size_t different = 0;
    int largest = 0;
    for (size_t i = 0; i < picture.size(); ++i)
        if (picture[i] != expected[i])
        {
            ++different;
            // Compares blue, green and red in turn: 0x102030 against 0x102130 differs by 1, in
            // green only.
            for (int shift : {0, 8, 16})
                largest = std::max(largest,
                    std::abs(int((picture[i] >> shift) & 0xFF) - int((expected[i] >> shift) & 0xFF)));
        }
    std::printf("pixels of (b) and (c) that differ: %zu of %zu, by at most %d per channel\n", different,
        picture.size(), largest);
    // One per thousand of 480000 pixels allows 480 differing pixels; one more fails the run with
    // exit code 2.
    if (largest > 1 || different > picture.size() / 1000)
    {
        std::fprintf(stderr, "(b) and (c) draw different pictures\n");
        plain.Release();
        frames.Release();
        return 2;
    }

    // Shared by both kinds of representative frame, so they draw different frame numbers. That
    // moves the mesh and sprites but leaves the number of vertices and draw calls the same.
    int frame = 0;
    std::vector<Timing> t = TimeRounds({[&] { frames.ClearAndPresent(); },
        [&] { frames.Representative(++frame); },
        [&] {
            // The two context switches fall inside the measured time of (c). The second is needed
            // because the next kind to run draws through the device.
            plain.Use();
            plain.Representative(++frame);
            SDL_GL_MakeCurrent(window, device);
        }});
    std::printf("                                       frame time      frames/s   calling thread\n");
    const char* names[3] = {"(a) empty frame (clear and present)", "(b) representative, stand-in",
        "(c) representative, plain OpenGL"};
    // names and t follow the order of the lambdas passed to TimeRounds.
    for (int i = 0; i < 3; ++i)
        std::printf("%-38s %7.3f ms  %9.1f  %9.3f ms\n", names[i], t[i].fWall, 1000 / t[i].fWall, t[i].fThread);
    std::printf("time ratio (b) / (a):                  %7.2f\n", t[1].fWall / t[0].fWall);
    std::printf("time ratio (b) / (c):                  %7.2f   (calling thread %.2f)\n", t[1].fWall / t[2].fWall,
        t[1].fThread / t[2].fThread);
    // The same order as after a failure: the plain context first, while the window it was made on
    // is still in use by the device.
    plain.Release();
    frames.Release();
    return 0;
}
