// Movie frames copied into the device's surfaces, read back as pixels.
#include "bink/bink.h"
#include "d3d9/d3d9.h"
#include "d3d9/d3dx_texture.h"
#include "win32/message.h"

#include "SampleData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace VEXA_FILE_NAMESPACE {

LRESULT Procedure(HWND apWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam)
{
    // Creation goes on only if WM_NCCREATE returns nonzero; 0 would make CreateWindowExA return
    // null.
    if (aMessage == WM_NCCREATE)
        return 1;
    return DefWindowProcW(apWindow, aMessage, aWParam, aLParam);
}

HWND Window()
{
    // The static initializer runs once, so the tests share one window and the class name is
    // registered a single time.
    static HWND sWindow = [] {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = Procedure;
        windowClass.lpszClassName = "MovieSurfaceTest";
        RegisterClassExA(&windowClass);
        return CreateWindowExA(0, "MovieSurfaceTest", "MovieSurfaceTest", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600,
                               nullptr, nullptr, nullptr, nullptr);
    }();
    return sWindow;
}

// Gives each test a new device with a black back buffer and a movie already decoded at a known
// yellow frame. An ASSERT that fails in SetUp skips the test body but not TearDown, which is why
// the pointers start as null and the device and its interface are tested before release.
class MovieSurfaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(Window(), nullptr);
        fpD3D = Direct3DCreate9(D3D_SDK_VERSION);
        ASSERT_NE(fpD3D, nullptr);
        D3DPRESENT_PARAMETERS parameters{};
        parameters.BackBufferWidth = 800;
        parameters.BackBufferHeight = 600;
        parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        parameters.BackBufferCount = 1;
        parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
        parameters.hDeviceWindow = Window();
        parameters.Windowed = TRUE;
        parameters.EnableAutoDepthStencil = TRUE;
        parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
        // Direct3D 9 refuses to lock a back buffer created without this flag, and the first test
        // both writes and reads it through locks.
        parameters.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
        ASSERT_EQ(fpD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, Window(),
                                      D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters, &fpDevice),
                  D3D_OK);
        // Black surroundings let the test tell pixels outside the copied frame from those inside.
        fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
        fpBink = BinkOpen((sampledata::FixtureFolder() + "/movies/test/colours_alpha.bik").c_str(), BINKALPHA);
        ASSERT_NE(fpBink, nullptr);
        // Frames count from 1 here. Yellow has unequal red and blue, so swapped channels would
        // read as 0x00FFFF and fail.
        BinkGoto(fpBink, 4, 0);
        BinkDoFrame(fpBink); // (255, 255, 0); alpha 64 in the lower half
    }
    void TearDown() override
    {
        BinkClose(fpBink);
        if (fpDevice != nullptr)
            fpDevice->Release();
        if (fpD3D != nullptr)
            fpD3D->Release();
    }
    // B, G, R, A / X bytes of a pixel of a locked 32-bit surface.
    static std::uint32_t Pixel(const D3DLOCKED_RECT& aLocked, int aX, int aY)
    {
        // Pitch is the byte length of a row and can exceed width times 4. With a pitch of 3200,
        // pixel (100, 50) starts at byte 50 * 3200 + 400 = 160400.
        const std::uint8_t* p = static_cast<const std::uint8_t*>(aLocked.pBits) + aY * aLocked.Pitch + aX * 4;
        // Bytes 00 FF FF 40 in memory become 0x40FFFF00, alpha in the top byte.
        return std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
    }

    IDirect3D9* fpD3D = nullptr;
    IDirect3DDevice9* fpDevice = nullptr;
    HBINK fpBink = nullptr;
};

// Writes the frame under one lock and checks it under a second, so the pixels must have reached
// the surface itself.
TEST_F(MovieSurfaceTest, AFrameCopiedIntoTheBackBufferIsReadBack)
{
    IDirect3DSurface9* backBuffer = nullptr;
    ASSERT_EQ(fpDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
    EXPECT_EQ(BinkDX9SurfaceType(backBuffer), BINKSURFACE32);
    D3DSURFACE_DESC desc;
    backBuffer->GetDesc(&desc);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(backBuffer->LockRect(&locked, nullptr, 0), D3D_OK);
    EXPECT_EQ(BinkCopyToBuffer(fpBink, locked.pBits, locked.Pitch, desc.Height, 100, 50,
                               BinkDX9SurfaceType(backBuffer) | BINKCOPYALL),
              0);
    backBuffer->UnlockRect();

    ASSERT_EQ(backBuffer->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    // The 40 x 24 frame placed at (100, 50) covers x 100 to 139 and y 50 to 73. The first two
    // reads are its opposite corners; the other three lie one pixel to the left, to the right and
    // below. The mask drops the X byte, whose content means nothing in this format.
    EXPECT_EQ(Pixel(locked, 100, 50) & 0xFFFFFF, 0xFFFF00u);
    EXPECT_EQ(Pixel(locked, 139, 73) & 0xFFFFFF, 0xFFFF00u);
    EXPECT_EQ(Pixel(locked, 99, 50) & 0xFFFFFF, 0u);
    EXPECT_EQ(Pixel(locked, 140, 73) & 0xFFFFFF, 0u);
    EXPECT_EQ(Pixel(locked, 100, 74) & 0xFFFFFF, 0u);
    backBuffer->UnlockRect();
    // GetBackBuffer added a reference, which has to be given back before the device goes.
    backBuffer->Release();
}

TEST_F(MovieSurfaceTest, TextureSurfacesTakeTheFrameWithItsAlpha)
{
    // D3DFMT_A8 has no matching movie format, so its type is expected to be -1. Only the format
    // with alpha goes on to the copy.
    const struct
    {
        D3DFORMAT format;
        int type;
    } cases[] = {{D3DFMT_A8R8G8B8, BINKSURFACE32A}, {D3DFMT_X8R8G8B8, BINKSURFACE32}, {D3DFMT_A8, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        IDirect3DTexture9* texture = nullptr;
        ASSERT_EQ(D3DXCreateTexture(fpDevice, 64, 32, 1, 0, c.format, D3DPOOL_MANAGED, &texture), D3D_OK);
        IDirect3DSurface9* surface = nullptr;
        texture->GetSurfaceLevel(0, &surface);
        EXPECT_EQ(BinkDX9SurfaceType(surface), c.type);
        if (c.type == BINKSURFACE32A) {
            D3DLOCKED_RECT locked;
            ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
            EXPECT_EQ(BinkCopyToBuffer(fpBink, locked.pBits, locked.Pitch, 32, 0, 0, c.type), 0);
            texture->UnlockRect(0);
            ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
            // Row 0 is in the opaque upper half, so alpha is 0xFF. Row 23 is the last of 24 and in
            // the lower half, where alpha 64 reads as 0x40.
            EXPECT_EQ(Pixel(locked, 0, 0), 0xFFFFFF00u);
            EXPECT_EQ(Pixel(locked, 39, 23), 0x40FFFF00u);
            texture->UnlockRect(0);
        }
        // GetSurfaceLevel added a reference of its own, so surface and texture are each released.
        surface->Release();
        texture->Release();
    }
}

} // namespace VEXA_FILE_NAMESPACE
