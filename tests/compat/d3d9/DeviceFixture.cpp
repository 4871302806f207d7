/*
 * Builds the matrices, window and device that the Direct3D tests run on, and turns lists of floats
 * into draw calls and back-buffer pixels into numbers. SetUp creates the Direct3D object and then
 * a device through MakeDevice, and TearDown undoes both in reverse. FillRect and Draw end in
 * DrawIndexed, which makes its own buffers for the call. Reading back goes through a lock of the
 * back buffer, in Pixel for a single point and in Pixels for the whole frame. Textures from
 * MakeTexture belong to the fixture and last until ReleaseDevice, which MakeDevice also calls
 * first.
 */
#include "DeviceFixture.h"

#include "d3d9/d3dx_math.h"
#include "win32/message.h"

#include <cmath>
#include <cstring>

namespace {

LRESULT Procedure(HWND apWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam)
{
    // CreateWindowExA gives up and returns null when WM_NCCREATE is answered with 0, so it is
    // accepted here without the default handling.
    if (aMessage == WM_NCCREATE)
        return 1;
    return DefWindowProcW(apWindow, aMessage, aWParam, aLParam);
}

// Splits a packed colour into floats in the order a, r, g, b, which is how the vertices carry it:
// 0xFF336699 becomes {1, 0.2, 0.4, 0.6}.
std::vector<float> Colour(D3DCOLOR aColour)
{
    return {((aColour >> 24) & 0xFF) / 255.0f, ((aColour >> 16) & 0xFF) / 255.0f, ((aColour >> 8) & 0xFF) / 255.0f,
        (aColour & 0xFF) / 255.0f};
}

} // namespace

D3DMATRIX Identity()
{
    D3DXMATRIX m;
    // D3DXMatrixScaling returns its first argument, so the dereference copies the local out by
    // value before it goes away.
    return *D3DXMatrixScaling(&m, 1, 1, 1);
}

D3DMATRIX Translation(float aX, float aY, float aZ)
{
    D3DXMATRIX m;
    return *D3DXMatrixTranslation(&m, aX, aY, aZ);
}

D3DMATRIX Scaling(float aX, float aY, float aZ)
{
    D3DXMATRIX m;
    return *D3DXMatrixScaling(&m, aX, aY, aZ);
}

D3DMATRIX PixelProjection(float aWidth, float aHeight)
{
    // The orthographic volume of the screen, moved so that its top-left
    // corner is the origin, with y pointing down.
    D3DXMATRIX flip, ortho, result;
    D3DXMatrixTranslation(&flip, -aWidth / 2, -aHeight / 2, 0);
    // With _42 below this makes y' = height / 2 - y. In 800 x 600, (0, 0) moves to (-400, 300),
    // the projection's top-left corner, and (400, 300) moves to the centre.
    flip._22 = -1;
    flip._42 = aHeight / 2;
    // Near 0 and far 1 leave z unchanged, so a vertex's z is directly its depth value.
    D3DXMatrixOrthoLH(&ortho, aWidth, aHeight, 0, 1);
    return *D3DXMatrixMultiply(&result, &flip, &ortho);
}

D3DMATRIX OrthoLH(float aWidth, float aHeight, float aNear, float aFar)
{
    D3DXMATRIX m;
    return *D3DXMatrixOrthoLH(&m, aWidth, aHeight, aNear, aFar);
}

D3DMATRIX PerspectiveLH(float aFovY, float aAspect, float aNear, float aFar)
{
    D3DXMATRIX m;
    return *D3DXMatrixPerspectiveFovLH(&m, aFovY, aAspect, aNear, aFar);
}

HWND DeviceTest::Window()
{
    // The initialiser runs once per process, so the class is registered a single time and later
    // tests and devices share the same window.
    static HWND sWindow = [] {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = Procedure;
        windowClass.lpszClassName = "DeviceTest";
        RegisterClassExA(&windowClass);
        return CreateWindowExA(0, "DeviceTest", "DeviceTest", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
            nullptr, nullptr);
    }();
    return sWindow;
}

void DeviceTest::SetUp()
{
    // A failed ASSERT leaves just this function, and TearDown still runs; that is why the pointers
    // are tested for null there.
    ASSERT_NE(Window(), nullptr);
    fpD3D = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(fpD3D, nullptr);
    ASSERT_TRUE(MakeDevice());
}

void DeviceTest::TearDown()
{
    ReleaseDevice();
    if (fpD3D != nullptr)
        fpD3D->Release();
}

void PixelDeviceTest::SetUp()
{
    DeviceTest::SetUp();
    // A fatal failure in the base SetUp returns here as if nothing had happened, so the missing
    // device has to be noticed before it is used.
    if (fpDevice == nullptr)
        return;
    D3DMATRIX projection = PixelProjection();
    fpDevice->SetTransform(D3DTS_PROJECTION, &projection);
    fpDevice->SetRenderState(D3DRS_LIGHTING, FALSE);
}

::testing::AssertionResult DeviceTest::MakeDevice(D3DFORMAT aFormat, D3DFORMAT aDepth)
{
    // The old device goes first, along with its textures and its state. A test that calls
    // MakeDevice again must set its projection and render states anew.
    ReleaseDevice();
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = 800;
    parameters.BackBufferHeight = 600;
    parameters.BackBufferFormat = aFormat;
    parameters.BackBufferCount = 1;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.hDeviceWindow = Window();
    parameters.Windowed = TRUE;
    parameters.EnableAutoDepthStencil = aDepth != D3DFMT_UNKNOWN;
    parameters.AutoDepthStencilFormat = aDepth;
    // Pixel and Pixels lock the back buffer, which Direct3D allows only when the device was made
    // with this flag.
    parameters.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    parameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    HRESULT result = fpD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, Window(),
        D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters, &fpDevice);
    if (FAILED(result))
        return ::testing::AssertionFailure() << "CreateDevice " << std::hex << result;
    // Asking for a depth clear on a device without a depth buffer makes the whole call fail, so
    // the flag is added only when there is one.
    fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET | (aDepth != D3DFMT_UNKNOWN ? D3DCLEAR_ZBUFFER : 0), 0, 1.0f, 0);
    return ::testing::AssertionSuccess();
}

void DeviceTest::ReleaseDevice()
{
    // Textures hold references to the device, so they must go before the count is checked below.
    for (IDirect3DTexture9* texture : fTextures)
        texture->Release();
    fTextures.clear();
    if (fpDevice != nullptr)
    {
        // Zero proves that the test left no resource alive; a texture or surface it forgot to
        // release shows up here as a failure.
        EXPECT_EQ(fpDevice->Release(), 0u);
    }
    fpDevice = nullptr;
}

std::vector<uint32_t> DeviceTest::Pixels()
{
    std::vector<uint32_t> pixels;
    IDirect3DSurface9* surface = nullptr;
    EXPECT_EQ(fpDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface), D3D_OK);
    D3DSURFACE_DESC desc;
    surface->GetDesc(&desc);
    D3DLOCKED_RECT locked;
    EXPECT_EQ(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    for (UINT y = 0; y < desc.Height; ++y)
        for (UINT x = 0; x < desc.Width; ++x)
        {
            // Rows are Pitch bytes apart, and a pixel is taken to be four bytes, B first: 99 66 33
            // reads as 0x336699. The fourth byte is dropped. A 16-bit back buffer can't be read
            // this way.
            const BYTE* p = static_cast<const BYTE*>(locked.pBits) + y * locked.Pitch + x * 4;
            pixels.push_back(uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
        }
    surface->UnlockRect();
    surface->Release();
    return pixels;
}

uint32_t DeviceTest::Pixel(int aX, int aY)
{
    IDirect3DSurface9* surface = nullptr;
    EXPECT_EQ(fpDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface), D3D_OK);
    RECT rect{aX, aY, aX + 1, aY + 1};
    D3DLOCKED_RECT locked;
    EXPECT_EQ(surface->LockRect(&locked, &rect, D3DLOCK_READONLY), D3D_OK);
    // For a partial lock pBits already points at the rectangle's first pixel, so no offset is
    // added.
    const BYTE* p = static_cast<const BYTE*>(locked.pBits);
    uint32_t pixel = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    surface->UnlockRect();
    surface->Release();
    return pixel;
}

// Pixels come back with a zero top byte, so aColour must be 0xRRGGBB; 0xFFFFFFFF would match
// nothing.
int DeviceTest::Count(uint32_t aColour)
{
    int count = 0;
    for (uint32_t pixel : Pixels())
        count += pixel == aColour ? 1 : 0;
    return count;
}

UINT DeviceTest::Floats(DWORD aFvf)
{
    // Diffuse counts as four floats, not one packed D3DCOLOR. Position, normal and diffuse give 3
    // + 3 + 4 = 10 floats, a stride of 40 bytes.
    return 3 + (aFvf & D3DFVF_NORMAL ? 3 : 0) + (aFvf & D3DFVF_DIFFUSE ? 4 : 0) + (aFvf & D3DFVF_TEX1 ? 2 : 0);
}

HRESULT DeviceTest::Draw(DWORD aFvf, const std::vector<float>& aVertices, D3DPRIMITIVETYPE aType, UINT aCount)
{
    // The empty index list selects the unindexed path. aCount is a number of primitives, not of
    // vertices.
    return DrawIndexed(aFvf, aVertices, {}, aType, aCount);
}

HRESULT DeviceTest::DrawIndexed(DWORD aFvf, const std::vector<float>& aVertices, const std::vector<uint32_t>& aIndices,
    D3DPRIMITIVETYPE aType, UINT aCount)
{
    UINT bytes = UINT(aVertices.size() * sizeof(float));
    IDirect3DVertexBuffer9* buffer = nullptr;
    HRESULT result = fpDevice->CreateVertexBuffer(bytes, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, aFvf,
        D3DPOOL_DEFAULT, &buffer, nullptr);
    if (FAILED(result))
        return result;
    void* data = nullptr;
    buffer->Lock(0, bytes, &data, 0);
    std::memcpy(data, aVertices.data(), bytes);
    buffer->Unlock();
    fpDevice->SetStreamSource(0, buffer, 0, Floats(aFvf) * sizeof(float));
    fpDevice->SetFVF(aFvf);
    if (aIndices.empty())
        result = fpDevice->DrawPrimitive(aType, 0, aCount);
    else
    {
        IDirect3DIndexBuffer9* indices = nullptr;
        UINT indexBytes = UINT(aIndices.size() * 4);
        fpDevice->CreateIndexBuffer(indexBytes, D3DUSAGE_WRITEONLY, D3DFMT_INDEX32, D3DPOOL_DEFAULT, &indices, nullptr);
        indices->Lock(0, indexBytes, &data, 0);
        std::memcpy(data, aIndices.data(), indexBytes);
        indices->Unlock();
        fpDevice->SetIndices(indices);
        // The vertex count is derived from the stride: 40 floats at 10 per vertex are 4 vertices.
        result = fpDevice->DrawIndexedPrimitive(aType, 0, 0, UINT(aVertices.size() / Floats(aFvf)), 0, aCount);
        indices->Release();
    }
    buffer->Release();
    return result;
}

HRESULT DeviceTest::FillRect(float aLeft, float aTop, float aRight, float aBottom, float aZ, D3DCOLOR aColour)
{
    std::vector<float> c = Colour(aColour);
    auto vertex = [&](float aX, float aY) {
        return std::vector<float>{aX, aY, aZ, c[0], c[1], c[2], c[3]};
    };
    std::vector<float> vertices;
    // Both triangles run clockwise on a screen with y down, so default culling keeps them. Right
    // and bottom edges are left out: 10 to 30 fills columns 10 to 29.
    for (auto v : {vertex(aLeft, aTop), vertex(aRight, aTop), vertex(aLeft, aBottom), vertex(aRight, aTop),
             vertex(aRight, aBottom), vertex(aLeft, aBottom)})
        vertices.insert(vertices.end(), v.begin(), v.end());
    return Draw(kFvfColour, vertices, D3DPT_TRIANGLELIST, 2);
}

IDirect3DTexture9* DeviceTest::MakeTexture(UINT aWidth, UINT aHeight, D3DFORMAT aFormat,
    const std::vector<uint32_t>& aArgb)
{
    IDirect3DTexture9* texture = nullptr;
    if (FAILED(D3DXCreateTexture(fpDevice, aWidth, aHeight, 1, 0, aFormat, D3DPOOL_MANAGED, &texture)))
        return nullptr;
    IDirect3DSurface9* surface = nullptr;
    texture->GetSurfaceLevel(0, &surface);
    RECT source{0, 0, LONG(aWidth), LONG(aHeight)};
    // Without a filter texels are copied one to one and converted to aFormat; aArgb must hold
    // aWidth * aHeight of them, and a colour key of 0 turns keying off.
    HRESULT result = D3DXLoadSurfaceFromMemory(surface, nullptr, nullptr, aArgb.data(), D3DFMT_A8R8G8B8, aWidth * 4,
        nullptr, &source, D3DX_FILTER_NONE, 0);
    surface->Release();
    // Stored even when the load failed, so ReleaseDevice frees it in either case. Callers must not
    // release the result themselves.
    fTextures.push_back(texture);
    return SUCCEEDED(result) ? texture : nullptr;
}
