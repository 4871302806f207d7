// Where pixels land: pixel centres on whole coordinates, the 2-D renderer's
// half-pixel offset, clockwise front faces, strips and the top-left rule.
#include "DeviceFixture.h"

namespace VEXA_FILE_NAMESPACE {

using RasterizationTest = PixelDeviceTest;

std::vector<float> Triangle(float aX0, float aY0, float aX1, float aY1, float aX2, float aY2)
{
    return {aX0, aY0, 0, 1, 1, 1, 1, aX1, aY1, 0, 1, 1, 1, 1, aX2, aY2, 0, 1, 1, 1, 1};
}

// The sprite path: a texture of distinct texels drawn as the 2-D renderer
// draws (screen y entered negated, orthographic 800 x 600 projection with
// near -200 and far 200, offset (-400.5, 300.5)).
TEST_F(RasterizationTest, SpriteQuadCoversItsPixelsWithTexelCentresOnPixelCentres)
{
    std::vector<uint32_t> texels;
    for (uint32_t i = 0; i < 16; ++i)
        texels.push_back(0xFF000000u | (i * 16) << 16 | (255 - i * 16) << 8 | 0x40);
    IDirect3DTexture9* texture = MakeTexture(4, 4, D3DFMT_A8R8G8B8, texels);
    ASSERT_NE(texture, nullptr);
    D3DMATRIX projection = OrthoLH(800, 600, -200, 200);
    fpDevice->SetTransform(D3DTS_PROJECTION, &projection);
    fpDevice->SetTexture(0, texture);

    struct Case
    {
        DWORD fFilter;
        float fX, fY, fSize;
    };
    for (Case c : {Case{D3DTEXF_POINT, 0, 0, 1}, Case{D3DTEXF_POINT, 10, 20, 4}, Case{D3DTEXF_LINEAR, 100, 50, 4}})
    {
        SCOPED_TRACE(c.fX);
        fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1, 0);
        fpDevice->SetSamplerState(0, D3DSAMP_MINFILTER, c.fFilter);
        fpDevice->SetSamplerState(0, D3DSAMP_MAGFILTER, c.fFilter);
        D3DMATRIX world = Translation(c.fX - 400.5f, -c.fY + 300.5f, 0);
        fpDevice->SetTransform(D3DTS_WORLD, &world);
        float s = c.fSize, t = c.fSize / 4;
        ASSERT_EQ(Draw(kFvfTex, {0, 0, 0, 0, 0, s, 0, 0, t, 0, 0, -s, 0, 0, t, s, -s, 0, t, t}, D3DPT_TRIANGLESTRIP, 2),
            D3D_OK);
        std::vector<uint32_t> pixels = Pixels();
        int covered = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
            {
                uint32_t pixel = pixels[y * 800 + x];
                bool inside = x >= c.fX && x < c.fX + s && y >= c.fY && y < c.fY + s;
                covered += pixel != 0 ? 1 : 0;
                if (inside)
                {
                    EXPECT_EQ(pixel, texels[(y - int(c.fY)) * 4 + (x - int(c.fX))] & 0xFFFFFF) << x << "," << y;
                }
            }
        EXPECT_EQ(covered, int(s * s));
    }
}

TEST_F(RasterizationTest, CullModesRemoveTheFacesOfTheirWinding)
{
    // Clockwise on screen (y downwards) at the left, counter-clockwise at the right.
    std::vector<float> clockwise = Triangle(100, 100, 200, 100, 100, 200);
    std::vector<float> counter = Triangle(300, 100, 300, 200, 400, 100);
    struct Case
    {
        DWORD fCull;
        bool fClockwiseDrawn, fCounterDrawn;
    };
    for (Case c : {Case{D3DCULL_CCW, true, false}, Case{D3DCULL_CW, false, true}, Case{D3DCULL_NONE, true, true}})
    {
        SCOPED_TRACE(c.fCull);
        fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1, 0);
        fpDevice->SetRenderState(D3DRS_CULLMODE, c.fCull);
        Draw(kFvfColour, clockwise, D3DPT_TRIANGLELIST, 1);
        Draw(kFvfColour, counter, D3DPT_TRIANGLELIST, 1);
        EXPECT_EQ(Pixel(110, 110) != 0, c.fClockwiseDrawn);
        EXPECT_EQ(Pixel(310, 110) != 0, c.fCounterDrawn);
    }
}

TEST_F(RasterizationTest, DefaultCullModeIsCounterClockwiseAndStripsAlternateWinding)
{
    // A zig-zag strip: (0 1 2) and (1 3 2) are both clockwise.
    std::vector<float> strip;
    auto vertex = [](float aX, float aY) { return std::vector<float>{aX, aY, 0, 1, 1, 1, 1}; };
    for (auto v : {vertex(500, 100), vertex(600, 100), vertex(500, 200), vertex(600, 200)})
        strip.insert(strip.end(), v.begin(), v.end());

    Draw(kFvfColour, strip, D3DPT_TRIANGLESTRIP, 2);
    EXPECT_EQ(Pixel(510, 110), 0xFFFFFFu);
    EXPECT_EQ(Pixel(590, 190), 0xFFFFFFu);

    fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1, 0);
    fpDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
    Draw(kFvfColour, strip, D3DPT_TRIANGLESTRIP, 2);
    EXPECT_EQ(Count(0xFFFFFF), 0);
}

TEST_F(RasterizationTest, TopLeftFillRuleDrawsSharedEdgesOnce)
{
    // Edges through pixel centres: the left and top edges are inside, the
    // right and bottom ones outside, and the diagonal belongs to one triangle.
    fpDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    fpDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    fpDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    ASSERT_EQ(FillRect(10, 20, 14, 24, 0, 0xFF404040), D3D_OK);
    for (int y = 18; y < 27; ++y)
        for (int x = 8; x < 17; ++x)
        {
            bool inside = x >= 10 && x < 14 && y >= 20 && y < 24;
            EXPECT_EQ(Pixel(x, y), inside ? 0x404040u : 0u) << x << "," << y;
        }
}

// Flat shading colours each triangle with its first vertex's colour: the
// first of a list's three, vertex i of a strip's triangle i.
TEST_F(RasterizationTest, FlatShadingTakesTheFirstVertexColour)
{
    fpDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    fpDevice->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_FLAT);
    const float colours[4][4] = {{1, 1, 0, 0}, {1, 0, 1, 0}, {1, 0, 0, 1}, {1, 1, 1, 1}};
    auto vertices = [&](const std::vector<std::pair<float, float>>& aCorners) {
        std::vector<float> v;
        for (size_t i = 0; i < aCorners.size(); ++i)
        {
            v.insert(v.end(), {aCorners[i].first, aCorners[i].second, 0});
            v.insert(v.end(), colours[i], colours[i] + 4);
        }
        return v;
    };
    ASSERT_EQ(Draw(kFvfColour, vertices({{10, 10}, {60, 10}, {10, 60}}), D3DPT_TRIANGLELIST, 1), D3D_OK);
    ASSERT_EQ(Draw(kFvfColour, vertices({{100, 10}, {150, 10}, {100, 60}, {150, 60}}), D3DPT_TRIANGLESTRIP, 2), D3D_OK);
    EXPECT_EQ(Pixel(20, 20), 0xFF0000u);
    EXPECT_EQ(Pixel(50, 12), 0xFF0000u);
    EXPECT_EQ(Pixel(12, 50), 0xFF0000u);
    EXPECT_EQ(Pixel(110, 20), 0xFF0000u);
    EXPECT_EQ(Pixel(140, 50), 0x00FF00u);

    // Gouraud shading (the default) blends the three colours.
    fpDevice->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_GOURAUD);
    ASSERT_EQ(Draw(kFvfColour, vertices({{210, 10}, {260, 10}, {210, 60}}), D3DPT_TRIANGLELIST, 1), D3D_OK);
    uint32_t mixed = Pixel(225, 25);
    EXPECT_GT(Red(mixed), 64);
    EXPECT_GT(Green(mixed), 32);
    EXPECT_GT(Blue(mixed), 32);
}

// Aliased lines light the pixels whose diamond (|dx| + |dy| < 1/2 around the
// centre, with its bottom corner, and its right corner for lines steeper
// than 45 degrees) the line leaves: a segment from one pixel centre to
// another lights its first pixel and not its last, and a line lying on the
// edge between two rows or columns lights the row above or the column to
// the left. So the 2-D renderer's outline of a rectangle, whose corners
// fall on pixel corners, lies half a pixel up and left of its fill.
TEST_F(RasterizationTest, LineStripsLightThePixelsWhoseDiamondTheyLeave)
{
    auto strip = [](const std::vector<std::pair<float, float>>& aPoints) {
        std::vector<float> v;
        for (const auto& point : aPoints)
            v.insert(v.end(), {point.first, point.second, 0, 1, 1, 1, 1});
        return v;
    };
    struct Case
    {
        const char* fName;
        std::vector<std::pair<float, float>> fPoints;
        bool (*fLit)(int, int);
    };
    const Case cases[] = {
        {"through pixel centres", {{20, 10}, {30, 10}, {30, 15}},
            [](int x, int y) { return (y == 10 && x >= 20 && x <= 30) || (x == 30 && y >= 10 && y <= 14); }},
        {"on pixel edges", {{9.5f, 19.5f}, {39.5f, 19.5f}, {39.5f, 59.5f}, {9.5f, 59.5f}, {9.5f, 19.5f}},
            [](int x, int y) {
                return ((y == 19 || y == 59) && x >= 10 && x <= 39) || ((x == 9 || x == 39) && y >= 20 && y <= 59);
            }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fName);
        fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1, 0);
        ASSERT_EQ(Draw(kFvfColour, strip(c.fPoints), D3DPT_LINESTRIP, UINT(c.fPoints.size() - 1)), D3D_OK);
        const std::vector<uint32_t> pixels = Pixels();
        for (int y = 0; y < 70; ++y)
            for (int x = 0; x < 50; ++x)
                EXPECT_EQ(pixels[y * 800 + x], c.fLit(x, y) ? 0xFFFFFFu : 0u) << x << "," << y;
    }
}

} // namespace VEXA_FILE_NAMESPACE
