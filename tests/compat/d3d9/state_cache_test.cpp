// The device hands states, uniforms, textures and vertex layouts to OpenGL
// only when they change: what it skips must still be in force after clears,
// presents, texture uploads and program switches.
#include "DeviceFixture.h"

namespace VEXA_FILE_NAMESPACE {

using StateCacheTest = PixelDeviceTest;

TEST_F(StateCacheTest, WriteMasksHoldAgainAfterClearAndPresent)
{
    fpDevice->SetRenderState(D3DRS_COLORWRITEENABLE, D3DCOLORWRITEENABLE_RED | D3DCOLORWRITEENABLE_GREEN);
    fpDevice->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    FillRect(0, 0, 10, 10, 0.5f, 0xFFFFFFFF);
    // Clearing ignores both masks...
    fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF0000FF, 1, 0);
    EXPECT_EQ(Pixel(5, 5), 0x0000FFu);
    // ...and they hold again for the next draw: blue is kept, and a nearer
    // square does not hide a farther one drawn after it.
    FillRect(0, 0, 10, 10, 0.2f, 0xFF000000);
    FillRect(0, 0, 10, 10, 0.5f, 0xFFFFFFFF);
    EXPECT_EQ(Pixel(5, 5), 0xFFFFFFu);
    FillRect(20, 0, 30, 10, 0.5f, 0xFF000000);
    EXPECT_EQ(Pixel(25, 5), 0x0000FFu);

    ASSERT_EQ(fpDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    FillRect(40, 0, 50, 10, 0.5f, 0xFF808080);
    EXPECT_EQ(Pixel(45, 5), 0x8080FFu);
}

TEST_F(StateCacheTest, BoundTextureSurvivesAnotherTexturesUpload)
{
    IDirect3DTexture9* red = MakeTexture(1, 1, D3DFMT_A8R8G8B8, {0xFFFF0000});
    IDirect3DTexture9* green = MakeTexture(1, 1, D3DFMT_A8R8G8B8, {0xFF00FF00});
    ASSERT_NE(green, nullptr);
    fpDevice->SetTexture(0, red);
    const std::vector<float> square = {0, 0, 0, 0, 0, 10, 0, 0, 1, 0, 0, 10, 0, 0, 1, 10, 10, 0, 1, 1};
    ASSERT_EQ(Draw(kFvfTex, square, D3DPT_TRIANGLESTRIP, 2), D3D_OK);
    EXPECT_EQ(Pixel(5, 5), 0xFF0000u);

    // Writing another texture binds it in OpenGL.
    D3DLOCKED_RECT locked;
    ASSERT_EQ(green->LockRect(0, &locked, nullptr, 0), D3D_OK);
    green->UnlockRect(0);
    fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1, 0);
    ASSERT_EQ(Draw(kFvfTex, square, D3DPT_TRIANGLESTRIP, 2), D3D_OK);
    EXPECT_EQ(Pixel(5, 5), 0xFF0000u);

    // So does writing the back buffer through a lock.
    IDirect3DSurface9* surface = nullptr;
    fpDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface);
    ASSERT_EQ(surface->LockRect(&locked, nullptr, 0), D3D_OK);
    surface->UnlockRect();
    surface->Release();
    fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1, 0);
    ASSERT_EQ(Draw(kFvfTex, square, D3DPT_TRIANGLESTRIP, 2), D3D_OK);
    EXPECT_EQ(Pixel(5, 5), 0xFF0000u);
}

// Each program takes the transform it missed while another program drew.
TEST_F(StateCacheTest, ProgramsTakeUniformsChangedWhileOthersDrew)
{
    D3DMATERIAL9 material{};
    material.Emissive = D3DCOLORVALUE{0, 1, 0, 1};
    fpDevice->SetMaterial(&material);
    const std::vector<float> lit = {0, 0, 0.5f, 0, 0, -1, 10, 0, 0.5f, 0, 0, -1, 0, 10, 0.5f, 0, 0, -1, 10, 10,
        0.5f, 0, 0, -1};
    fpDevice->SetRenderState(D3DRS_LIGHTING, TRUE);
    ASSERT_EQ(Draw(kFvfNormal, lit, D3DPT_TRIANGLESTRIP, 2), D3D_OK);
    EXPECT_EQ(Pixel(5, 5), 0x00FF00u);

    D3DMATRIX moved = Translation(100, 0, 0);
    fpDevice->SetTransform(D3DTS_WORLD, &moved);
    fpDevice->SetRenderState(D3DRS_LIGHTING, FALSE);
    FillRect(0, 20, 10, 30, 0.5f, 0xFFFF0000);
    EXPECT_EQ(Pixel(105, 25), 0xFF0000u);

    material.Emissive = D3DCOLORVALUE{0, 0, 1, 1};
    fpDevice->SetMaterial(&material);
    fpDevice->SetRenderState(D3DRS_LIGHTING, TRUE);
    ASSERT_EQ(Draw(kFvfNormal, lit, D3DPT_TRIANGLESTRIP, 2), D3D_OK);
    EXPECT_EQ(Pixel(105, 5), 0x0000FFu);
    EXPECT_EQ(Pixel(5, 5), 0x00FF00u);
}

} // namespace VEXA_FILE_NAMESPACE
