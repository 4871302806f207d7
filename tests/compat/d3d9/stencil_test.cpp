// The 8-bit stencil buffer: the masked comparison, the three operations with
// wrapping and saturating counts, two-sided stencil, and the two-pass shadow
// volume count darkened by a full-screen quad.
#include "DeviceFixture.h"

namespace VEXA_FILE_NAMESPACE {

// Checks stencil results through colour, because the tests read pixels back and not the stencil
// buffer. A test clears the stencil to a known value, draws with the operations under test, then
// draws white where the stored value passes a comparison. SetStencil and StencilIs share the
// device's render states, so a probe replaces the comparison and operations set before it, and a
// test that goes on counting must set them again. The shadow test chains the same steps over a
// whole scene: count, darken, then probe the count.
class StencilTest : public PixelDeviceTest
{
protected:
    void SetUp() override
    {
        PixelDeviceTest::SetUp();
        fpDevice->SetRenderState(D3DRS_STENCILENABLE, TRUE);
    }
    // Sets the states for both windings in one-sided mode and for clockwise faces in two-sided
    // mode. The D3DRS_CCW_ states, the stencil write mask and the enable flag keep their values.
    void SetStencil(DWORD aFunc, DWORD aRef, DWORD aMask, DWORD aFail, DWORD aZFail, DWORD aPass)
    {
        fpDevice->SetRenderState(D3DRS_STENCILFUNC, aFunc);
        fpDevice->SetRenderState(D3DRS_STENCILREF, aRef);
        fpDevice->SetRenderState(D3DRS_STENCILMASK, aMask);
        fpDevice->SetRenderState(D3DRS_STENCILFAIL, aFail);
        fpDevice->SetRenderState(D3DRS_STENCILZFAIL, aZFail);
        fpDevice->SetRenderState(D3DRS_STENCILPASS, aPass);
    }
    // The stencil value at a pixel of the 10 x 10 test square at the origin,
    // found by drawing with an EQUAL test.
    bool StencilIs(DWORD aValue)
    {
        // Clears colour alone: the stencil holds the value being asked about, and black here makes
        // a white pixel proof that the comparison passed.
        fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1, 0);
        // Depth left by the draws under test, such as 0.2 from a nearer square, would otherwise
        // reject the probe at 0.5 and look like a wrong stencil value.
        fpDevice->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
        // KEEP in all three places leaves the stored value intact, so probing does not alter the
        // count.
        SetStencil(D3DCMP_EQUAL, aValue, 0xFF, D3DSTENCILOP_KEEP, D3DSTENCILOP_KEEP, D3DSTENCILOP_KEEP);
        FillRect(0, 0, 10, 10, 0.5f, 0xFFFFFFFF);
        // Depth testing must be back on for the next case, as the z-fail operation cannot run
        // without it.
        fpDevice->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
        return Pixel(5, 5) == 0xFFFFFF;
    }
};

TEST_F(StencilTest, ComparesMaskedReferenceWithMaskedStoredValue)
{
    struct Case
    {
        // The mask applies to both sides: stored 0x35 and reference 0x05 under 0x0F both become 5.
        // With an 8-bit stencil, 0xFFFFFF keeps every stored bit, as 0xFF does.
        DWORD fStored, fFunc, fRef, fMask;
        bool fPasses;
    };
    const Case cases[] = {
        {0x35, D3DCMP_EQUAL, 0x05, 0x0F, true},      // 5 == 5
        {0x35, D3DCMP_EQUAL, 0x15, 0xF0, false},     // 0x10 != 0x30
        {0x35, D3DCMP_LESS, 0x00, 0xFF, true},       // ref on the left: 0 < 0x35
        {0x00, D3DCMP_LESS, 0x00, 0xFFFFFF, false},  // 0 < 0 fails
        {0xFF, D3DCMP_LESS, 0x00, 0xFFFFFF, true},   // a count gone below zero
        {0x35, D3DCMP_GREATER, 0x40, 0xFF, true},
        {0x35, D3DCMP_NOTEQUAL, 0x35, 0xFF, false},
        {0x35, D3DCMP_NEVER, 0x35, 0xFF, false},
        {0x35, D3DCMP_ALWAYS, 0x00, 0x00, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fStored * 1000 + c.fFunc * 100 + c.fRef);
        fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_STENCIL, 0, 1, c.fStored);
        SetStencil(c.fFunc, c.fRef, c.fMask, D3DSTENCILOP_KEEP, D3DSTENCILOP_KEEP, D3DSTENCILOP_KEEP);
        FillRect(0, 0, 10, 10, 0.5f, 0xFFFFFFFF);
        EXPECT_EQ(Pixel(5, 5) == 0xFFFFFF, c.fPasses);
    }
}

TEST_F(StencilTest, FailZFailAndPassOperationsWrapAndSaturate)
{
    struct Case
    {
        // The two flags choose which of the three operations receives fOp; with both false it is
        // the pass operation.
        DWORD fStart, fOp;
        bool fDepthFails, fStencilFails;
        DWORD fResult;
    };
    const Case cases[] = {
        {0, D3DSTENCILOP_DECR, false, false, 255},
        {255, D3DSTENCILOP_INCR, false, false, 0},
        {255, D3DSTENCILOP_INCRSAT, false, false, 255},
        {0, D3DSTENCILOP_DECRSAT, false, false, 0},
        {5, D3DSTENCILOP_INVERT, false, false, 250},
        {5, D3DSTENCILOP_ZERO, false, false, 0},
        {5, D3DSTENCILOP_REPLACE, false, false, 9},
        {5, D3DSTENCILOP_INCR, true, false, 6},  // z-fail operation
        {5, D3DSTENCILOP_DECR, false, true, 4},  // fail operation
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fStart * 100 + c.fOp);
        // Depth 0.5 lies between the two depths drawn below: 0.8 fails against it and 0.2 passes.
        fpDevice->Clear(0, nullptr, D3DCLEAR_STENCIL | D3DCLEAR_ZBUFFER, 0, 0.5f, c.fStart);
        DWORD keep = D3DSTENCILOP_KEEP;
        // The operation goes into one slot and the other two keep, so running the wrong slot
        // leaves the start value: 5 with INCR on z-fail must become 6. REPLACE writes the
        // reference, 9.
        SetStencil(c.fStencilFails ? D3DCMP_NEVER : D3DCMP_ALWAYS, 9, 0xFF, c.fStencilFails ? c.fOp : keep,
            c.fDepthFails ? c.fOp : keep, c.fDepthFails || c.fStencilFails ? keep : c.fOp);
        FillRect(0, 0, 10, 10, c.fDepthFails ? 0.8f : 0.2f, 0xFFFFFFFF);
        EXPECT_TRUE(StencilIs(c.fResult));
    }
}

TEST_F(StencilTest, TwoSidedModeUsesCounterClockwiseStatesForCounterClockwiseFaces)
{
    // The default mode culls counter-clockwise faces, which would then never reach the stencil.
    fpDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    SetStencil(D3DCMP_ALWAYS, 0, 0xFF, D3DSTENCILOP_KEEP, D3DSTENCILOP_KEEP, D3DSTENCILOP_INCR);
    // Set while two-sided mode is still off, so the first half also shows that these states are
    // ignored until it is switched on.
    fpDevice->SetRenderState(D3DRS_CCW_STENCILFUNC, D3DCMP_ALWAYS);
    fpDevice->SetRenderState(D3DRS_CCW_STENCILPASS, D3DSTENCILOP_DECR);
    auto counterClockwise = [&] {
        // Pixel (5, 5) lies on the diagonal shared by the two triangles. The fill rule gives it to
        // one of them, so a square changes its count once, not twice.
        std::vector<float> v = {0, 0, 0.5f, 1, 1, 1, 1, 0, 10, 0.5f, 1, 1, 1, 1, 10, 0, 0.5f, 1, 1, 1, 1,
            10, 0, 0.5f, 1, 1, 1, 1, 0, 10, 0.5f, 1, 1, 1, 1, 10, 10, 0.5f, 1, 1, 1, 1};
        return Draw(kFvfColour, v, D3DPT_TRIANGLELIST, 2);
    };
    // One-sided: both windings increment.
    fpDevice->Clear(0, nullptr, D3DCLEAR_STENCIL, 0, 1, 0);
    FillRect(0, 0, 10, 10, 0.5f, 0xFFFFFFFF);
    counterClockwise();
    EXPECT_TRUE(StencilIs(2));
    // Two-sided: the counter-clockwise square decrements.
    fpDevice->Clear(0, nullptr, D3DCLEAR_STENCIL, 0, 1, 0);
    fpDevice->SetRenderState(D3DRS_TWOSIDEDSTENCILMODE, TRUE);
    // Needed again because StencilIs left an EQUAL test with KEEP operations behind.
    SetStencil(D3DCMP_ALWAYS, 0, 0xFF, D3DSTENCILOP_KEEP, D3DSTENCILOP_KEEP, D3DSTENCILOP_INCR);
    FillRect(0, 0, 10, 10, 0.5f, 0xFFFFFFFF);
    // From 0 the clockwise square counts to 1, then the two counter-clockwise ones go to 0 and
    // wrap to 255.
    counterClockwise();
    counterClockwise();
    fpDevice->SetRenderState(D3DRS_TWOSIDEDSTENCILMODE, FALSE);
    EXPECT_TRUE(StencilIs(255));
}

// A closed box between two depths, wound clockwise outwards: its front face
// is clockwise on screen, its back face counter-clockwise.
std::vector<float> Box(float aLeft, float aTop, float aRight, float aBottom, float aNear, float aFar)
{
    // Corners run clockwise from the top left, near face first, so corner i + 4 lies behind corner
    // i. kBoxIndices depends on this order.
    return {aLeft, aTop, aNear, aRight, aTop, aNear, aRight, aBottom, aNear, aLeft, aBottom, aNear, aLeft, aTop, aFar,
        aRight, aTop, aFar, aRight, aBottom, aFar, aLeft, aBottom, aFar};
}

// Seen straight on, the four side faces are edge-on and cover no pixels, so the near and far faces
// alone decide the count.
const std::vector<uint32_t> kBoxIndices = {
    0, 1, 2, 0, 2, 3, // near face
    5, 4, 7, 5, 7, 6, // far face
    4, 0, 3, 4, 3, 7, // left
    1, 5, 6, 1, 6, 2, // right
    4, 5, 1, 4, 1, 0, // top
    3, 2, 6, 3, 6, 7, // bottom
};

TEST_F(StencilTest, ShadowVolumeCountDarkensExactlyWhereTheVolumeMeetsTheScene)
{
    // The scene: a floor filling the screen at depth 0.5.
    fpDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0, 1, 0);
    fpDevice->SetRenderState(D3DRS_STENCILENABLE, FALSE);
    FillRect(0, 0, 800, 600, 0.5f, 0xFFC8C8C8);

    // The stencil pass of the shadow buffer and volume, in its order.
    fpDevice->Clear(0, nullptr, D3DCLEAR_STENCIL, 0xFF000000, 0, 0);
    fpDevice->SetRenderState(D3DRS_STENCILENABLE, TRUE);
    fpDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    fpDevice->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    // The floor's 0.5 must stay in the depth buffer, or one volume's faces would affect the depth
    // test of the next.
    fpDevice->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    fpDevice->SetRenderState(D3DRS_COLORWRITEENABLE, 0);
    std::vector<float> volumes = Box(200, 200, 400, 400, 0.3f, 0.7f); // crosses the floor
    std::vector<float> inFront = Box(500, 100, 600, 200, 0.1f, 0.3f);
    std::vector<float> behind = Box(500, 300, 600, 400, 0.7f, 0.9f);
    for (DWORD pass : {D3DSTENCILOP_INCR, D3DSTENCILOP_DECR})
    {
        // Culling clockwise faces leaves the back faces to increment; the second pass leaves the
        // front faces to decrement. The box in front gets +1 and -1, the one behind fails depth
        // twice, and both end at 0. The crossing box gets only the decrement and wraps to 255,
        // which a saturating operation would hold at 0.
        fpDevice->SetRenderState(D3DRS_CULLMODE, pass == D3DSTENCILOP_INCR ? D3DCULL_CW : D3DCULL_CCW);
        SetStencil(D3DCMP_ALWAYS, 0, 0xFFFFFF, D3DSTENCILOP_KEEP, D3DSTENCILOP_KEEP, pass);
        for (const auto* box : {&volumes, &inFront, &behind})
            ASSERT_EQ(DrawIndexed(kFvfXyz, *box, kBoxIndices, D3DPT_TRIANGLELIST, 12), D3D_OK);
    }

    // The darkening quad: black texture at half opacity where 0 < count.
    fpDevice->SetRenderState(D3DRS_COLORWRITEENABLE, 0xF);
    fpDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    // Compares unsigned, so the wrapped 255 passes 0 < count. KEEP preserves the counts for the
    // check at the end.
    SetStencil(D3DCMP_LESS, 0, 0xFFFFFF, D3DSTENCILOP_KEEP, D3DSTENCILOP_KEEP, D3DSTENCILOP_KEEP);
    fpDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    fpDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    fpDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // Alpha 0x7F is 127 / 255, so the floor's 200 becomes 200 x 128 / 255, about 100.4, hence 0x64
    // or 0x65 below.
    fpDevice->SetRenderState(D3DRS_TEXTUREFACTOR, 0x7F000000);
    fpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    fpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
    fpDevice->SetTexture(0, MakeTexture(1, 1, D3DFMT_A8R8G8B8, {0xFF000000}));
    // A projection one unit wide and high makes the quad from -0.5 to 0.5 fill the screen.
    D3DMATRIX identity = Identity(), ortho = OrthoLH(1, 1, -200, 200);
    fpDevice->SetTransform(D3DTS_VIEW, &identity);
    fpDevice->SetTransform(D3DTS_PROJECTION, &ortho);
    fpDevice->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    ASSERT_EQ(Draw(kFvfXyz, {-0.5f, -0.5f, 0, -0.5f, 0.5f, 0, 0.5f, -0.5f, 0, 0.5f, 0.5f, 0}, D3DPT_TRIANGLESTRIP, 2),
        D3D_OK);

    std::vector<uint32_t> pixels = Pixels();
    const uint32_t lit = 0xC8C8C8, shadowed = 0x646464;
    int wrong = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
        {
            bool inside = x >= 200 && x < 400 && y >= 200 && y < 400;
            uint32_t pixel = pixels[y * 800 + x];
            // Multiplying the low byte by 0x010101 repeats it in all three channels, so the
            // comparison demands a pure grey.
            bool ok = inside ? (Red(pixel) >= 0x64 && Red(pixel) <= 0x65 && pixel == (pixel & 0xFF) * 0x010101)
                             : pixel == lit;
            wrong += ok ? 0 : 1;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_NEAR(Red(pixels[300 * 800 + 300]), Red(shadowed), 1);

    // The count inside is one below zero: the front face decremented, the
    // back face behind the floor did not increment.
    D3DMATRIX pixelsProjection = PixelProjection();
    // FillRect takes pixel coordinates, which the one-unit projection would throw far off the
    // screen.
    fpDevice->SetTransform(D3DTS_PROJECTION, &pixelsProjection);
    fpDevice->SetTexture(0, nullptr);
    fpDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    SetStencil(D3DCMP_EQUAL, 255, 0xFF, D3DSTENCILOP_KEEP, D3DSTENCILOP_KEEP, D3DSTENCILOP_KEEP);
    FillRect(0, 0, 800, 600, 0.5f, 0xFFFFFFFF);
    EXPECT_EQ(Count(0xFFFFFF), 200 * 200);
}

} // namespace VEXA_FILE_NAMESPACE
