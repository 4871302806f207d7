// Alpha blending, the stage-0 colour and alpha operations and the texture
// factor.
#include "DeviceFixture.h"

#include <cstdlib>

namespace VEXA_FILE_NAMESPACE {

class BlendTest : public PixelDeviceTest
{
protected:
    // A textured square, with vertex colour (a, r, g, b floats) when given.
    HRESULT Square(float aX, float aY, const float* apColour = nullptr)
    {
        std::vector<float> vertices;
        const float corners[4][4] = {{aX, aY, 0, 0}, {aX + 10, aY, 1, 0}, {aX, aY + 10, 0, 1}, {aX + 10, aY + 10, 1, 1}};
        for (const auto& c : corners)
        {
            vertices.insert(vertices.end(), {c[0], c[1], 0});
            if (apColour != nullptr)
                vertices.insert(vertices.end(), apColour, apColour + 4);
            vertices.insert(vertices.end(), {c[2], c[3]});
        }
        return Draw(apColour != nullptr ? (kFvfTex | D3DFVF_DIFFUSE) : kFvfTex, vertices, D3DPT_TRIANGLESTRIP, 2);
    }
};

void ExpectNear(uint32_t aPixel, int aRed, int aGreen, int aBlue)
{
    EXPECT_LE(std::abs(Red(aPixel) - aRed), 1) << std::hex << aPixel;
    EXPECT_LE(std::abs(Green(aPixel) - aGreen), 1) << std::hex << aPixel;
    EXPECT_LE(std::abs(Blue(aPixel) - aBlue), 1) << std::hex << aPixel;
}

TEST_F(BlendTest, TextureFactorModulatesAlphaUnderSourceAlphaBlending)
{
    IDirect3DTexture9* red = MakeTexture(1, 1, D3DFMT_A8R8G8B8, {0xFFFF0000});
    fpDevice->SetTexture(0, red);
    fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1, 0);
    fpDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    fpDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    fpDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    fpDevice->SetRenderState(D3DRS_TEXTUREFACTOR, 0x7F000000);
    fpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    fpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);

    fpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    Square(0, 0);
    fpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    Square(20, 0);
    fpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
    Square(40, 0);

    ExpectNear(Pixel(5, 5), 127, 0, 128);
    EXPECT_EQ(Pixel(25, 5), 0xFF0000u);
    ExpectNear(Pixel(45, 5), 127, 0, 128);
}

TEST_F(BlendTest, DefaultColourOperationIsTextureTimesDiffuse)
{
    IDirect3DTexture9* texture = MakeTexture(1, 1, D3DFMT_A8R8G8B8, {0xFFC86432});
    fpDevice->SetTexture(0, texture);
    const float colour[4] = {1.0f, 0.5f, 1.0f, 0.0f};
    Square(0, 0, colour);
    Square(20, 0);
    ExpectNear(Pixel(5, 5), 100, 100, 0);
    // Without a vertex colour and without lighting the diffuse colour is white.
    EXPECT_EQ(Pixel(25, 5), 0xC86432u);
    // Lighting is on by default: unlit, with no material, the square is black.
    fpDevice->SetRenderState(D3DRS_LIGHTING, TRUE);
    fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1, 0);
    Square(40, 0);
    EXPECT_EQ(Pixel(45, 5), 0u);
    // With no texture bound the stage reads white: the diffuse colour shows.
    fpDevice->SetRenderState(D3DRS_LIGHTING, FALSE);
    fpDevice->SetTexture(0, nullptr);
    Square(60, 0, colour);
    ExpectNear(Pixel(65, 5), 128, 255, 0);
    // SELECTARG2 with the factor paints the factor's colour.
    fpDevice->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFF123456);
    fpDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    fpDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
    Square(80, 0);
    EXPECT_EQ(Pixel(85, 5), 0x123456u);
}

TEST_F(BlendTest, BlendFactorsFromTheTable)
{
    struct Case
    {
        DWORD fSource, fDestination;
        int fRed, fBlue;
    };
    // Drawn: red with alpha 0.25 (texture alpha) over blue.
    for (Case c : {Case{D3DBLEND_ONE, D3DBLEND_ZERO, 255, 0}, Case{D3DBLEND_ONE, D3DBLEND_ONE, 255, 255},
             Case{D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 64, 191}, Case{D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, 0, 0},
             Case{D3DBLEND_DESTCOLOR, D3DBLEND_ZERO, 0, 0}, Case{D3DBLEND_BOTHSRCALPHA, D3DBLEND_ZERO, 64, 191},
             Case{D3DBLEND_BOTHINVSRCALPHA, D3DBLEND_ZERO, 191, 64},
             Case{D3DBLEND_BOTHINVSRCALPHA, D3DBLEND_ONE, 191, 64}, Case{D3DBLEND_INVSRCALPHA, D3DBLEND_SRCALPHA, 191, 64},
             Case{D3DBLEND_INVDESTCOLOR, D3DBLEND_INVSRCCOLOR, 255, 255}})
    {
        SCOPED_TRACE(c.fSource * 100 + c.fDestination);
        IDirect3DTexture9* texture = MakeTexture(1, 1, D3DFMT_A8R8G8B8, {0x40FF0000});
        fpDevice->SetTexture(0, texture);
        fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1, 0);
        fpDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        fpDevice->SetRenderState(D3DRS_SRCBLEND, c.fSource);
        fpDevice->SetRenderState(D3DRS_DESTBLEND, c.fDestination);
        Square(0, 0);
        ExpectNear(Pixel(5, 5), c.fRed, 0, c.fBlue);
    }
}

// The blend factor is a render state (white by default) that the
// BLENDFACTOR and INVBLENDFACTOR factors read.
TEST_F(BlendTest, BlendFactorRenderStateDrivesTheConstantFactors)
{
    IDirect3DTexture9* white = MakeTexture(1, 1, D3DFMT_A8R8G8B8, {0xFFFFFFFF});
    fpDevice->SetTexture(0, white);
    fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1, 0);
    fpDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    fpDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_BLENDFACTOR);
    fpDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVBLENDFACTOR);
    Square(0, 0);
    EXPECT_EQ(Pixel(5, 5), 0xFFFFFFu);

    // White over blue with the factor (r 1, g 0.25, b 0).
    ASSERT_EQ(fpDevice->SetRenderState(D3DRS_BLENDFACTOR, 0x00FF4000), D3D_OK);
    Square(20, 0);
    ExpectNear(Pixel(25, 5), 255, 64, 255);
    fpDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_INVBLENDFACTOR);
    fpDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
    Square(40, 0);
    ExpectNear(Pixel(45, 5), 0, 191, 255);
}

// A red rectangle blended over blue by a texture-factor alpha that may be 0
// (a sprite faded out): the colour stays blue exactly when the alpha is 0,
// and the depth and stencil the draw writes are written all the same (a
// green rectangle behind it, or outside its stencil, stays hidden).
TEST_F(BlendTest, ZeroAlphaLeavesColourButStillWritesDepthAndStencil)
{
    struct Case
    {
        const char* fName;
        DWORD fFactor, fAlphaOp, fArg1, fArg2;
        bool fDepthWrite, fStencilWrite;
        bool fBlue, fHidesGreen;
    };
    const Case cases[] = {
        {"faded out", 0x00FFFFFF, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_TFACTOR, false, false, true, false},
        {"faded out, factor first", 0x00000000, D3DTOP_MODULATE, D3DTA_TFACTOR, D3DTA_DIFFUSE, false, false, true, false},
        {"factor selected", 0x00000000, D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_TFACTOR, false, false, true, false},
        {"writes depth", 0x00000000, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_TFACTOR, true, false, true, true},
        {"writes stencil", 0x00000000, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_TFACTOR, false, true, true, true},
        {"alpha 1 of 255", 0x01000000, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_TFACTOR, false, false, false, false},
        {"factor not used", 0x00000000, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_TFACTOR, false, false, false, false},
        {"vertex alpha", 0x00000000, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_TFACTOR, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fName);
        fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF0000FF, 1, 0);
        fpDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        fpDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        fpDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        fpDevice->SetRenderState(D3DRS_TEXTUREFACTOR, c.fFactor);
        fpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, c.fAlphaOp);
        fpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, c.fArg1);
        fpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, c.fArg2);
        fpDevice->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
        fpDevice->SetRenderState(D3DRS_ZWRITEENABLE, c.fDepthWrite);
        fpDevice->SetRenderState(D3DRS_STENCILENABLE, c.fStencilWrite);
        fpDevice->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
        fpDevice->SetRenderState(D3DRS_STENCILREF, 1);
        fpDevice->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_REPLACE);
        ASSERT_EQ(FillRect(0, 0, 10, 10, 0.5f, 0xFFFF0000), D3D_OK);
        if (c.fBlue)
            EXPECT_EQ(Pixel(5, 5), 0x0000FFu);
        else
            EXPECT_NE(Pixel(5, 5), 0x0000FFu);

        // Green behind the rectangle, drawn only where the stencil is still 0.
        fpDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
        fpDevice->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
        fpDevice->SetRenderState(D3DRS_STENCILENABLE, TRUE);
        fpDevice->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_EQUAL);
        fpDevice->SetRenderState(D3DRS_STENCILREF, 0);
        fpDevice->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
        ASSERT_EQ(FillRect(0, 0, 10, 10, 0.7f, 0xFF00FF00), D3D_OK);
        fpDevice->SetRenderState(D3DRS_STENCILENABLE, FALSE);
        if (c.fHidesGreen)
            EXPECT_NE(Pixel(5, 5), 0x00FF00u);
        else
            EXPECT_EQ(Pixel(5, 5), 0x00FF00u);
    }
}

// An X8R8G8B8 back buffer reads alpha as 1 however its alpha was given (a
// clear, a drawing, a lock's fourth bytes); an A8R8G8B8 one keeps it.
TEST_F(BlendTest, OnlyAnAlphaBackBufferKeepsDestinationAlpha)
{
    for (D3DFORMAT format : {D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8})
    {
        SCOPED_TRACE(format);
        ASSERT_TRUE(MakeDevice(format));
        D3DMATRIX projection = PixelProjection();
        fpDevice->SetTransform(D3DTS_PROJECTION, &projection);
        fpDevice->SetRenderState(D3DRS_LIGHTING, FALSE);
        // The vertex colour's alpha, not the missing texture's.
        fpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
        const bool keeps = format == D3DFMT_A8R8G8B8;
        // Blue everywhere: alpha 0 from the clear at the left, drawn at 0
        // without blending in the middle, written 0 through a lock at the right.
        fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0x000000FF, 1, 0);
        ASSERT_EQ(FillRect(10, 0, 20, 10, 0, 0x000000FF), D3D_OK);
        IDirect3DSurface9* surface = nullptr;
        ASSERT_EQ(fpDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface), D3D_OK);
        RECT rect{20, 0, 30, 10};
        D3DLOCKED_RECT locked;
        ASSERT_EQ(surface->LockRect(&locked, &rect, 0), D3D_OK);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                static_cast<BYTE*>(locked.pBits)[y * locked.Pitch + x * 4 + 3] = 0;
        surface->UnlockRect();
        surface->Release();
        // Red blended by the destination's alpha: red where it is 1, blue
        // where it is 0.
        IDirect3DTexture9* red = MakeTexture(1, 1, D3DFMT_A8R8G8B8, {0x00FF0000});
        fpDevice->SetTexture(0, red);
        fpDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        fpDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_DESTALPHA);
        fpDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVDESTALPHA);
        Square(0, 0);
        Square(10, 0);
        Square(20, 0);
        for (int x : {5, 15, 25})
            EXPECT_EQ(Pixel(x, 5), keeps ? 0x0000FFu : 0xFF0000u) << x;
    }
}

} // namespace VEXA_FILE_NAMESPACE
