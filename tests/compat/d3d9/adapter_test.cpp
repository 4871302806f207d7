// The adapter's modes, formats and capabilities, device creation headless,
// presenting, the back buffer's lock, and the error texts.
#include "DeviceFixture.h"

#include "testing.h"

#include <chrono>
#include <cstring>
#include <string>

namespace VEXA_FILE_NAMESPACE {

using AdapterTest = DeviceTest;

// Walks the mode list of both display formats, then asks which depth formats go with an X8R8G8B8
// target.
TEST_F(AdapterTest, ListsDisplayModesAndDepthStencilMatches)
{
    // A version number other than the header's D3D_SDK_VERSION yields no object.
    EXPECT_EQ(Direct3DCreate9(30), nullptr);
    for (D3DFORMAT format : {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5})
    {
        UINT count = fpD3D->GetAdapterModeCount(D3DADAPTER_DEFAULT, format);
        bool found800 = false;
        for (UINT i = 0; i < count; ++i)
        {
            D3DDISPLAYMODE mode{};
            ASSERT_EQ(fpD3D->EnumAdapterModes(D3DADAPTER_DEFAULT, format, i, &mode), D3D_OK);
            EXPECT_EQ(mode.Format, format);
            found800 |= mode.Width == 800 && mode.Height == 600;
        }
        EXPECT_TRUE(found800) << format;
        // Valid indices run from 0 to count - 1, so count itself is the first one refused.
        D3DDISPLAYMODE mode{};
        EXPECT_EQ(fpD3D->EnumAdapterModes(D3DADAPTER_DEFAULT, format, count, &mode), D3DERR_INVALIDCALL);
    }
    // A format with alpha is no display format here, so its list is empty rather than an error.
    EXPECT_EQ(fpD3D->GetAdapterModeCount(D3DADAPTER_DEFAULT, D3DFMT_A8R8G8B8), 0u);

    auto match = [&](D3DFORMAT aDepth) {
        return fpD3D->CheckDepthStencilMatch(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8,
            aDepth);
    };
    EXPECT_EQ(match(D3DFMT_D24S8), D3D_OK);
    EXPECT_EQ(match(D3DFMT_D16), D3D_OK);
    EXPECT_EQ(match(D3DFMT_D15S1), D3DERR_NOTAVAILABLE);
}

// Checks the reported limits and then tries them on real textures, one of an odd shape and one a
// texel too wide.
TEST_F(AdapterTest, CapabilitiesHaveNoTextureShapeRules)
{
    D3DCAPS9 caps{};
    ASSERT_EQ(fpD3D->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps), D3D_OK);
    EXPECT_TRUE(caps.TextureCaps & D3DPTEXTURECAPS_NONPOW2CONDITIONAL);
    EXPECT_FALSE(caps.TextureCaps & (D3DPTEXTURECAPS_SQUAREONLY | D3DPTEXTURECAPS_POW2));
    EXPECT_TRUE(caps.StencilCaps & D3DSTENCILCAPS_TWOSIDED);
    EXPECT_GE(caps.MaxTextureWidth, 2048u);
    EXPECT_EQ(caps.MaxTextureWidth, caps.MaxTextureHeight);
    EXPECT_EQ(caps.MaxVertexIndex, 0xFFFFFFFFu);
    // A shader version holds its major number in bits 8 to 15 and its minor number in bits 0 to 7,
    // so 2.0 ends in 0x0200.
    EXPECT_EQ((caps.PixelShaderVersion >> 8) & 0xFF, 2u);
    EXPECT_EQ(caps.VertexShaderVersion & 0xFF, 0u);

    IDirect3DTexture9* texture = nullptr;
    // 300 x 17 is neither square nor a power of two on either side, so it would fail under either
    // of the rules ruled out above.
    EXPECT_EQ(D3DXCreateTexture(fpDevice, 300, 17, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    // This texture was not made by MakeTexture, so the fixture doesn't know it; left alive, it
    // would fail the device's reference check in ReleaseDevice.
    texture->Release();
    EXPECT_EQ(D3DXCreateTexture(fpDevice, caps.MaxTextureWidth + 1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                  &texture),
        D3DERR_INVALIDCALL);
}

TEST_F(AdapterTest, CreateDeviceRefusesBadParameters)
{
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = 800;
    parameters.BackBufferHeight = 600;
    // The format is still zero, D3DFMT_UNKNOWN. The focus window is valid in this first call,
    // which leaves the format as the reason for refusal.
    parameters.Windowed = FALSE; // full screen needs a format
    IDirect3DDevice9* device = nullptr;
    EXPECT_EQ(fpD3D->CreateDevice(0, D3DDEVTYPE_HAL, Window(), D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters,
                  &device),
        D3DERR_INVALIDCALL);
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    // Now the format is given, but both the focus window and hDeviceWindow are null, so there is
    // no window to present to.
    EXPECT_EQ(fpD3D->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters,
                  &device),
        D3DERR_INVALIDCALL) << "no window";
    EXPECT_EQ(device, nullptr);
}

TEST_F(AdapterTest, PresentAndTheLockedBackBuffer)
{
    EXPECT_EQ(fpDevice->BeginScene(), D3D_OK);
    // Scenes don't nest: a second BeginScene is refused and leaves the first open, so the first
    // EndScene below succeeds and the second fails.
    EXPECT_EQ(fpDevice->BeginScene(), D3DERR_INVALIDCALL);
    fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF336699, 1, 0);
    EXPECT_EQ(fpDevice->EndScene(), D3D_OK);
    EXPECT_EQ(fpDevice->EndScene(), D3DERR_INVALIDCALL);
    // The last pixel of the last row shows that the clear reached the whole buffer.
    EXPECT_EQ(Pixel(799, 599), 0x336699u);
    EXPECT_EQ(fpDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);

    // A lock's writes reach the back buffer; bytes are B, G, R, X from the top row.
    IDirect3DSurface9* surface = nullptr;
    ASSERT_EQ(fpDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface), D3D_OK);
    D3DSURFACE_DESC desc;
    surface->GetDesc(&desc);
    EXPECT_EQ(desc.Format, D3DFMT_X8R8G8B8);
    EXPECT_EQ(desc.Width, 800u);
    EXPECT_EQ(desc.Height, 600u);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(surface->LockRect(&locked, nullptr, 0), D3D_OK);
    EXPECT_EQ(locked.Pitch, 800 * 4);
    // Row 10, column 20. The clear colour 0x336699 lies there as the bytes 99 66 33, hence 0x99 at
    // index 0 and 0x33 at index 2.
    BYTE* pixel = static_cast<BYTE*>(locked.pBits) + 10 * locked.Pitch + 20 * 4;
    EXPECT_EQ(pixel[0], 0x99);
    EXPECT_EQ(pixel[2], 0x33);
    const BYTE white[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    std::memcpy(pixel, white, 4);
    EXPECT_EQ(surface->UnlockRect(), D3D_OK);
    EXPECT_EQ(surface->UnlockRect(), D3DERR_INVALIDCALL);
    surface->Release();
    EXPECT_EQ(Pixel(20, 10), 0xFFFFFFu);
    // The neighbour keeps the clear colour, so the write touched exactly one pixel.
    EXPECT_EQ(Pixel(21, 10), 0x336699u);
    EXPECT_EQ(fpDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);

    // A discarding lock of a rectangle that the caller fills changes that
    // rectangle alone.
    ASSERT_EQ(fpDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface), D3D_OK);
    // Right and bottom are exclusive: columns 100 to 109 and rows 50 to 59, which is 100 pixels.
    RECT rect{100, 50, 110, 60};
    ASSERT_EQ(surface->LockRect(&locked, &rect, D3DLOCK_DISCARD), D3D_OK);
    for (int y = 0; y < 10; ++y)
        std::memset(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch, 0xFF, 10 * 4);
    EXPECT_EQ(surface->UnlockRect(), D3D_OK);
    surface->Release();
    // The extra 1 is the white pixel written at (20, 10) before the last Present. The count
    // therefore also relies on the back buffer keeping its contents across Present, even though
    // the device uses D3DSWAPEFFECT_DISCARD.
    EXPECT_EQ(Count(0xFFFFFFu), 1 + 10 * 10);
    EXPECT_EQ(Pixel(100, 50), 0xFFFFFFu);
    EXPECT_EQ(Pixel(109, 59), 0xFFFFFFu);
}

// What Present does is seen in the window: each present shows the back
// buffer as it stands, drawing without a present shows nothing new there.
TEST_F(AdapterTest, PresentShowsTheBackBufferInTheWindow)
{
    using compat::testing::PresentedPixel;
    // AdapterTest is the plain DeviceTest, so the pixel projection and unlit drawing that
    // FillRect's coordinates and colours depend on are set here.
    D3DMATRIX projection = PixelProjection();
    fpDevice->SetTransform(D3DTS_PROJECTION, &projection);
    fpDevice->SetRenderState(D3DRS_LIGHTING, FALSE);

    fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF336699, 1, 0);
    FillRect(10, 20, 30, 40, 0.5f, 0xFFFF0000);
    ASSERT_EQ(fpDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(PresentedPixel(Window(), 10, 20), 0xFF0000u);
    // (29, 39) is the last pixel inside the rectangle and (30, 40) the first one outside, so an
    // error of one pixel in either direction is caught.
    EXPECT_EQ(PresentedPixel(Window(), 29, 39), 0xFF0000u);
    EXPECT_EQ(PresentedPixel(Window(), 30, 40), 0x336699u);
    EXPECT_EQ(PresentedPixel(Window(), 799, 599), 0x336699u);

    // The next frame is drawn but not yet presented: the window keeps the last one.
    fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1, 0);
    // The same point is read in both places: the window still has the red of the presented frame
    // while the back buffer is already green.
    EXPECT_EQ(PresentedPixel(Window(), 15, 25), 0xFF0000u);
    EXPECT_EQ(Pixel(15, 25), 0x00FF00u);
    ASSERT_EQ(fpDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(PresentedPixel(Window(), 15, 25), 0x00FF00u);
    EXPECT_EQ(PresentedPixel(Window(), 0, 599), 0x00FF00u);
    // Presenting leaves the back buffer as the target of drawing.
    FillRect(0, 0, 5, 5, 0.5f, 0xFF0000FF);
    EXPECT_EQ(Pixel(2, 2), 0x0000FFu);
    EXPECT_EQ(PresentedPixel(Window(), 2, 2), 0x00FF00u);
}

// Offscreen on the real clock presents keep to 60 a second, so a main loop
// that never sleeps does not keep a core busy; the manual clock never waits.
TEST_F(AdapterTest, PresentsKeepToSixtyASecondOffscreenButNotOnTheManualClock)
{
    ASSERT_TRUE(MakeDevice());
    // Measures with steady_clock, which the manual clock doesn't affect, so the figure is real
    // elapsed time.
    auto presentSeconds = [&](int aCount) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < aCount; ++i)
            fpDevice->Present(nullptr, nullptr, nullptr, nullptr);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    compat::testing::UseSystemTime();
    // The counter is compared with its earlier value rather than with zero, since presents made
    // before this point may have waited too.
    int waits = compat::testing::PresentWaits();
    // 30 periods of 1/60 s after the first present, less a little for the
    // clock's granularity.
    EXPECT_GE(presentSeconds(31), 0.49);
    EXPECT_GT(compat::testing::PresentWaits(), waits);

    compat::testing::SetManualTime(1000);
    waits = compat::testing::PresentWaits();
    // The elapsed time is ignored here; the unchanged wait counter is the proof, and it doesn't
    // depend on how fast the machine is.
    presentSeconds(31);
    EXPECT_EQ(compat::testing::PresentWaits(), waits);
    // The clock is chosen through free functions and TearDown doesn't reset it, so the test puts
    // it back itself.
    compat::testing::UseSystemTime();
}

TEST_F(AdapterTest, SixteenBitBackBufferWithoutDepth)
{
    // D3DFMT_UNKNOWN as the depth format makes MakeDevice leave out the automatic depth buffer.
    ASSERT_TRUE(MakeDevice(D3DFMT_R5G6B5, D3DFMT_UNKNOWN));
    EXPECT_EQ(fpDevice->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1, 0), D3DERR_INVALIDCALL);
    fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000, 1, 0);
    // No depth buffer: the depth test is off, so later geometry always shows.
    D3DMATRIX projection = PixelProjection();
    fpDevice->SetTransform(D3DTS_PROJECTION, &projection);
    fpDevice->SetRenderState(D3DRS_LIGHTING, FALSE);
    FillRect(0, 0, 10, 10, 0.9f, 0xFF00FF00);
    // Farther away than the green at 0.9, so a depth test would hide it; blue at (2, 2) shows that
    // none takes place.
    FillRect(0, 0, 5, 5, 0.95f, 0xFF0000FF);
    IDirect3DSurface9* surface = nullptr;
    fpDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    // Pixel and Pixels read four bytes per pixel, so the 16-bit words are put together here, low
    // byte first. In R5G6B5 full red is 0xF800, full green 0x07E0 and full blue 0x001F.
    auto word = [&](int aX, int aY) {
        const BYTE* p = static_cast<const BYTE*>(locked.pBits) + aY * locked.Pitch + aX * 2;
        return p[0] | p[1] << 8;
    };
    EXPECT_EQ(word(100, 100), 0xF800);
    EXPECT_EQ(word(7, 7), 0x07E0);
    EXPECT_EQ(word(2, 2), 0x001F);
    surface->UnlockRect();
    surface->Release();
    EXPECT_EQ(fpDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

// Gives up the device first and then the resources, following the reference counts down to zero.
TEST_F(AdapterTest, ResourcesOutliveTheApplicationsDeviceReference)
{
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(D3DXCreateTexture(fpDevice, 4, 4, 1, 0, D3DFMT_A8, D3DPOOL_MANAGED, &texture), D3D_OK);
    IDirect3DVertexBuffer9* buffer = nullptr;
    ASSERT_EQ(fpDevice->CreateVertexBuffer(64, D3DUSAGE_WRITEONLY, kFvfXyz, D3DPOOL_DEFAULT, &buffer, nullptr), D3D_OK);
    fpDevice->SetTexture(0, texture);
    fpDevice->SetStreamSource(0, buffer, 0, 12);
    // The two references left belong to the texture and the buffer. Binding them to the device has
    // added none.
    EXPECT_EQ(fpDevice->Release(), 2u);
    // The test's reference is gone, so the pointer is cleared to keep ReleaseDevice from releasing
    // it a second time.
    fpDevice = nullptr;
    // Zero although the buffer is still set as stream 0: the binding doesn't show in the count the
    // caller sees.
    EXPECT_EQ(buffer->Release(), 0u);
    D3DLOCKED_RECT locked;
    // The texture now holds the last reference to the device, and locking it must still work.
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    texture->UnlockRect(0);
    EXPECT_EQ(texture->Release(), 0u);
}

// Needs no device, so it is a plain TEST.
TEST(DXErrorTest, NamesAndDescribesEveryCode)
{
    struct Case
    {
        HRESULT fCode;
        std::u16string fName;
    };
    // D3D_OK has the same value as S_OK, and the lookup sees just the value, so S_OK is the name
    // expected. The last entry is a code without a name.
    const Case cases[] = {{D3D_OK, u"S_OK"}, {D3DERR_INVALIDCALL, u"D3DERR_INVALIDCALL"},
        {D3DERR_NOTAVAILABLE, u"D3DERR_NOTAVAILABLE"}, {D3DERR_OUTOFVIDEOMEMORY, u"D3DERR_OUTOFVIDEOMEMORY"},
        {E_OUTOFMEMORY, u"E_OUTOFMEMORY"}, {E_FAIL, u"E_FAIL"}, {0x12345, u"Unknown"}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(std::u16string(DXGetErrorString9(c.fCode)), c.fName);
        std::u16string description = DXGetErrorDescription9(c.fCode);
        EXPECT_FALSE(description.empty());
        // Compares two truths, so it fails both when a known code lacks a description and when the
        // unknown one has something other than n/a.
        EXPECT_EQ(description == u"n/a", c.fName == u"Unknown");
    }
}

} // namespace VEXA_FILE_NAMESPACE
