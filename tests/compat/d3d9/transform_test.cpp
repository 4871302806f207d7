// Row-vector left-handed transforms, depth 0..1, viewports, the depth test
// and the colour-write mask.
#include "DeviceFixture.h"

namespace VEXA_FILE_NAMESPACE {

class TransformTest : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        fpDevice->SetRenderState(D3DRS_LIGHTING, FALSE);
    }
    void UsePixels()
    {
        D3DMATRIX projection = PixelProjection();
        fpDevice->SetTransform(D3DTS_PROJECTION, &projection);
    }
};

TEST_F(TransformTest, WorldThenViewThenProjectionWithRowVectors)
{
    UsePixels();
    // Scale by 2 first, then move by 100: a 10 x 10 square at (10, 10)
    // becomes 20 x 20 at (120, 20); the other order would put it at (220, 220).
    D3DMATRIX world = Scaling(2, 2, 1), view = Translation(100, 0, 0);
    fpDevice->SetTransform(D3DTS_WORLD, &world);
    fpDevice->SetTransform(D3DTS_VIEW, &view);
    FillRect(10, 10, 20, 20, 0.5f, 0xFFFFFFFF);
    EXPECT_EQ(Count(0xFFFFFF), 400);
    EXPECT_EQ(Pixel(120, 20), 0xFFFFFFu);
    EXPECT_EQ(Pixel(139, 39), 0xFFFFFFu);
    EXPECT_EQ(Pixel(140, 40), 0u);

    D3DMATRIX read;
    EXPECT_EQ(fpDevice->GetTransform(D3DTS_VIEW, &read), D3D_OK);
    EXPECT_EQ(read._41, 100);
}

TEST_F(TransformTest, LeftHandedPerspectiveAndDepthFromZeroToOne)
{
    // Camera at the origin looking along +z: the nearer square wins whatever
    // the drawing order, and size shrinks with distance.
    D3DMATRIX projection = PerspectiveLH(1.0f, 800.0f / 600.0f, 1, 100);
    fpDevice->SetTransform(D3DTS_PROJECTION, &projection);
    auto square = [&](float aZ, D3DCOLOR aColour) {
        D3DMATRIX world = Scaling(1, -1, 1);
        fpDevice->SetTransform(D3DTS_WORLD, &world);
        float half = aZ < 6 ? 1.0f : 3.0f;
        return FillRect(-half, -half, half, half, aZ, aColour);
    };
    for (bool nearFirst : {true, false})
    {
        fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1, 0);
        if (nearFirst)
            square(5, 0xFF00FF00);
        square(10, 0xFFFF0000);
        if (!nearFirst)
            square(5, 0xFF00FF00);
        EXPECT_EQ(Pixel(400, 300), 0x00FF00u);
        int green = Count(0x00FF00), red = Count(0xFF0000);
        EXPECT_GT(green, 0);
        EXPECT_GT(red, 0);
        // Widths 2 at distance 5 and 6 at distance 10 look 0.4 and 0.6 wide:
        // the red ring is 1.25 times the green square's area.
        EXPECT_NEAR(double(red) / green, 1.25, 0.03);
    }

    // Depth maps the near plane to 0 and the far plane to 1: geometry in front
    // of the near plane or behind the far plane is clipped.
    UsePixels();
    D3DMATRIX identity = Identity();
    fpDevice->SetTransform(D3DTS_WORLD, &identity);
    fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1, 0);
    FillRect(0, 0, 10, 10, -0.01f, 0xFFFFFFFF);
    FillRect(20, 0, 30, 10, 0.0f, 0xFFFFFFFF);
    FillRect(40, 0, 50, 10, 1.0f, 0xFFFFFFFF);
    FillRect(60, 0, 70, 10, 1.01f, 0xFFFFFFFF);
    EXPECT_EQ(Pixel(5, 5), 0u);
    EXPECT_EQ(Pixel(25, 5), 0xFFFFFFu);
    EXPECT_EQ(Pixel(45, 5), 0xFFFFFFu);
    EXPECT_EQ(Pixel(65, 5), 0u);
}

TEST_F(TransformTest, DepthTestLessEqualAndDepthWrites)
{
    UsePixels();
    FillRect(0, 0, 100, 100, 0.5f, 0xFFFF0000);
    FillRect(0, 0, 10, 10, 0.7f, 0xFF00FF00);  // behind: hidden
    FillRect(10, 0, 20, 10, 0.5f, 0xFF0000FF); // equal: drawn
    EXPECT_EQ(Pixel(5, 5), 0xFF0000u);
    EXPECT_EQ(Pixel(15, 5), 0x0000FFu);

    // Without depth writes a nearer square is drawn but does not hide what follows.
    fpDevice->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    FillRect(20, 0, 30, 10, 0.3f, 0xFF00FF00);
    fpDevice->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    FillRect(20, 0, 30, 10, 0.4f, 0xFFFFFF00);
    EXPECT_EQ(Pixel(25, 5), 0xFFFF00u);

    // Without the depth test everything is drawn.
    fpDevice->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    FillRect(30, 0, 40, 10, 0.9f, 0xFF00FFFF);
    EXPECT_EQ(Pixel(35, 5), 0x00FFFFu);
}

TEST_F(TransformTest, ViewportPlacesAndClipsTheVolume)
{
    D3DVIEWPORT9 viewport{100, 50, 200, 100, 0, 1};
    ASSERT_EQ(fpDevice->SetViewport(&viewport), D3D_OK);
    // The whole clip volume fills exactly the viewport.
    D3DMATRIX flip = Scaling(1, -1, 1);
    fpDevice->SetTransform(D3DTS_WORLD, &flip);
    FillRect(-2, -2, 2, 2, 0.5f, 0xFFFFFFFF);
    EXPECT_EQ(Count(0xFFFFFF), 200 * 100);
    EXPECT_EQ(Pixel(100, 50), 0xFFFFFFu);
    EXPECT_EQ(Pixel(299, 149), 0xFFFFFFu);

    D3DVIEWPORT9 read{};
    fpDevice->GetViewport(&read);
    EXPECT_EQ(read.Width, 200u);

    // A viewport past the back buffer is refused and the old one stays.
    D3DVIEWPORT9 outside{700, 0, 200, 100, 0, 1};
    EXPECT_EQ(fpDevice->SetViewport(&outside), D3DERR_INVALIDCALL);
    fpDevice->GetViewport(&read);
    EXPECT_EQ(read.X, 100u);

    // Clearing touches only the viewport.
    fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1, 0);
    EXPECT_EQ(Count(0x0000FF), 200 * 100);
}

// The viewport's depth range: drawn depth = MinZ + z x (MaxZ - MinZ).
TEST_F(TransformTest, ViewportDepthRangeScalesStoredDepth)
{
    UsePixels();
    struct Case
    {
        float fMinZ, fMaxZ, fFirstZ, fSecondZ;
        bool fSecondShows;
    };
    const Case cases[] = {{0.5f, 1, 0.2f, 0.55f, true}, {0.5f, 1, 0.2f, 0.65f, false}, {0, 0.5f, 0.8f, 0.45f, false},
        {0, 0.5f, 0.8f, 0.35f, true}, {0.25f, 0.75f, 0.5f, 0.49f, true}, {0.25f, 0.75f, 0.5f, 0.51f, false}};
    const D3DVIEWPORT9 full{0, 0, 800, 600, 0, 1};
    int x = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(x);
        D3DVIEWPORT9 range{0, 0, 800, 600, c.fMinZ, c.fMaxZ};
        ASSERT_EQ(fpDevice->SetViewport(&range), D3D_OK);
        FillRect(float(x), 0, float(x + 10), 10, c.fFirstZ, 0xFFFF0000);
        D3DVIEWPORT9 read{};
        fpDevice->GetViewport(&read);
        EXPECT_EQ(read.MinZ, c.fMinZ);
        EXPECT_EQ(read.MaxZ, c.fMaxZ);
        // The second square is compared against the first's stored depth.
        ASSERT_EQ(fpDevice->SetViewport(&full), D3D_OK);
        FillRect(float(x), 0, float(x + 10), 10, c.fSecondZ, 0xFF00FF00);
        EXPECT_EQ(Pixel(x + 5, 5), c.fSecondShows ? 0x00FF00u : 0xFF0000u);
        x += 20;
    }
}

// Clear with a rectangle list touches only those rectangles, cut to the
// viewport; colour, depth and stencil alike.
TEST_F(TransformTest, ClearHonoursItsRectangles)
{
    UsePixels();
    fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1, 0);
    const D3DRECT rects[2] = {{10, 10, 20, 20}, {30, 5, 40, 15}};
    ASSERT_EQ(fpDevice->Clear(2, rects, D3DCLEAR_TARGET, 0xFFFF0000, 1, 0), D3D_OK);
    EXPECT_EQ(Count(0xFF0000), 200);
    EXPECT_EQ(Pixel(10, 10), 0xFF0000u);
    EXPECT_EQ(Pixel(19, 19), 0xFF0000u);
    EXPECT_EQ(Pixel(20, 20), 0x0000FFu);
    EXPECT_EQ(Pixel(35, 5), 0xFF0000u);
    EXPECT_EQ(Pixel(25, 15), 0x0000FFu);

    // Depth cleared to 0 inside one rectangle only: a square at depth 0.5
    // shows everywhere but there.
    const D3DRECT depthRect{100, 100, 110, 110};
    fpDevice->Clear(1, &depthRect, D3DCLEAR_ZBUFFER, 0, 0, 0);
    FillRect(95, 95, 115, 115, 0.5f, 0xFF00FF00);
    EXPECT_EQ(Count(0x00FF00), 400 - 100);
    EXPECT_EQ(Pixel(105, 105), 0x0000FFu);

    // A rectangle reaching out of the viewport is cut to it.
    D3DVIEWPORT9 viewport{200, 200, 50, 50, 0, 1};
    fpDevice->SetViewport(&viewport);
    const D3DRECT across{190, 190, 210, 260};
    fpDevice->Clear(1, &across, D3DCLEAR_TARGET, 0xFFFFFFFF, 1, 0);
    EXPECT_EQ(Count(0xFFFFFF), 10 * 50);
    EXPECT_EQ(Pixel(200, 200), 0xFFFFFFu);
    EXPECT_EQ(Pixel(199, 200), 0x0000FFu);
}

TEST_F(TransformTest, ColourWriteMaskKeepsMaskedChannels)
{
    UsePixels();
    fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1, 0);
    fpDevice->SetRenderState(D3DRS_COLORWRITEENABLE, D3DCOLORWRITEENABLE_RED);
    FillRect(0, 0, 10, 10, 0.5f, 0xFFFFFFFF);
    EXPECT_EQ(Pixel(5, 5), 0xFF00FFu);
    fpDevice->SetRenderState(D3DRS_COLORWRITEENABLE, 0);
    FillRect(20, 0, 30, 10, 0.5f, 0xFFFFFFFF);
    EXPECT_EQ(Pixel(25, 5), 0x0000FFu);
    // Clearing ignores the mask.
    fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1, 0);
    EXPECT_EQ(Pixel(25, 5), 0x00FF00u);
}

} // namespace VEXA_FILE_NAMESPACE
