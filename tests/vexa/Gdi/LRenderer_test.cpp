// The display manager and the 2-D renderer on the offscreen device: texel
// centres on pixel centres, clip rectangles, blends, drawing order, the
// unit-scale and pixel-snap flags, outlines and the service's life cycle.
// Every check reads pixels back from the back buffer.
#include "GdiFixture.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LRenderer.h"
#include "Gdi/LSprite.h"
#include "LImage.h"
#include "Math/LMatrixUtilDX9Creator.h"
#include "Render/LIRasterizer.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "stdlib/LIPlatform.h"

#include <gmock/gmock.h>

#include <limits>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

// Black is also what a pixel reads where nothing was drawn, so the test pictures use other
// colours.
constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kRed = 0xFF0000, kGreen = 0x00FF00;

// Texel (i, j) of the 64 x 32 test picture: every texel tells its place.
uint32_t PlaceTexel(int aX, int aY)
{
    // Red is 4 times the column (at most 252) and green 8 times the row (at most 248), so no two
    // texels are alike and neither channel overflows. The fixed blue 0x80 keeps even texel (0, 0)
    // apart from the black background. Texel (8, 4) is 0xFF202080.
    return 0xFF000080u | uint32_t(aX * 4) << 16 | uint32_t(aY * 8) << 8;
}

// The helpers build members with new and hand them to a group or to the display manager, which
// destroys them with itself. The returned pointers are for further settings and must not be
// deleted by a test.
class RendererTest : public DrawTest
{
protected:
    // A sprite of a single-colour picture, a member of the display manager
    // (or of aGroup).
    LSprite* Solid(const char* apId, int aWidth, int aHeight, uint32_t aRgb, float aX, float aY,
                   LDisplayGroup* apGroup = nullptr)
    {
        LSprite* sprite = new LSprite();
        sprite->SetId(LString(apId));
        // The id doubles as the name of the texture, and the alpha is forced to full, so callers
        // pass plain 0xRRGGBB.
        unsigned int handle = Texture(apId, MakeImage(aWidth, aHeight, [&](int, int) { return 0xFF000000u | aRgb; }));
        // Two null corners select the whole picture.
        EXPECT_TRUE(sprite->SetTexture(handle, nullptr, nullptr));
        sprite->SetPosition(aX, aY);
        if (apGroup != nullptr)
            EXPECT_TRUE(apGroup->AddMember(sprite, true));
        else
            EXPECT_TRUE(LDisplayManager::Get()->AddMember(sprite));
        return sprite;
    }

    LDisplayGroup* Group(const char* apId, LDisplayGroup* apParent = nullptr)
    {
        LDisplayGroup* group = new LDisplayGroup();
        // The id is set before the add because a parent refuses a member whose id is empty or
        // already taken.
        group->SetId(LString(apId));
        if (apParent != nullptr)
            apParent->AddMember(group, true);
        else
            LDisplayManager::Get()->AddMember(group);
        return group;
    }

};


TEST_F(RendererTest, OneTexelSpriteAtTheOriginColoursExactlyTheFirstPixel)
{
    // One texel is the strictest check of the half-pixel alignment: any shift would colour a
    // neighbour or leave the first pixel unlit.
    Solid("dot", 1, 1, kRed, 0, 0);
    ASSERT_TRUE(DrawFrame());
    EXPECT_EQ(Pixel(0, 0), kRed);
    EXPECT_EQ(Pixel(1, 0), kBlack);
    EXPECT_EQ(Pixel(0, 1), kBlack);
    EXPECT_EQ(Pixel(1, 1), kBlack);
    EXPECT_THAT(LogLines(), ::testing::Not(::testing::Contains(::testing::HasSubstr("ERROR"))));
}

TEST_F(RendererTest, EveryTexelLandsOnItsPixel)
{
    LSprite* sprite = new LSprite();
    sprite->SetId(LString(u"places"));
    ASSERT_TRUE(sprite->SetImage(LString(u"places"), MakeImage(64, 32, PlaceTexel), nullptr, nullptr));
    sprite->SetPosition(10, 20);
    LDisplayManager::Get()->AddMember(sprite);
    ASSERT_TRUE(DrawFrame());
    // The misses are counted rather than expected one by one, so a shifted picture gives a single
    // failure instead of up to 2048.
    int wrong = 0;
    for (int j = 0; j < 32; ++j)
        for (int i = 0; i < 64; ++i)
            if (!PixelNear(Pixel(10 + i, 20 + j), PlaceTexel(i, j) & 0xFFFFFF, 2))
                ++wrong;
    EXPECT_EQ(wrong, 0);
    // Nothing outside the picture.
    EXPECT_EQ(Pixel(9, 20), kBlack);
    // 64 columns from x = 10 end at 73 and 32 rows from y = 20 end at 51, so 74 and 52 are the
    // first positions outside.
    EXPECT_EQ(Pixel(74, 20), kBlack);
    EXPECT_EQ(Pixel(10, 19), kBlack);
    EXPECT_EQ(Pixel(10, 52), kBlack);

    // A part of the texture: corners are inclusive texels.
    LSprite* part = new LSprite();
    part->SetId(LString(u"part"));
    unsigned int handle = sprite->GetTextureHandle();
    // Both corners belong to the part: columns 8 to 15 and rows 4 to 7 make 8 x 4 pixels. Drawn at
    // (200, 300) it ends at (207, 303), which shows texel (15, 7).
    const LVector2 first(8, 4), last(15, 7);
    ASSERT_TRUE(part->SetTexture(handle, &first, &last));
    part->SetPosition(200, 300);
    LDisplayManager::Get()->AddMember(part);
    ASSERT_TRUE(DrawFrame());
    EXPECT_TRUE(PixelNear(Pixel(200, 300), PlaceTexel(8, 4) & 0xFFFFFF, 2));
    EXPECT_TRUE(PixelNear(Pixel(207, 303), PlaceTexel(15, 7) & 0xFFFFFF, 2));
    EXPECT_EQ(Pixel(208, 300), kBlack);
    EXPECT_EQ(Pixel(200, 304), kBlack);
}

TEST_F(RendererTest, RotatedSpriteTurnsCounterClockwiseAboutItsCentre)
{
    LSprite* sprite = new LSprite();
    sprite->SetId(LString(u"places"));
    ASSERT_TRUE(sprite->SetImage(LString(u"places"), MakeImage(64, 32, PlaceTexel), nullptr, nullptr));
    sprite->SetPosition(100, 100);
    // No centre is set yet, so the sprite turns about its top-left corner at (100, 100). Its width
    // then runs upwards and its height to the right: texel (63, 0) lands on (100, 36) and (0, 31)
    // on (131, 99). Row 99 is the first one above the pivot.
    sprite->SetRotation(90);
    LDisplayManager::Get()->AddMember(sprite);
    ASSERT_TRUE(DrawFrame());
    // Texel (i, j) goes to pixel (100 + j, 99 - i).
    for (auto [i, j] : {std::pair{0, 0}, {63, 0}, {0, 31}, {40, 17}})
        EXPECT_TRUE(PixelNear(Pixel(100 + j, 99 - i), PlaceTexel(i, j) & 0xFFFFFF, 2)) << i << "," << j;

    // About its centre, at half size: the picture keeps its middle.
    sprite->SetRotation(0);
    // The centre is given in picture units, and the position says where it lies on the screen. At
    // half size the 64 x 32 picture takes 32 x 16 pixels around (400, 300): columns 400 - 16 = 384
    // to 415 and rows 300 - 8 = 292 to 307.
    sprite->SetCenter(32, 16);
    sprite->SetScale(0.5f);
    sprite->SetPosition(400, 300);
    ASSERT_TRUE(DrawFrame());
    Box drawn;
    for (int y = 270; y <= 330; ++y)
        for (int x = 350; x <= 450; ++x)
            if (Pixel(x, y) != kBlack) {
                drawn.left = std::min(drawn.left, x);
                drawn.top = std::min(drawn.top, y);
                drawn.right = std::max(drawn.right, x);
                drawn.bottom = std::max(drawn.bottom, y);
            }
    EXPECT_EQ(drawn, (Box{384, 292, 415, 307}));
}

TEST_F(RendererTest, GroupClipDrawsExactlyInsideAndRestoresTheScreen)
{
    LDisplayGroup* group = Group("clipped");
    // A rectangle is corner and size, not two corners: 200 x 100 at (100, 50) covers columns 100
    // to 299 and rows 50 to 149.
    LRectangle clip(100, 50, 200, 100);
    group->SetClipRect(&clip);
    Solid("white", 400, 400, kWhite, 0, 0, group);
    ASSERT_TRUE(DrawFrame());
    EXPECT_EQ(Find(kWhite, 0, 0, 450, 450), (Box{100, 50, 299, 149}));

    // A clip is carried out by the viewport, so one left in place after the frame would shift and
    // cut whatever is drawn next.
    LViewport viewport{};
    ASSERT_TRUE(LIRasterizer::Get()->GetViewport(viewport));
    EXPECT_EQ(viewport.x, 0u);
    EXPECT_EQ(viewport.y, 0u);
    EXPECT_EQ(viewport.width, 800u);
    EXPECT_EQ(viewport.height, 600u);
    EXPECT_EQ(LRenderer::Get()->GetClipRect(), nullptr);

    // A sprite at the clip's corner is drawn at the viewport's top-left.
    LDisplayGroup* second = Group("second");
    LRectangle corner(500, 300, 50, 50);
    second->SetClipRect(&corner);
    Solid("dot", 1, 1, kRed, 500, 300, second);
    ASSERT_TRUE(DrawFrame());
    EXPECT_EQ(Find(kRed, 450, 250, 600, 400), (Box{500, 300, 500, 300}));

    // The viewport truncates a fractional corner; none restores the screen.
    LRenderer* renderer = LRenderer::Get();
    // 10.7 is the telling number, since rounding would give 11; 20.2 gives 20 either way.
    LRectangle fractional(10.7f, 20.2f, 100, 50);
    ASSERT_TRUE(renderer->SetClipRect(&fractional));
    ASSERT_TRUE(LIRasterizer::Get()->GetViewport(viewport));
    EXPECT_EQ(viewport.x, 10u);
    EXPECT_EQ(viewport.y, 20u);
    EXPECT_EQ(viewport.width, 100u);
    EXPECT_EQ(viewport.height, 50u);
    ASSERT_TRUE(renderer->SetClipRect(nullptr));
    ASSERT_TRUE(LIRasterizer::Get()->GetViewport(viewport));
    EXPECT_EQ(viewport.x, 0u);
    EXPECT_EQ(viewport.width, 800u);
}

TEST_F(RendererTest, ClipReachingPastTheScreenIsCutToIt)
{
    // Right and bottom beyond the screen: the visible part is clipped and
    // placed as without a clip.
    LDisplayGroup* group = Group("corner");
    // The clip reaches to (1000, 800) on a screen of 800 x 600, so 100 x 100 pixels of it remain.
    // The dot lies in the middle of that rest: if the projection still used the full 300 x 300, it
    // would not land on (750, 550).
    LRectangle clip(700, 500, 300, 300);
    group->SetClipRect(&clip);
    Solid("white", 200, 200, kWhite, 650, 450, group);
    Solid("dot", 1, 1, kRed, 750, 550, group)->SetRelativeZ(1);
    ASSERT_TRUE(DrawFrame());
    EXPECT_EQ(Find(kWhite, 600, 400, 799, 599), (Box{700, 500, 799, 599}));
    EXPECT_EQ(Pixel(750, 550), kRed);
    EXPECT_EQ(Pixel(749, 550), kWhite);
}

TEST_F(RendererTest, EmptyClipDrawsNothingAndRestoresTheOuterClip)
{
    LDisplayGroup* outer = Group("outer");
    LRectangle clip(100, 50, 200, 100);
    outer->SetClipRect(&clip);
    LDisplayGroup* off = Group("off", outer);
    // A group's clip moves with the group. At x = 900 it lies wholly right of the screen, while
    // the red sprite inside is moved back by -900 and would cover the screen from column 0 if the
    // empty clip were taken for no clip.
    LRectangle away(0, 0, 50, 50);
    off->SetClipRect(&away);
    off->SetPosition(900, 0);
    Solid("red", 400, 400, kRed, -900, 0, off);
    // Placed at no number: layout numbers past the float range, +inf and
    // -inf, added.
    LDisplayGroup* far = Group("far", outer);
    far->SetPosition(std::numeric_limits<float>::infinity(), 0);
    LDisplayGroup* lost = Group("lost", far);
    // Adding +inf and -inf gives NaN, for which every ordering comparison is false. A clip test
    // that only asks whether the rectangle is too small would let it pass.
    lost->SetPosition(-std::numeric_limits<float>::infinity(), 0);
    lost->SetClipRect(&away);
    Solid("lostred", 400, 400, kRed, 0, 0, lost);
    LSprite* after = Solid("white", 400, 400, kWhite, 0, 0, outer);
    // White is drawn after both empty clips, so its box below shows that the outer clip applies
    // again.
    after->SetRelativeZ(1);
    ASSERT_TRUE(DrawFrame());
    EXPECT_EQ(Find(kRed, 0, 0, 799, 599), Box{});
    EXPECT_EQ(Find(kWhite, 0, 0, 450, 450), (Box{100, 50, 299, 149}));
}

TEST_F(RendererTest, SpriteClipCutsOnlyThatSprite)
{
    // A sprite's own clip follows it; the next sprite draws unclipped.
    LSprite* clipped = Solid("clipped", 100, 100, kWhite, 20, 30);
    // The rectangle counts from the sprite's position: (10, 5) plus (20, 30) gives (30, 35), and
    // 40 x 20 pixels from there end at (69, 54).
    LRectangle clip(10, 5, 40, 20);
    ASSERT_TRUE(clipped->SetClipRect(&clip));
    Solid("after", 10, 10, kRed, 200, 200)->SetRelativeZ(1);
    ASSERT_TRUE(DrawFrame());
    EXPECT_EQ(Find(kWhite, 0, 0, 199, 199), (Box{30, 35, 69, 54}));
    EXPECT_EQ(Find(kRed, 150, 150, 300, 300), (Box{200, 200, 209, 209}));
    EXPECT_EQ(LRenderer::Get()->GetClipRect(), nullptr);
}

TEST_F(RendererTest, InnerClipReplacesTheOuterOneWhileItsGroupDraws)
{
    // Clips are not intersected: the inner group draws through its own
    // rectangle, even outside the outer one; the outer applies again after.
    LDisplayGroup* outer = Group("outer");
    LRectangle outerClip(100, 100, 100, 100);
    outer->SetClipRect(&outerClip);
    LDisplayGroup* inner = Group("inner", outer);
    // The two rectangles do not overlap, so an intersection would be empty and no red would appear
    // at all.
    LRectangle innerClip(250, 100, 50, 50);
    inner->SetClipRect(&innerClip);
    Solid("red", 400, 400, kRed, 0, 0, inner);
    // The higher z puts white after the inner group; with the inner clip still set it would show
    // at column 250 instead of 100.
    Solid("white", 400, 400, kWhite, 0, 0, outer)->SetRelativeZ(1);
    ASSERT_TRUE(DrawFrame());
    EXPECT_EQ(Find(kRed, 0, 0, 450, 450), (Box{250, 100, 299, 149}));
    EXPECT_EQ(Find(kWhite, 0, 0, 450, 450), (Box{100, 100, 199, 199}));
}

TEST_F(RendererTest, BlendsMultiplyDownTheTree)
{
    LDisplayGroup* parent = Group("parent");
    // White over black makes each channel the blend times 255: 0.5 gives about 0x7F, and 0.5 times
    // 0.5 gives about 0x3F. Setting the parent back to 1 leaves only the child's half.
    parent->SetBlend(0.5f);
    LSprite* child = Solid("white", 10, 10, kWhite, 10, 10, parent);
    ASSERT_TRUE(DrawFrame());
    EXPECT_TRUE(PixelNear(Pixel(15, 15), 0x7F7F7F));
    child->SetBlend(0.5f);
    ASSERT_TRUE(DrawFrame());
    EXPECT_TRUE(PixelNear(Pixel(15, 15), 0x3F3F3F));
    parent->SetBlend(1.0f);
    ASSERT_TRUE(DrawFrame());
    EXPECT_TRUE(PixelNear(Pixel(15, 15), 0x7F7F7F));
}

TEST_F(RendererTest, LaterAndHigherMembersCoverEarlierOnes)
{
    LSprite* red = Solid("red", 20, 20, kRed, 0, 0);
    red->SetRelativeZ(5);
    // Red covers columns 0 to 19 and green 10 to 29, so column 15 is in the overlap and 25 is
    // green alone.
    Solid("green", 20, 20, kGreen, 10, 0);
    ASSERT_TRUE(DrawFrame());
    // Green was added later but lies lower: red covers the overlap.
    EXPECT_EQ(Pixel(15, 5), kRed);
    EXPECT_EQ(Pixel(25, 5), kGreen);
    // Equal z: the later addition covers.
    Solid("white", 20, 20, kWhite, 5, 0)->SetRelativeZ(5);
    ASSERT_TRUE(DrawFrame());
    EXPECT_EQ(Pixel(15, 5), kWhite);
    EXPECT_EQ(Pixel(2, 5), kRed);
}

TEST_F(RendererTest, UnitScaleAndPixelSnap)
{
    LDisplayGroup* big = Group("big");
    big->SetScale(2);
    LSprite* natural = Solid("natural", 4, 4, kRed, 10, 10, big);
    // Unit scale affects the size but not the place: the group's factor 2 still moves the sprite
    // from 10 to 20, while it stays 4 pixels wide. The plain sprite moves from 50 to 100 and grows
    // to 8 pixels.
    natural->SetUnitScale(true);
    Solid("scaled", 4, 4, kGreen, 50, 10, big);
    ASSERT_TRUE(DrawFrame());
    EXPECT_EQ(Find(kRed, 0, 0, 200, 60), (Box{20, 20, 23, 23}));
    EXPECT_EQ(Find(kGreen, 0, 0, 200, 60), (Box{100, 20, 107, 27}));

    // Snapping cuts the fraction off: 300.7 becomes 300, where rounding would give 301.
    LSprite* snapped = Solid("snapped", 2, 2, kWhite, 300.7f, 200.7f);
    snapped->SetPixelSnap(true);
    ASSERT_TRUE(DrawFrame());
    EXPECT_EQ(Find(kWhite, 290, 190, 310, 210), (Box{300, 200, 301, 201}));
}

TEST_F(RendererTest, ManagerDrawsEverythingEvenAfterAFailure)
{
    LDisplayManager* manager = LDisplayManager::Get();
    EXPECT_EQ(manager->GetRoot()->GetId(), LString(u"root"));
    Probe* failing = new Probe("failing");
    // The probe's false answer must reach the caller of the frame, and the dot, drawn later for
    // its higher z, must still appear.
    failing->fAnswer = false;
    manager->AddMember(failing);
    Solid("dot", 1, 1, kRed, 5, 5)->SetRelativeZ(1);
    EXPECT_FALSE(DrawFrame());
    EXPECT_EQ(Pixel(5, 5), kRed);

    testlog::Clear();
    EXPECT_FALSE(manager->AddMember(nullptr));
    // This probe lives on the stack, so the test depends on the refusal: a group destroys the
    // members it has taken. The line comes from the group's source file because the manager passes
    // the add on to its root group.
    Probe twin("failing");
    EXPECT_FALSE(manager->AddMember(&twin));
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(testlog::LinePattern("ERROR: ", "vexa/Gdi/LDisplayManager.cpp",
                                                                          "AddMember failure. NULL arg.")),
                                        MatchesRegex(testlog::LinePattern("ERROR: ", "vexa/Gdi/LDisplayGroup.cpp",
                                                                          "Add member failure. ID duplication: failing"))));
    LIDisplayObject* out = nullptr;
    // Removing through the out pointer hands the object back alive, so the caller has to delete
    // it. With it gone the next frame succeeds again.
    EXPECT_TRUE(manager->RemoveMember(LString(u"failing"), &out));
    EXPECT_EQ(out, failing);
    delete failing;
    EXPECT_TRUE(DrawFrame());
}

TEST_F(RendererTest, BreakSpriteIdRaisesAnAssertionAndStillDraws)
{
    Solid("Hero", 1, 1, kRed, 3, 3);
    // The ids "Hero" and "hero" match, so case does not count. The assertion only leaves its line;
    // the sprite is drawn all the same.
    LRenderer::Get()->SetBreakSpriteId(LString(u"hero"));
    testlog::Clear();
    ASSERT_TRUE(DrawFrame());
    EXPECT_EQ(Pixel(3, 3), kRed);
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", "vexa/Gdi/LRenderer.cpp",
                                                                          "Break for sprite ID:hero"))));
}

TEST_F(RendererTest, OutlinesAreDrawnInScreenPositions)
{
    LRenderer* renderer = LRenderer::Get();
    ASSERT_NE(renderer, nullptr);
    // The outline goes straight to the renderer and not through the display tree, so the test
    // clears the picture and begins the rendering itself.
    LIRasterizer::Get()->Clear();
    ASSERT_TRUE(renderer->BeginRender());
    LRectangle outline(10, 10, 20, 5);
    ASSERT_TRUE(renderer->RenderBoundary(&outline, LColor(1.0f, 0.0f, 1.0f, 0.0f)));
    // The four sides are lit (a line on a pixel edge may take either
    // neighbour), the inside is not.
    auto litNear = [](int aX, int aY, bool aAlongX) {
        // The offset is applied across the side. For the top side at y = 10 rows 9 and 10 are
        // accepted; for the left side at x = 10 it is columns 9 and 10.
        for (int d = -1; d <= 0; ++d)
            if (Pixel(aAlongX ? aX : aX + d, aAlongX ? aY + d : aY) == kGreen)
                return true;
        return false;
    };
    // The rectangle at (10, 10) of 20 x 5 has its sides at y = 10 and 15 and at x = 10 and 30.
    EXPECT_TRUE(litNear(20, 10, true));
    EXPECT_TRUE(litNear(20, 15, true));
    EXPECT_TRUE(litNear(10, 12, false));
    EXPECT_TRUE(litNear(30, 12, false));
    EXPECT_EQ(Pixel(20, 12), kBlack);
    EXPECT_EQ(Pixel(40, 12), kBlack);

    testlog::Clear();
    // A null shape is answered with false and exactly one line, which names the method that was
    // called.
    EXPECT_FALSE(renderer->RenderBoundary(nullptr, LColor()));
    EXPECT_FALSE(renderer->RenderPolygon(nullptr, LColor()));
    EXPECT_FALSE(renderer->RenderRectangle(nullptr, LColor()));
    EXPECT_THAT(LogLines(),
                ElementsAre(MatchesRegex(testlog::LinePattern("ERROR: ", "vexa/Gdi/LRenderer.cpp",
                                                              "RenderBoundary failure. NULL arg.")),
                            MatchesRegex(testlog::LinePattern("ERROR: ", "vexa/Gdi/LRenderer.cpp",
                                                              "RenderPolygon failure. NULL arg.")),
                            MatchesRegex(testlog::LinePattern("ERROR: ", "vexa/Gdi/LRenderer.cpp",
                                                              "RenderRectangle failure. NULL arg."))));
}

class RendererLifeTest : public DrawTest
{
protected:
    // Takes the place of the base set-up rather than extending it: the graphics services are
    // prepared without a device, so a test can look at the time before there is one. The matrix
    // creator is registered here for the renderer made later.
    void SetUp() override
    {
        SetUpGraphics(false);
        LRegistry::Get()->AddCreator(LNEW LMatrixUtilDX9Creator());
    }
};

TEST_F(RendererLifeTest, RendererWaitsForARasterizer)
{
    // No device yet: no rasterizer, so no renderer and no drawing.
    EXPECT_EQ(LRenderer::Get(), nullptr);
    // The manager exists without a renderer; only drawing depends on one.
    LDisplayManager* manager = LDisplayManager::Get();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->Render());
    EXPECT_EQ(manager->GetRenderer(), nullptr);
    std::vector<std::string> lines = LogLines();
    EXPECT_THAT(lines, ::testing::Contains(MatchesRegex(testlog::LinePattern(
                           "ERROR: ", "vexa/Gdi/LRenderer.cpp", "LRenderer get rasterizer failure."))));
    EXPECT_THAT(lines, ::testing::Contains(MatchesRegex(testlog::LinePattern(
                           "ERROR: ", "vexa/Gdi/LDisplayManager.cpp", "Render failure. No renderer defined."))));
    EXPECT_THAT(lines, ::testing::Contains(MatchesRegex(testlog::LinePattern(
                           "ERROR: ", "vexa/Gdi/LDisplayManager.cpp", "GetRenderer failure. Could not create."))));

    // With the device the same renderer takes the rasterizer and draws.
    fpPlatform = dynamic_cast<LPlatformPCDX9*>(LIPlatform::Get());
    ASSERT_NE(fpPlatform, nullptr);
    // The earlier failure is not remembered: once the device is there, Get answers with a
    // renderer, and the manager, created before it, finds the same one.
    ASSERT_TRUE(fpPlatform->Init(fParams));
    LRenderer* renderer = LRenderer::Get();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(manager->GetRenderer(), renderer);
    LSprite* dot = new LSprite();
    dot->SetId(LString(u"dot"));
    ASSERT_TRUE(dot->SetImage(LString(u"dot"), MakeImage(1, 1, [](int, int) { return 0xFFFF0000u; }), nullptr,
                              nullptr));
    dot->SetPosition(7, 7);
    manager->AddMember(dot);
    EXPECT_TRUE(DrawFrame());
    EXPECT_EQ(Pixel(7, 7), kRed);
}

TEST_F(RendererLifeTest, ManagerIsGoneAfterShutDown)
{
    LDisplayManager* manager = LDisplayManager::Get();
    ASSERT_NE(manager, nullptr);
    // The counter is static and keeps its value from earlier tests, so it is reset before the one
    // probe that is to be counted.
    Probe::sDestroyed = 0;
    manager->AddMember(new Probe("left"));
    // Shutting down destroys the manager together with the members it still holds, and asking for
    // it afterwards gives null instead of creating a new one.
    ShutDown();
    EXPECT_EQ(Probe::sDestroyed, 1);
    EXPECT_EQ(LDisplayManager::Get(), nullptr);
    EXPECT_THAT(LogLines(), ::testing::Contains("~LDisplayManager()"));
}

} // namespace VEXA_FILE_NAMESPACE
