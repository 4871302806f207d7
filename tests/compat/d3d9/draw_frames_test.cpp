// The tests' skipped drawing: clears, draws and presents leave the pixels
// alone while every call still checks its arguments and keeps the device's
// state; the back buffer counts as missing drawing until it is cleared whole
// with drawing on.
#include "DeviceFixture.h"
#include "testing.h"

namespace VEXA_FILE_NAMESPACE {

using DrawFramesTest = PixelDeviceTest;

TEST_F(DrawFramesTest, SkippedCallsLeaveThePixelsAndKeepTheirChecksAndStates)
{
    fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF0000FF, 1, 0);
    EXPECT_FALSE(compat::testing::DrawingSkipped());

    compat::testing::DrawFrames(false);
    IDirect3DTexture9* red = MakeTexture(1, 1, D3DFMT_A8R8G8B8, {0x80FF0000});
    fpDevice->SetTexture(0, red);
    fpDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    fpDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    fpDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    const std::vector<float> square = {0, 0, 0, 0, 0, 10, 0, 0, 1, 0, 0, 10, 0, 0, 1, 10, 10, 0, 1, 1};
    EXPECT_EQ(fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1, 0), D3D_OK);
    EXPECT_EQ(Draw(kFvfTex, square, D3DPT_TRIANGLESTRIP, 2), D3D_OK);
    EXPECT_EQ(Draw(kFvfTex, square, D3DPT_TRIANGLESTRIP, 3), D3DERR_INVALIDCALL) << "one vertex short";
    EXPECT_EQ(fpDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_TRUE(compat::testing::DrawingSkipped());
    compat::testing::DrawFrames(true);
    EXPECT_EQ(Pixel(5, 5), 0x0000FFu);

    // Neither a clear of part of the surface nor one of the colour alone
    // makes up for what was skipped.
    const D3DRECT part{0, 0, 400, 600};
    fpDevice->Clear(1, &part, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000, 1, 0);
    EXPECT_TRUE(compat::testing::DrawingSkipped());
    fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1, 0);
    EXPECT_TRUE(compat::testing::DrawingSkipped());
    fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000, 1, 0);
    EXPECT_FALSE(compat::testing::DrawingSkipped());

    // The half-transparent texture and the blending set while skipping are
    // those of the next draw.
    ASSERT_EQ(Draw(kFvfTex, square, D3DPT_TRIANGLESTRIP, 2), D3D_OK);
    EXPECT_NEAR(Red(Pixel(5, 5)), 128, 2);
    EXPECT_EQ(Pixel(5, 5) & 0x00FFFFu, 0u);
    EXPECT_EQ(Pixel(15, 5), 0x000000u);
}

TEST_F(DrawFramesTest, ANewDeviceMissesNothing)
{
    compat::testing::DrawFrames(false);
    FillRect(0, 0, 10, 10, 0.5f, 0xFFFFFFFF);
    compat::testing::DrawFrames(true);
    ASSERT_TRUE(compat::testing::DrawingSkipped());
    ASSERT_TRUE(MakeDevice());
    EXPECT_FALSE(compat::testing::DrawingSkipped());
}

} // namespace VEXA_FILE_NAMESPACE
