// Textures through D3DX: the four formats, LockRect round trips, point and
// linear filtering, and wrap, clamp and border addressing.
#include "DeviceFixture.h"

#include <cstdlib>
#include <cstring>

namespace VEXA_FILE_NAMESPACE {

// TextureTest draws strips of known texture coordinates and reads the back buffer back, so that
// format conversion, filtering and addressing show up as exact pixel colours. Strip puts the
// corners half a pixel outside the pixel centres, so pixel x samples u = aU0 + (x + 0.5) / aWidth
// * (aU1 - aU0), and Row then fetches those same pixels. Sampler and render states must be set
// before the Strip they are meant for, as each draw uses the state of its moment.
class TextureTest : public PixelDeviceTest
{
protected:
    // Pixels 0 to w - 1 of row y with texture u from aU0 to aU1 across their
    // outer edges (which lie half a pixel off the pixel centres).
    HRESULT Strip(float aY, float aWidth, float aU0, float aU1, float aV = 0.5f)
    {
        float l = -0.5f, r = aWidth - 0.5f, t = aY - 0.5f, b = aY + 0.5f;
        return Draw(kFvfTex, {l, t, 0, aU0, aV, r, t, 0, aU1, aV, l, b, 0, aU0, aV, r, b, 0, aU1, aV},
            D3DPT_TRIANGLESTRIP, 2);
    }
    std::vector<uint32_t> Row(int aY, int aWidth)
    {
        std::vector<uint32_t> pixels = Pixels(), row;
        for (int x = 0; x < aWidth; ++x)
            row.push_back(pixels[aY * 800 + x]);
        return row;
    }
};

// The values are ARGB, so in little-endian memory the first texel lies as 00 00 FF 80, blue first.
// Only that texel is compared and drawn.
const std::vector<uint32_t> kTexels = {0x80FF0000, 0xFF00FF00, 0x400000FF, 0x00FFFFFF};

TEST_F(TextureTest, FormatsKeepTheirBytesAndDrawTheirChannels)
{
    struct Case
    {
        D3DFORMAT fFormat;
        std::vector<BYTE> fFirstTexel;
        uint32_t fDrawnOverWhite; // first texel blended with source alpha over white
    };
    // Source alpha 0x80 is 128/255, which leaves 255 * (1 - 128/255) = 127 = 0x7F of the white.
    // X8R8G8B8 and R8G8B8 hold no alpha and draw opaque. A8 has no colour and samples as black, so
    // white drops to 0x7F in all three channels.
    const Case cases[] = {
        {D3DFMT_A8R8G8B8, {0x00, 0x00, 0xFF, 0x80}, 0xFF7F7F},
        {D3DFMT_X8R8G8B8, {0x00, 0x00, 0xFF, 0xFF}, 0xFF0000},
        {D3DFMT_R8G8B8, {0x00, 0x00, 0xFF}, 0xFF0000},
        {D3DFMT_A8, {0x80}, 0x7F7F7F},
    };
    fpDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    fpDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    fpDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fFormat);
        IDirect3DTexture9* texture = MakeTexture(2, 2, c.fFormat, kTexels);
        ASSERT_NE(texture, nullptr);
        D3DLOCKED_RECT locked;
        ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        EXPECT_EQ(std::memcmp(locked.pBits, c.fFirstTexel.data(), c.fFirstTexel.size()), 0);
        // The pitch may exceed two texels because rows can be padded, so only a lower bound holds.
        EXPECT_GE(locked.Pitch, INT(2 * c.fFirstTexel.size()));
        texture->UnlockRect(0);

        // Every case blends over the background, so the pixel of the case before must be white
        // again.
        fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1, 0);
        fpDevice->SetTexture(0, texture);
        // With all corners at (0.25, 0.25) the single pixel samples the centre of the first texel
        // of the 2 x 2 texture.
        Strip(0, 1, 0.25f, 0.25f, 0.25f);
        uint32_t pixel = Pixel(0, 0);
        EXPECT_NEAR(Red(pixel), Red(c.fDrawnOverWhite), 1);
        EXPECT_NEAR(Green(pixel), Green(c.fDrawnOverWhite), 1);
        EXPECT_NEAR(Blue(pixel), Blue(c.fDrawnOverWhite), 1);
    }
}

TEST_F(TextureTest, LockRectRoundTripsTexelsIntoDrawing)
{
    IDirect3DTexture9* texture = nullptr;
    // Zero levels asks for the full chain: 4 x 4, 2 x 2 and 1 x 1, so level 2 is the last and
    // level 3 is refused.
    ASSERT_EQ(D3DXCreateTexture(fpDevice, 4, 4, 0, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    fTextures.push_back(texture);
    D3DLOCKED_RECT locked;
    EXPECT_EQ(texture->LockRect(2, &locked, nullptr, 0), D3D_OK); // the 1 x 1 level of the chain
    texture->UnlockRect(2);
    EXPECT_EQ(texture->LockRect(3, &locked, nullptr, 0), D3DERR_INVALIDCALL);

    // Right and bottom are exclusive: this is two texels of row 2, at x = 1 and 2. pBits then
    // points at texel (1, 2), and the copy stays within one row and needs no pitch.
    RECT rect{1, 2, 3, 3};
    ASSERT_EQ(texture->LockRect(0, &locked, &rect, 0), D3D_OK);
    EXPECT_EQ(texture->LockRect(0, &locked, &rect, 0), D3DERR_INVALIDCALL) << "already locked";
    const uint32_t written[2] = {0x00123456, 0x00ABCDEF};
    std::memcpy(locked.pBits, written, sizeof(written));
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);

    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    // The whole level is locked now, so the same texel is found at two pitches plus one 4-byte
    // texel.
    const BYTE* row = static_cast<const BYTE*>(locked.pBits) + 2 * locked.Pitch;
    EXPECT_EQ(std::memcmp(row + 4, written, sizeof(written)), 0);
    texture->UnlockRect(0);

    fpDevice->SetTexture(0, texture);
    fpDevice->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
    // Four texels on four pixels: each pixel centre meets a texel centre, so Pixel(x, y) shows
    // texel (x, y).
    const float l = -0.5f, r = 3.5f;
    Draw(kFvfTex, {l, l, 0, 0, 0, r, l, 0, 1, 0, l, r, 0, 0, 1, r, r, 0, 1, 1}, D3DPT_TRIANGLESTRIP, 2);
    EXPECT_EQ(Pixel(1, 2), 0x123456u);
    EXPECT_EQ(Pixel(2, 2), 0xABCDEFu);
    EXPECT_EQ(Pixel(0, 2), 0u);

    // SetPriority returns the priority it replaces.
    EXPECT_EQ(texture->SetPriority(500), 0u);
    EXPECT_EQ(texture->SetPriority(250), 500u);
    EXPECT_EQ(texture->GetPriority(), 250u);
}

TEST_F(TextureTest, LoadSurfaceConvertsClipsAndKeysColours)
{
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(D3DXCreateTexture(fpDevice, 4, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    fTextures.push_back(texture);
    IDirect3DSurface9* surface = nullptr;
    // GetSurfaceLevel adds a reference, which the Release at the end of the test gives back.
    ASSERT_EQ(texture->GetSurfaceLevel(0, &surface), D3D_OK);
    D3DSURFACE_DESC desc;
    surface->GetDesc(&desc);
    EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
    EXPECT_EQ(desc.Width, 4u);

    // A 2 x 1 R8G8B8 source without scaling: the rest becomes transparent black.
    const BYTE source[8] = {0x30, 0x20, 0x10, 0x60, 0x50, 0x40, 0, 0};
    RECT sourceRect{0, 0, 2, 1};
    ASSERT_EQ(D3DXLoadSurfaceFromMemory(surface, nullptr, nullptr, source, D3DFMT_R8G8B8, 8, nullptr, &sourceRect,
                  D3DX_FILTER_NONE, 0),
        D3D_OK);
    D3DLOCKED_RECT locked;
    surface->LockRect(&locked, nullptr, D3DLOCK_READONLY);
    const uint32_t* texels = static_cast<const uint32_t*>(locked.pBits);
    // R8G8B8 is stored blue first, so the bytes 30 20 10 become 0x102030, with alpha filled in as
    // 0xFF.
    EXPECT_EQ(texels[0], 0xFF102030u);
    EXPECT_EQ(texels[1], 0xFF405060u);
    EXPECT_EQ(texels[2], 0u);
    EXPECT_EQ(*reinterpret_cast<const uint32_t*>(static_cast<const BYTE*>(locked.pBits) + locked.Pitch), 0u);
    surface->UnlockRect();

    // A colour key turns its colour transparent.
    ASSERT_EQ(D3DXLoadSurfaceFromMemory(surface, nullptr, nullptr, source, D3DFMT_R8G8B8, 8, nullptr, &sourceRect,
                  D3DX_FILTER_NONE, 0xFF405060),
        D3D_OK);
    // The key is compared with alpha included, so it needs 0xFF on top to match the opaque source
    // texel; a key of 0 turns keying off.
    surface->LockRect(&locked, nullptr, D3DLOCK_READONLY);
    EXPECT_EQ(static_cast<const uint32_t*>(locked.pBits)[1], 0u);
    surface->UnlockRect();

    EXPECT_EQ(D3DXLoadSurfaceFromMemory(surface, nullptr, nullptr, source, D3DFMT_UNKNOWN, 8, nullptr, &sourceRect,
                  D3DX_FILTER_NONE, 0),
        D3DERR_INVALIDCALL);
    surface->Release();
}

TEST_F(TextureTest, PointAndLinearFiltering)
{
    IDirect3DTexture9* texture = MakeTexture(2, 1, D3DFMT_X8R8G8B8, {0xFF000000, 0xFFFFFFFF});
    fpDevice->SetTexture(0, texture);
    // With the default wrap, the linear strip would blend the opposite edge into the outer pixels:
    // pixel 0 would be about 96 instead of 0.
    fpDevice->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    Strip(0, 8, 0, 1); // default filters: point
    fpDevice->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    Strip(1, 8, 0, 1);
    std::vector<uint32_t> point = Row(0, 8), linear = Row(1, 8);
    // Pixel i lies at (i + 0.5) / 4 - 0.5 texels from the first centre: i = 2 gives 0.125 * 255 =
    // 32, i = 3 gives 96. Pixels before the first or past the second centre are clamped to 0 or
    // 255.
    const int expectedLinear[8] = {0, 0, 32, 96, 159, 223, 255, 255};
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(point[i], i < 4 ? 0u : 0xFFFFFFu) << i;
        EXPECT_NEAR(Red(linear[i]), expectedLinear[i], 2) << i;
    }
}

TEST_F(TextureTest, WrapClampAndBorderAddressing)
{
    const uint32_t r = 0xFF0000, g = 0x00FF00, b = 0;
    IDirect3DTexture9* texture = MakeTexture(2, 1, D3DFMT_A8R8G8B8, {0xFFFF0000, 0xFF00FF00});
    fpDevice->SetTexture(0, texture);
    struct Case
    {
        DWORD fMode;
        std::vector<uint32_t> fRow;
    };
    // Pixel centres sample u = -0.75, -0.25, 0.25, ... 2.75.
    const Case cases[] = {
        {D3DTADDRESS_WRAP, {r, g, r, g, r, g, r, g}},
        {D3DTADDRESS_CLAMP, {r, r, r, g, g, g, g, g}},
        {D3DTADDRESS_BORDER, {b, b, r, g, b, b, b, b}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fMode);
        // White shows that the black border pixels were really drawn, not left over.
        fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1, 0);
        fpDevice->SetSamplerState(0, D3DSAMP_ADDRESSU, c.fMode);
        Strip(0, 8, -1, 3);
        EXPECT_EQ(Row(0, 8), c.fRow);
    }
}

} // namespace VEXA_FILE_NAMESPACE
