// Sprites: the quad and its texture coordinates, boundaries, textures and
// their locks, refused pictures, and tiling on devices with small texture
// limits (drawn and read back).
#include "GdiFixture.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LSprite.h"
#include "LImage.h"
#include "Render/LIRasterizer.h"
#include "Render/LITexture.h"
#include "Render/LTextureManager.h"
#include "Render/LVertexBuffer.h"

#include <gmock/gmock.h>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

// Checks sprites from the outside: what the vertex buffer holds, which textures the manager still
// knows, what was logged and which pixels a frame leaves. Quad reads the buffer back and Solid
// makes plain pictures, so expected values follow from the picture size alone. Most tests on the
// default device pass a texture handle to SetTexture; the two device fixtures fix the capabilities
// in SetUp and go through SetImage, which makes one texture, makes a group of tiles or refuses.
// Tests that check the log clear it first, so that only the step under test counts.
const char* kSource = "vexa/Gdi/LSprite.cpp";
constexpr uint32_t kWhite = 0xFFFFFF, kBlue = 0x0000FF;

// The quad's four vertices as x, y, u, v.
std::vector<std::vector<float>> Quad(LSprite& aSprite)
{
    // A sprite without a vertex buffer gives an empty list, so a caller that indexes the result
    // needs a sprite with a quad of its own. The expected values show the order: lower left, upper
    // left, lower right, upper right.
    std::vector<std::vector<float>> quad;
    LVertexBuffer* buffer = aSprite.GetVertexBuffer();
    if (buffer == nullptr)
        return quad;
    for (int i = 0; i < buffer->GetCount(); ++i) {
        const float* v = static_cast<const float*>(buffer->GetItem(i));
        // The value at index 2 is skipped: position takes the first two floats, texture
        // coordinates the fourth and fifth.
        quad.push_back({v[0], v[1], v[3], v[4]});
    }
    return quad;
}

LImage* Solid(int aWidth, int aHeight, uint32_t aRgb)
{
    // The alpha byte is forced to 0xFF, so kBlue becomes 0xFF0000FF. Tests that hand the image to
    // SetImage delete it straight afterwards; the sprite must not depend on it after the call.
    return MakeImage(aWidth, aHeight, [&](int, int) { return 0xFF000000u | aRgb; });
}

using SpriteTest = DrawTest;

TEST_F(SpriteTest, QuadCoversTheInclusiveCorners)
{
    unsigned int handle = Texture("wide", Solid(128, 64, kWhite));
    ASSERT_NE(handle, 0u);
    // The test holds a lock too, so the texture outlives each sprite.
    ASSERT_TRUE(LTextureManager::Get()->LockTexture(handle));
    // Both corners belong to the picture part. From 0 to 63 is 64 pixels and from 0 to 31 is 32,
    // which on a 128 x 64 texture gives u = 64/128 = 0.5 and v = 32/64 = 0.5. The quad's y runs
    // downwards as negative numbers, hence -32 at the lower edge.
    const LVector2 first(0, 0), last(63, 31);
    struct Case
    {
        const LVector2* first;
        const LVector2* last;
        std::vector<std::vector<float>> quad;
    };
    const Case cases[] = {
        {&first, &last, {{0, -32, 0, 0.5f}, {0, 0, 0, 0}, {64, -32, 0.5f, 0.5f}, {64, 0, 0.5f, 0}}},
        {nullptr, nullptr, {{0, -64, 0, 1}, {0, 0, 0, 0}, {128, -64, 1, 1}, {128, 0, 1, 0}}},
        // One corner alone shows the whole texture.
        {&first, nullptr, {{0, -64, 0, 1}, {0, 0, 0, 0}, {128, -64, 1, 1}, {128, 0, 1, 0}}},
    };
    for (const Case& c : cases) {
        // A new sprite for each case, so no corners or boundary carry over from the case before.
        LSprite sprite;
        ASSERT_TRUE(sprite.SetTexture(handle, c.first, c.last));
        EXPECT_EQ(Quad(sprite), c.quad);
        EXPECT_EQ(sprite.GetTextureHandle(), handle);
    }
}

TEST_F(SpriteTest, FirstPictureGivesTheBoundaryUnlessOneIsSet)
{
    unsigned int handle = Texture("wide", Solid(128, 64, kWhite));
    LSprite plain;
    ASSERT_TRUE(plain.SetTexture(handle, nullptr, nullptr));
    ASSERT_NE(plain.GetBoundary(), nullptr);
    EXPECT_EQ(plain.GetBoundary()->GetNumPoints(), 4);
    // The boundary counts y downwards as positive, unlike the quad. With 128 x 64 pixels the last
    // one inside is (127, 63), and x = 128 is already outside.
    EXPECT_TRUE(plain.HitTest(LVector2(127, 63)));
    EXPECT_FALSE(plain.HitTest(LVector2(128, 10)));

    LSprite bounded;
    LRectangle small(0, 0, 10, 10);
    bounded.SetBoundary(&small);
    ASSERT_TRUE(bounded.SetTexture(handle, nullptr, nullptr));
    EXPECT_TRUE(bounded.HitTest(LVector2(5, 5)));
    // The point (50, 5) lies inside the 128 x 64 picture but outside the 10 x 10 rectangle, so
    // this fails if the picture replaces a boundary set earlier.
    EXPECT_FALSE(bounded.HitTest(LVector2(50, 5)));
}

TEST_F(SpriteTest, SpriteLocksItsTextureUntilItGoes)
{
    LTextureManager* textures = LTextureManager::Get();
    unsigned int first = Texture("first", Solid(4, 4, kWhite));
    unsigned int second = Texture("second", Solid(8, 8, kWhite));
    // On the heap, so that the test decides when the sprite goes and can look at the manager
    // before and after.
    LSprite* sprite = new LSprite();
    ASSERT_TRUE(sprite->SetTexture(first, nullptr, nullptr));
    // A second picture releases the first.
    ASSERT_TRUE(sprite->SetTexture(second, nullptr, nullptr));
    testlog::Clear();
    // Handle 0 means the name is no longer known: the sprite held the last lock on this texture.
    EXPECT_EQ(textures->GetHandle(LString(u"first")), 0u);
    // Shows that the second texture is still there while the sprite lives; without this the 0
    // after the delete would prove nothing.
    ASSERT_NE(textures->GetTexture(second), nullptr);
    delete sprite;
    EXPECT_EQ(textures->GetHandle(LString(u"second")), 0u);
}

TEST_F(SpriteTest, UnknownTextureHandleLeavesTheSpriteAsItWas)
{
    unsigned int handle = Texture("known", Solid(16, 8, kWhite));
    LSprite sprite;
    ASSERT_TRUE(sprite.SetTexture(handle, nullptr, nullptr));
    // A copy taken before the refused calls, to compare with the buffer afterwards.
    const auto quad = Quad(sprite);
    testlog::Clear();
    // A non-zero handle the manager does not know. It takes a different case from 0, which stands
    // for no texture, yet both must be refused and logged with their number.
    const unsigned int stranger = (120u << 24) | 0xABCDE;
    EXPECT_FALSE(sprite.SetTexture(stranger, nullptr, nullptr));
    EXPECT_FALSE(sprite.SetTexture(0, nullptr, nullptr));
    EXPECT_EQ(sprite.GetTextureHandle(), handle);
    EXPECT_EQ(Quad(sprite), quad);
    // Contains rather than ElementsAre, since other lines may be logged on the way to the refusal.
    EXPECT_THAT(LogLines(), ::testing::Contains(MatchesRegex(testlog::LinePattern(
                                "ERROR: ", kSource, "SetTexture failure. Invalid texture handle: " +
                                                        std::to_string(stranger)))));
    EXPECT_THAT(LogLines(), ::testing::Contains(MatchesRegex(
                                testlog::LinePattern("ERROR: ", kSource, "SetTexture failure. Invalid texture handle: 0"))));
}

TEST_F(SpriteTest, RefusedPicturesAreReported)
{
    LSprite sprite;
    LImage empty;
    testlog::Clear();
    EXPECT_FALSE(sprite.SetImage(LString(u"empty"), &empty, nullptr, nullptr));
    EXPECT_EQ(sprite.GetVertexBuffer(), nullptr);
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(testlog::LinePattern(
                                "ERROR: ", kSource, "SetImage failure. Invalid image dimensions."))));
    // Find gives the position of the match, so 0 means that the text begins with this prefix.
    EXPECT_EQ(sprite.ToString().Find(u"[LSprite <", 0), 0);
}

// Tiling: a device that takes at most 512 x 512.
class TiledSpriteTest : public DrawTest
{
protected:
    void SetUp() override { SetUpDraw(MakeCapabilitiesCreator(512, false)); }

    static std::vector<std::string> TileIds(LSprite& aSprite)
    {
        std::vector<std::string> ids;
        LDisplayGroup* tiles = aSprite.GetTileGroup();
        // A sprite that was not tiled has no tile group; the loop then does not run and the list
        // stays empty.
        for (int i = 0; tiles != nullptr && i < tiles->GetMemberCount(); ++i) {
            char* text = nullptr;
            tiles->GetMemberAt(i)->GetId().ToAnsi(&text);
            ids.push_back(text);
            // ToAnsi allocates the buffer and leaves it to the caller, so it is freed once the
            // string has been copied.
            delete[] text;
        }
        return ids;
    }
};

TEST_F(TiledSpriteTest, LargePictureIsCutIntoTilesWithoutPadding)
{
    LSprite sprite;
    LImage* wide = Solid(1024, 300, kWhite);
    ASSERT_TRUE(sprite.SetImage(LString(u"wide"), wide, nullptr, nullptr));
    delete wide;
    // A tiled sprite has neither quad nor texture itself; both belong to its tiles.
    EXPECT_EQ(sprite.GetVertexBuffer(), nullptr);
    EXPECT_EQ(sprite.GetTextureHandle(), 0u);
    // The third column would hold no pixel of the picture: it is not made.
    EXPECT_THAT(TileIds(sprite), ElementsAre("wide_0_0", "wide_1_0"));
    LDisplayGroup* tiles = sprite.GetTileGroup();
    EXPECT_EQ(tiles->GetMemberAt(1)->GetPosition().x, 512.0f);
    auto* tile = static_cast<LSprite*>(tiles->GetMemberAt(0));
    EXPECT_EQ(LTextureManager::Get()->GetTexture(tile->GetTextureHandle())->GetWidth(), 512u);
    EXPECT_EQ(Quad(*tile)[3], (std::vector<float>{512, 0, 1, 0}));
    // The tile's texture is 512 high but the picture only 300, so the quad stops at y = -300 and v
    // at 300/512. Drawing to v = 1 would show the padding.
    EXPECT_EQ(Quad(*tile)[0], (std::vector<float>{0, -300, 0, 300.0f / 512}));
    // A tiled sprite has no hit area of its own.
    EXPECT_FALSE(sprite.HitTest(LVector2(10, 10)));

    LSprite square;
    LImage* big = Solid(600, 600, kWhite);
    ASSERT_TRUE(square.SetImage(LString(u"square"), big, nullptr, nullptr));
    delete big;
    // Names end in column and then row, and the tiles are made row by row.
    EXPECT_THAT(TileIds(square), ElementsAre("square_0_0", "square_1_0", "square_0_1", "square_1_1"));
    auto* corner = static_cast<LSprite*>(square.GetTileGroup()->GetMemberAt(3));
    // The last tile holds what is left after the first 512 pixels: 600 - 512 = 88 each way.
    EXPECT_EQ(Quad(*corner)[2], (std::vector<float>{88, -88, 88.0f / 512, 88.0f / 512}));
}

TEST_F(TiledSpriteTest, TilesDrawThePictureOnlyAndFollowTheSprite)
{
    // An opaque picture: padding, were it drawn, would show black over blue.
    LIRasterizer::Get()->SetClearColor(LColor(1.0f, 0.0f, 0.0f, 1.0f));
    LDisplayGroup* group = new LDisplayGroup();
    group->SetId(LString(u"group"));
    LDisplayManager::Get()->AddMember(group);
    LSprite* sprite = new LSprite();
    sprite->SetId(LString(u"picture"));
    // Set before SetImage, when no tiles exist yet, so tiling has to take over a scale that is
    // already there.
    sprite->SetScale(0.5f);
    LImage* picture = MakeOpaqueImage(600, 300, kWhite);
    ASSERT_TRUE(sprite->SetImage(LString(u"picture"), picture, nullptr, nullptr));
    delete picture;
    sprite->SetPosition(10, 20);
    ASSERT_TRUE(group->AddMember(sprite, true));
    // The tile group joins the same group as its sprite, which is how the group's blend reaches
    // the tiles.
    EXPECT_EQ(sprite->GetTileGroup()->GetGroup(), group);

    // The scale set before tiling holds: 300 x 150 at (10, 20).
    ASSERT_TRUE(DrawFrame());
    EXPECT_EQ(Pixel(10, 20), kWhite);
    // Half of 600 x 300 is 300 x 150, so from (10, 20) the last pixel is (309, 169). The checks
    // after this one sit one pixel beyond the right, lower and left edges.
    EXPECT_EQ(Pixel(309, 169), kWhite);
    EXPECT_EQ(Pixel(310, 20), kBlue);
    EXPECT_EQ(Pixel(10, 170), kBlue);
    EXPECT_EQ(Pixel(9, 20), kBlue);

    // Moved and blended through its group.
    sprite->SetPosition(100, 100);
    group->SetBlend(0.5f);
    ASSERT_TRUE(DrawFrame());
    // Half white over blue gives 127 for red and green and leaves blue at 255; a tolerance of 1
    // allows for rounding.
    EXPECT_TRUE(PixelNear(Pixel(200, 200), 0x7F7FFF, 1));
    // This point was inside the picture at its old place, so blue shows that the tiles moved with
    // the sprite.
    EXPECT_EQ(Pixel(50, 50), kBlue);

    // Hidden, nothing; taken out, the tiles leave the group with it.
    sprite->SetVisible(false);
    ASSERT_TRUE(DrawFrame());
    EXPECT_EQ(Pixel(200, 200), kBlue);
    ASSERT_TRUE(group->RemoveMember(sprite));
    EXPECT_EQ(sprite->GetTileGroup()->GetGroup(), nullptr);
    sprite->SetVisible(true);
    // Out of the group, the tile no longer takes on the group's blend of 0.5.
    EXPECT_FLOAT_EQ(sprite->GetTileGroup()->GetMemberAt(0)->GetBlend(), 1.0f);

    // Destroyed inside a group: quiet, the others stay.
    group->AddMember(new Probe("other"), true);
    ASSERT_TRUE(group->AddMember(sprite, true));
    testlog::Clear();
    delete sprite;
    EXPECT_THAT(LogLines(), IsEmpty());
    // Only the probe is left: deleting the sprite takes both it and its tile group out of the
    // group.
    EXPECT_EQ(group->GetMemberCount(), 1);
    EXPECT_EQ(LTextureManager::Get()->GetHandle(LString(u"picture_0_0")), 0u);
}

struct DeviceCase
{
    const char* name;
    unsigned int maxSide;
    bool pow2;
    const char16_t* id;
    int width, height;
    // The answer expected from SetImage; where it is false, no quad may exist and nothing may be
    // logged.
    bool shown;
    int tiles; // 0: one texture of its own
};

// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const DeviceCase& aCase, std::ostream* apOut)
{
    *apOut << aCase.name;
}

class SmallDeviceTest : public DrawTest, public ::testing::WithParamInterface<DeviceCase>
{
protected:
    // The capabilities must be known when the device is made, so they come from the parameter
    // before the test body runs.
    void SetUp() override { SetUpDraw(MakeCapabilitiesCreator(GetParam().maxSide, GetParam().pow2)); }
};

TEST_P(SmallDeviceTest, DeviceLimitsDecideBetweenOneTextureAndTiles)
{
    const DeviceCase& c = GetParam();
    testlog::Clear();
    LSprite sprite;
    LImage* image = Solid(c.width, c.height, kWhite);
    EXPECT_EQ(sprite.SetImage(LString(c.id), image, nullptr, nullptr), c.shown);
    delete image;
    if (c.tiles == 0 && c.shown) {
        EXPECT_EQ(sprite.GetTileGroup(), nullptr);
        // A single texture is covered to its full width, u = 1, even for the 300 x 200 picture
        // with the exempt name.
        EXPECT_EQ(Quad(sprite)[3], (std::vector<float>{float(c.width), 0, 1, 0}));
    } else if (c.shown) {
        ASSERT_NE(sprite.GetTileGroup(), nullptr);
        // The 300 x 200 picture expects one tile: it is within the side limit but not a power of
        // two, so it goes through tiling and fits in a single tile.
        EXPECT_EQ(sprite.GetTileGroup()->GetMemberCount(), c.tiles);
    } else {
        EXPECT_EQ(sprite.GetVertexBuffer(), nullptr);
        EXPECT_THAT(LogLines(), IsEmpty());
    }
}

// Side capped at 512 on a power-of-two device; a name that is exempt from
// the shape rules; a picture that fits the rules; a device too small to
// tile.
INSTANTIATE_TEST_SUITE_P(Devices, SmallDeviceTest,
                         ::testing::Values(DeviceCase{"Pow2CapsTheSide", 2048, true, u"pic.tga", 300, 200, true, 1},
                                           DeviceCase{"ExemptName", 2048, true, u"handle.tga", 300, 200, true, 0},
                                           DeviceCase{"Pow2Picture", 2048, true, u"pow.tga", 256, 128, true, 0},
                                           DeviceCase{"TooSmallToTile", 128, false, u"big.tga", 200, 200, false, 0}),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

} // namespace VEXA_FILE_NAMESPACE
