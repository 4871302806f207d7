// The scene's frame on the offscreen device: the sample scene
// "case01/riverbank" loaded and entered at "vp01", updated and drawn as the
// application's frame does it, read back from the back buffer. Movies decode
// on the manual clock; one frame is 10 ms.
#include "GraphicsFixture.h"
#include "SceneFixture.h"
#include "ScenePlaces.h"
#include "SampleData.h"
#include "TestLog.h"

#include "Gdi/LDisplayManager.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LSprite.h"
#include "LIMatrixUtil.h"
#include "LMatrix.h"
#include "LVector3.h"
#include "Math/LMatrixUtilDX9Creator.h"
#include "Render/LCamera.h"
#include "Render/LDrawElement.h"
#include "Render/LFrame.h"
#include "Render/LIRasterizer.h"
#include "Render/LLightDesc.h"
#include "Render/LNodeManager.h"
#include "Render/LTextureManager.h"
#include "Render/LGraphicsDX9.h"
#include "Sound/LSoundManagerFMODCreator.h"
#include "Video/LMovieManagerBinkCreator.h"
#include "event/LEventManagerCreator.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "Render/LNavigationRKV.h"
#include "Render/LSteeringRKV.h"
#include "scene/QZCharacter.h"
#include "pda/QZPDA.h"
#include "pda/QZPDAMinimized.h"
#include "scene/QZNavigation.h"
#include "scene/QZPicker.h"
#include "scene/QZLighting.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "scene/QZShadowSimple.h"
#include "Render/LShadowVolume.h"
#include "Input/LMouse.h"
#include "ui/QZCursor.h"
#include "state/LStateManager.h"
#include "state/LStateManagerCreator.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LIFileSystem.h"
#include "time/LGameClockCreator.h"
#include "ui/QZScreenFader.h"
#include "util/QZCleaner.h"
#include "util/QZOptions.h"

#include "testing.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

class SceneFrameTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        compat::testing::SetManualTime(10000);
        compat::testing::RunMixerOnManualClock(true);
        GraphicsTest::SetUp();
        LRegistry* registry = LRegistry::Get();
        registry->AddCreator(LNEW LMatrixUtilDX9Creator());
        registry->AddCreator(LNEW LSoundManagerFMODCreator());
        registry->AddCreator(LNEW LMovieManagerBinkCreator());
        registry->AddCreator(LNEW LEventManagerCreator());
        registry->AddCreator(LNEW LStateManagerCreator());
        registry->AddCreator(LNEW LGameClockCreator());
        ASSERT_TRUE(sampledata::MountRoots());
        // Shadow caches the scene writes stay in the test's own folder.
        std::filesystem::copy(sampledata::Folder() + "/meshes", "meshes", std::filesystem::copy_options::recursive);
        ASSERT_TRUE(LIFileSystem::Get()->Mount(
            LString(u"//meshes"), LString(std::filesystem::absolute("meshes").string().c_str())));
        LTextureManager::Get()->SetRoot(LString(u"//textures"));
        // As the application starts: black clear, no face culling.
        LIRasterizer::Get()->SetClearColor(LColor(1.0f, 0.0f, 0.0f, 0.0f));
        LIRasterizer::Get()->SetCullMode(LCULL_NONE);
        for (int i = 0; i < QZOptions::kOptionCount; ++i)
            QZOptions::Get()->SetOption(i, 0);
        testlog::Clear();
    }
    void TearDown() override
    {
        delete QZCleaner::Get();
        GraphicsTest::TearDown();
        compat::testing::RunMixerOnManualClock(false);
        compat::testing::UseSystemTime();
    }
    QZScene* Load()
    {
        EXPECT_EQ(QZSceneManager::Get()->LoadScene(LString(u"case01/riverbank"), true, true), 1);
        // The picture is clear, as after the fade that brings a scene in.
        QZScreenFader::Get()->SetActive(false);
        return QZSceneManager::Get()->GetCurrentScene();
    }
    // The application's frame.
    static void Frame()
    {
        compat::testing::AdvanceManualTime(10);
        LIRasterizer* rasterizer = LIRasterizer::Get();
        rasterizer->Clear();
        rasterizer->SetAlphaBlendEnable(true);
        LFrameManager::Get()->NotifyListeners();
        QZSceneManager::Get()->Update();
        QZSceneManager::Get()->Render();
        LNodeManager::Get()->Render();
        LDisplayManager::Get()->Render();
    }
    // Where a world point lands on the screen through the scene's camera.
    static void Project(QZScene* apScene, float aX, float aY, float aZ, int& oX, int& oY)
    {
        LMatrix viewProjection;
        MatrixMultiply(&viewProjection, &apScene->GetCamera()->GetView(), &apScene->GetCamera()->GetProjection());
        const LVector3 point(aX, aY, aZ);
        LVector3 clip;
        Vec3TransformCoord(&clip, &viewProjection, &point);
        oX = static_cast<int>(std::lround((clip.x + 1.0f) * 400.0f));
        oY = static_cast<int>(std::lround((1.0f - clip.y) * 300.0f));
    }
    static uint32_t At(QZScene* apScene, float aX, float aY, float aZ)
    {
        int x = 0;
        int y = 0;
        Project(apScene, aX, aY, aZ, x, y);
        return Pixel(x, y);
    }
    // What the background picture shows where the world point lands.
    static uint32_t BackgroundAt(QZScene* apScene, float aX, float aY, float aZ);
    // Stands the player on the walking plane at (aX, aZ), facing the camera.
    static void Place(float aX, float aZ)
    {
        QZNavigation::Get()->GetNavigation()->SetPosition(LVector3(aX, aZ, 0.0f));
        QZNavigation::Get()->GetSteering()->SetDirection(LVector2(0.0f, -1.0f));
    }
    // Every 40th pixel of every 40th row is the clear colour.
    static bool Cleared()
    {
        for (int y = 0; y < 600; y += 40)
            for (int x = 0; x < 800; x += 40)
                if (Pixel(x, y) != 0)
                    return false;
        return true;
    }
    // The scene's own drawing over a clear, without the 2-D display tree.
    static void SceneOnly()
    {
        compat::testing::AdvanceManualTime(10);
        LIRasterizer::Get()->Clear();
        QZSceneManager::Get()->Update();
        QZSceneManager::Get()->Render();
    }
    // The combined matrix of the character's root frame: where his last
    // update put him.
    static LMatrix RootMatrix(LCharacter* apCharacter)
    {
        return apCharacter->GetArrayElement(0)->GetRoot()->GetCombinedMatrix();
    }
    // The character's head height over his feet against the 1.5 units of
    // the first sample body: offsets around a body are written for that body
    // and scaled by this.
    static float BodyScale(LCharacter* apCharacter)
    {
        LDrawElement* element = apCharacter->GetArrayElement(0);
        LFrame* head = element != nullptr ? element->FindFrame(LString(u"BN_Head"), false) : nullptr;
        if (head == nullptr)
            return 0.0f;
        return (head->GetCombinedMatrix().m42 - apCharacter->GetPosition().y) / 1.5f;
    }
    // Bodies drawn a few pixels high cannot be probed pixel by pixel.
    static bool BodyTooSmall(LCharacter* apCharacter) { return BodyScale(apCharacter) < 30.0f; }
    // Re-entered, as when a screen over the scene is taken away.
    static void ReEnter(QZScene* apScene)
    {
        apScene->Exit();
        apScene->Enter();
    }
    // The tests' ambient movies in place of the scene's own at "vp01": the
    // looping one (32 x 16) in the background layer at (240, 40), the
    // one-shot in the foreground layer at (700, 60), played from the next
    // Enter on.
    static void PlayTestMovies(QZScene* apScene)
    {
        apScene->GetAmbientList()->Parse(LString(u"viewpoints\n\tvp01\n"
                                                 u"\t\tbackground\n\t\t\twater\n\t\t\t\tmovie=test/water_loop.bik\n"
                                                 u"\t\t\t\tposition=240|40\n"
                                                 u"\t\tforeground\n\t\t\tsign\n\t\t\t\tmovie=test/sign_once.bik\n"
                                                 u"\t\t\t\tloop=false\n\t\t\t\tmininterval=0\n\t\t\t\tmaxinterval=0\n"
                                                 u"\t\t\t\tposition=700|60\n"));
        ReEnter(apScene);
    }
};

// Sample data: where the tests stand the player (x, the walking plane's z
// is 0), open to the camera and under the lamp; the vp01 shadow's blend. The
// viewpoint's decal is the iron post before the yard cut out of the
// background, at its place: its top and the columns of the post
// at the player's feet, before his left foot. What the background shows at
// a pixel is read from its picture.
constexpr float kStandX = -50.0f;
// A place at the yard's front, open to the camera, where the shadow of the
// player's head lies on the floor before his feet.
constexpr float kFrontX = -50.0f, kFrontZ = -380.0f;
// The yard's table: its top's corners (x and z) and height, and where the
// player stands behind it, right at its obstacle's back edge (his feet hidden
// by the table's top) and further back (his shadow shown on the floor).
constexpr float kTableX0 = -280.0f, kTableX1 = -120.0f, kTableZ0 = -280.0f, kTableZ1 = -120.0f;
constexpr float kTableTop = 80.0f;
constexpr float kBehindX = -200.0f, kBehindZ = -89.0f, kFurtherBehindZ = 60.0f;
constexpr int kPostDecalLeft = 454, kPostTop = 372, kPostLeft = 469, kPostRight = 479;
constexpr float kShadowBlend = 0.4f;
// A decal of one colour that the cut tests lay over the scene.
constexpr uint32_t kDecal = 0x46423C;
constexpr int kDecalWidth = 12, kDecalHeight = 30;

uint32_t Background(int aX, int aY)
{
    return sceneplaces::PicturePixel(u"//scenes/case01/riverbank/bg_vp01.tga", aX, aY);
}

// The yard's picture read once, for tests that compare many of its pixels.
class YardPicture
{
public:
    YardPicture()
    {
        LImage* image = nullptr;
        if (LImage::CreateImage(LString(u"//scenes/case01/riverbank/bg_vp01.tga"), &image))
            fpImage.reset(image);
    }
    bool Loaded() const { return fpImage != nullptr; }
    uint32_t operator()(int aX, int aY) const
    {
        if (fpImage == nullptr || aX < 0 || aY < 0 || aX >= fpImage->GetWidth() || aY >= fpImage->GetHeight())
            return 0xDEADBEEF;
        const unsigned char* p = fpImage->GetPixels() + aY * fpImage->GetRowBytes() + aX * fpImage->GetBytesPerPixel();
        return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }

private:
    std::unique_ptr<LImage> fpImage;
};

uint32_t SceneFrameTest::BackgroundAt(QZScene* apScene, float aX, float aY, float aZ)
{
    int x = 0;
    int y = 0;
    Project(apScene, aX, aY, aZ, x, y);
    return Background(x, y);
}

// Where the ray from the light through the point aHeight above the floor at
// (aX, aZ) meets the floor.
LVector3 ShadowOnTheFloor(const LVector3& aLight, float aX, float aZ, float aHeight)
{
    const float t = aHeight / (aLight.y - aHeight);
    return LVector3(aX + (aX - aLight.x) * t, 0.0f, aZ + (aZ - aLight.z) * t);
}

// The colour at the given share of its value, each channel within one step.
bool Shaded(uint32_t aPixel, uint32_t aColour, float aShare)
{
    for (int shift : {0, 8, 16}) {
        const float expected = float((aColour >> shift) & 0xFF) * aShare;
        if (std::fabs(float((aPixel >> shift) & 0xFF) - expected) > 1.0f)
            return false;
    }
    return true;
}

TEST_F(SceneFrameTest, TheViewpointIsComposedBackgroundDepthShadowCharactersDecals)
{
    QZScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->IsEntered());
    ASSERT_EQ(scene->GetNPCCount(), 1);
    Place(kStandX, 0.0f);
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(QZSceneManager::Get()->Render(), 1);
    Frame();

    // The background where nothing covers it.
    for (const auto& at : {std::pair<int, int>{300, 5}, {700, 500}, {100, 300}})
        EXPECT_EQ(Pixel(at.first, at.second), Background(at.first, at.second)) << at.first << ", " << at.second;
    const float k = BodyScale(scene->GetPlayer());
    if (BodyTooSmall(scene->GetPlayer()) || BodyTooSmall(scene->GetNPC(0)))
        GTEST_SKIP() << "the character meshes are drawn too small to probe";
    // The player covers his projected place: leg, body and head, probed a
    // little right of his middle so the gap between the legs is missed.
    for (const float height : {0.4f, 0.9f, 1.4f}) {
        const uint32_t pixel = At(scene, kStandX + 0.05f * k, height * k, 0.0f);
        EXPECT_NE(pixel, BackgroundAt(scene, kStandX + 0.05f * k, height * k, 0.0f)) << height;
    }
    // The other character, put behind the wall's east end on the landing's
    // level: the depth mesh hides his left half (the background shows
    // there), not his right.
    LCharacter* other = scene->GetNPC(0);
    other->SetPosition(LVector3(550.0f, 150.0f, 600.0f));
    Frame();
    const float v = BodyScale(other);
    int leftShown = 0;
    int rightShown = 0;
    const float hip = 150.0f + 0.3f * v;
    for (float dx = -0.3f * v; dx <= 0.3f * v; dx += 1.0f) {
        const bool shows = At(scene, 550.0f + dx, hip, 600.0f) != BackgroundAt(scene, 550.0f + dx, hip, 600.0f);
        leftShown += dx < -0.02f * v && shows ? 1 : 0;
        rightShown += dx > 0.02f * v && shows ? 1 : 0;
    }
    EXPECT_EQ(leftShown, 0) << "his left half stands behind the wall";
    EXPECT_GT(rightShown, 0) << "his right half stands beyond its end";
    // The viewpoint's shadow caster stands high over the wall behind the
    // yard: the player's shadow lies at his feet, a little toward the
    // camera. At the yard's front the floor under the shadow of his head,
    // clear of his feet, keeps (1 - shadow blend) of the background, the
    // floor a body's height to either side of it all.
    Place(kFrontX, kFrontZ);
    for (int i = 0; i < 3; ++i)
        Frame();
    const LLightDesc* caster = scene->GetLighting()->GetShadowCaster();
    ASSERT_NE(caster, nullptr);
    const LVector3 light = caster->fPosition;
    const auto shadowOf = [&light](float aHeight) { return ShadowOnTheFloor(light, kFrontX, kFrontZ, aHeight); };
    ASSERT_LT(shadowOf(1.5f * k).z, kFrontZ - 0.25f * k) << "the head's shadow falls toward the camera, clear of his feet";
    for (const LVector3& shaded : {shadowOf(1.5f * k), shadowOf(1.6f * k)})
        EXPECT_TRUE(Shaded(At(scene, shaded.x, shaded.y, shaded.z), BackgroundAt(scene, shaded.x, shaded.y, shaded.z),
                           1.0f - kShadowBlend))
            << std::hex << At(scene, shaded.x, shaded.y, shaded.z);
    for (const float side : {-k, k}) {
        const LVector3 lit = shadowOf(1.5f * k) + LVector3(side, 0.0f, 0.0f);
        EXPECT_EQ(At(scene, lit.x, lit.y, lit.z), BackgroundAt(scene, lit.x, lit.y, lit.z));
    }
    Place(kStandX, 0.0f);
    for (int i = 0; i < 3; ++i)
        Frame();
    // The decal is drawn over the player, who stands behind the post: where
    // the post lies on his left foot, the post shows.
    int left = 0, top = 0, right = 0, feet = 0;
    Project(scene, kStandX - 0.3f * k, 0.0f, 0.0f, left, feet);
    Project(scene, kStandX + 0.3f * k, 1.2f * k, 0.0f, right, top);
    ASSERT_LT(left, kPostLeft);
    ASSERT_LT(top, kPostTop);
    for (const int x : {kPostLeft, kPostRight})
        EXPECT_EQ(Pixel(x, feet - 3), Background(x, feet - 3)) << x;
    // Right of the post, the other shoe shows.
    int shown = 0;
    for (int x = kPostRight + 2; x <= right; ++x)
        shown += Pixel(x, feet - 3) != Background(x, feet - 3) ? 1 : 0;
    EXPECT_GT(shown, 0) << "the post ends, the player shows beside it";
}

// Standing at the front edge of the landing's floor, where the landing
// stands above the grass, the player's shadow stays on the landing: its
// front below him shows the background untouched, no second figure.
TEST_F(SceneFrameTest, AtTheLandingsFrontEdgeTheShadowStaysOnTheLanding)
{
    QZScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->SetViewpoint(LString(u"vp02")), 1);
    QZScreenFader::Get()->SetActive(false);
    // The floor's point nearest the middle of the landing's front.
    LVector2 edge;
    int area = 0;
    ASSERT_TRUE(QZNavigation::Get()->GetNavigation()->FindTargetPt(LVector2(450.0f, -600.0f), edge, area));
    for (int i = 0; i < 5; ++i) {
        Place(edge.x, edge.y);
        Frame();
    }
    if (BodyTooSmall(scene->GetPlayer()))
        GTEST_SKIP() << "the character meshes are drawn too small to probe";
    // The landing's front (z = -500), from its top (150) down to the grass,
    // against the landing's picture.
    int shaded = 0;
    for (float y = 10.0f; y < 140.0f; y += 10.0f)
        for (float x = 405.0f; x <= 495.0f; x += 10.0f) {
            int px = 0;
            int py = 0;
            Project(scene, x, y, -500.5f, px, py);
            shaded += Pixel(px, py) != sceneplaces::PicturePixel(u"//scenes/case01/riverbank/bg_vp02.tga", px, py);
        }
    EXPECT_EQ(shaded, 0) << "standing at (" << edge.x << ", " << edge.y << ")";
}

// Behind the yard's table the table stands in front of the player: its top
// hides his feet and lower legs, and his shadow falls on the floor, never on
// the table. Right behind it the picture's table shows untouched where his
// legs and shadow lie; further back his shadow shows on the floor beyond it.
TEST_F(SceneFrameTest, BehindTheTableTheTableHidesHisLegsAndTakesNoShadow)
{
    QZScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    const YardPicture picture;
    ASSERT_TRUE(picture.Loaded());
    // What the picture shows where the world point lands.
    const auto BackgroundAt = [&picture](QZScene* apScene, float aX, float aY, float aZ) {
        int x = 0;
        int y = 0;
        Project(apScene, aX, aY, aZ, x, y);
        return picture(x, y);
    };
    const LVector3 light = scene->GetLighting()->GetShadowCaster()->fPosition;
    for (const float z : {kBehindZ, kFurtherBehindZ}) {
        for (int i = 0; i < 5; ++i) {
            Place(kBehindX, z);
            Frame();
        }
        const float k = BodyScale(scene->GetPlayer());
        if (BodyTooSmall(scene->GetPlayer()))
            GTEST_SKIP() << "the character meshes are drawn too small to probe";
        // He is drawn: his chest covers the picture.
        EXPECT_NE(At(scene, kBehindX, 1.2f * k, z), BackgroundAt(scene, kBehindX, 1.2f * k, z)) << z;
        // The table's top and front, every 10 units, as the picture shows them.
        int differing = 0;
        for (float x = kTableX0 + 5.0f; x < kTableX1 - 4.0f; x += 10.0f) {
            for (float tz = kTableZ0 + 5.0f; tz < kTableZ1 - 4.0f; tz += 10.0f)
                differing += At(scene, x, kTableTop, tz) != BackgroundAt(scene, x, kTableTop, tz) ? 1 : 0;
            differing += At(scene, x, kTableTop - 4.0f, kTableZ0 - 0.5f) !=
                                 BackgroundAt(scene, x, kTableTop - 4.0f, kTableZ0 - 0.5f)
                             ? 1
                             : 0;
        }
        EXPECT_EQ(differing, 0) << "standing at z " << z;
        // The floor behind the table where his head's shadow falls.
        const LVector3 shadow = ShadowOnTheFloor(light, kBehindX, z, 1.5f * k);
        if (z == kFurtherBehindZ)
            EXPECT_TRUE(Shaded(At(scene, shadow.x, 0.0f, shadow.z), BackgroundAt(scene, shadow.x, 0.0f, shadow.z),
                               1.0f - kShadowBlend))
                << std::hex << At(scene, shadow.x, 0.0f, shadow.z);
    }
    // Right behind the table his feet stand where the table's top covers the
    // floor: his lower legs, from his shoes up, are the table's pixels.
    Place(kBehindX, kBehindZ);
    Frame();
    const float k = BodyScale(scene->GetPlayer());
    for (const float height : {0.05f, 0.2f, 0.35f})
        for (const float side : {-0.08f, 0.08f})
            EXPECT_EQ(At(scene, kBehindX + side * k, height * k, kBehindZ),
                      BackgroundAt(scene, kBehindX + side * k, height * k, kBehindZ))
                << height << ", " << side;
}

TEST_F(SceneFrameTest, AmbientMoviesPlayUnderAndOverTheCharacters)
{
    QZScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    PlayTestMovies(scene);
    for (int i = 0; i < 3; ++i)
        Frame();
    // The looping background movie at (240, 40), the one-shot foreground
    // movie at (700, 60): their first frames.
    EXPECT_EQ(Pixel(245, 45), 0x0028C8u);
    EXPECT_EQ(Pixel(705, 65), 0xDCC800u);
    // With option flag 2 set a new Enter shows none.
    QZOptions::Get()->SetOption(2, 1);
    ReEnter(scene);
    EXPECT_EQ(scene->GetAmbientPlayer(), nullptr);
    Frame();
    EXPECT_EQ(Pixel(245, 45), Background(245, 45));
    EXPECT_EQ(Pixel(705, 65), Background(705, 65));
    // Cleared again, every Enter starts them afresh.
    QZOptions::Get()->SetOption(2, 0);
    ReEnter(scene);
    ASSERT_NE(scene->GetAmbientPlayer(), nullptr);
    Frame();
    Frame();
    EXPECT_EQ(Pixel(245, 45), 0x0028C8u);
}

// The yard's own ambient movie: the river's water, cut from the picture where
// it shows, with glints that brighten and fade. Over a loop of it the water
// inside its rectangle brightens here and there, and nothing else changes.
TEST_F(SceneFrameTest, TheRiverShimmersOverTheYardsPicture)
{
    constexpr int kLeft = 232, kTop = 104, kWidth = 256, kHeight = 40;
    QZScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->GetAmbientPlayer(), nullptr);
    const YardPicture Background;
    ASSERT_TRUE(Background.Loaded());
    int brighter = 0;
    for (int i = 0; i < 200; ++i) {
        Frame();
        if (i % 20 != 0)
            continue;
        for (int y = kTop - 2; y < kTop + kHeight + 2; ++y)
            for (int x = kLeft - 2; x < kLeft + kWidth + 2; ++x) {
                const uint32_t pixel = Pixel(x, y);
                const uint32_t background = Background(x, y);
                if (pixel == background)
                    continue;
                const bool inside = x >= kLeft && x < kLeft + kWidth && y >= kTop && y < kTop + kHeight;
                ASSERT_TRUE(inside) << x << ", " << y;
                ASSERT_TRUE(Red(pixel) >= Red(background) && Green(pixel) >= Green(background) &&
                            Blue(pixel) >= Blue(background))
                    << x << ", " << y << ": " << std::hex << pixel << " over " << background;
                ++brighter;
            }
    }
    EXPECT_GT(brighter, 100);
}

// The world point on the plane z = aZ that the camera shows at the pixel.
LVector3 Unproject(QZScene* apScene, int aX, int aY, float aZ)
{
    LMatrix viewProjection;
    LMatrix inverse;
    MatrixMultiply(&viewProjection, &apScene->GetCamera()->GetView(), &apScene->GetCamera()->GetProjection());
    MatrixInverse(&inverse, &viewProjection);
    const float x = aX / 400.0f - 1.0f;
    const float y = 1.0f - aY / 300.0f;
    const LVector3 nearPoint(x, y, 0.0f);
    const LVector3 farPoint(x, y, 1.0f);
    LVector3 a;
    LVector3 b;
    Vec3TransformCoord(&a, &inverse, &nearPoint);
    Vec3TransformCoord(&b, &inverse, &farPoint);
    return a + (b - a) * ((aZ - a.z) / (b.z - a.z));
}

bool IsOneOf(const std::vector<uint32_t>& aColours, uint32_t aPixel)
{
    return std::find(aColours.begin(), aColours.end(), aPixel) != aColours.end();
}

TEST_F(SceneFrameTest, TheBackgroundMovieLiesUnderTheCharactersAndTheForegroundMovieOverThem)
{
    // Frame colours of the looping movie at (240, 40) and the one-shot at
    // (700, 60), both 32 x 16.
    const std::vector<uint32_t> loop = {0x0028C8, 0x0050C8, 0x0078C8, 0x00A0C8};
    const std::vector<uint32_t> once = {0xDCC800, 0xC83C00, 0xA00078};
    QZScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    PlayTestMovies(scene);
    LCharacter* venn = scene->GetNPC(0);
    ASSERT_NE(venn, nullptr);
    // The other character stands in the air before the sky with the middle
    // of his body on the looping movie's right edge.
    Frame();
    if (BodyTooSmall(venn))
        GTEST_SKIP() << "the character meshes are drawn too small to probe";
    const float kMiddle = 0.8f * BodyScale(venn);
    venn->SetPosition(Unproject(scene, 270, 48, 0.0f) - LVector3(0.0f, kMiddle, 0.0f));
    for (int i = 0; i < 3; ++i)
        Frame();
    ASSERT_NE(Pixel(280, 48), Background(280, 48)) << "he shows beside the movie";
    for (int i = 0; i < 20; ++i) {
        Frame();
        EXPECT_TRUE(IsOneOf(loop, Pixel(242, 48))) << i << ": " << std::hex << Pixel(242, 48);
        const uint32_t body = Pixel(266, 48);
        EXPECT_FALSE(IsOneOf(loop, body)) << i << ": the movie lies under him";
        EXPECT_NE(body, Background(266, 48)) << i;
    }

    // Over the one-shot movie's right edge: the movie covers him whenever
    // it plays.
    venn->SetPosition(Unproject(scene, 730, 68, 0.0f) - LVector3(0.0f, kMiddle, 0.0f));
    Frame();
    ASSERT_NE(Pixel(740, 68), Background(740, 68)) << "he shows beside the movie";
    int covered = 0;
    for (int i = 0; i < 40; ++i) {
        Frame();
        const uint32_t body = Pixel(726, 68);
        EXPECT_NE(body, Background(726, 68)) << i;
        if (IsOneOf(once, body))
            ++covered;
    }
    EXPECT_GT(covered, 20);

    // A new Enter starts the looping movie again from its first frame.
    for (int i = 0; i < 100 && Pixel(242, 48) != loop[2]; ++i)
        Frame();
    ASSERT_EQ(Pixel(242, 48), loop[2]);
    ReEnter(scene);
    Frame();
    EXPECT_EQ(Pixel(242, 48), loop[0]);
}

TEST_F(SceneFrameTest, NothingIsDrawnBeforeEnterOrAfterExit)
{
    ASSERT_EQ(QZSceneManager::Get()->LoadScene(LString(u"case01/riverbank"), false, true), 1);
    QZScene* scene = QZSceneManager::Get()->GetCurrentScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_FALSE(scene->IsEntered());
    for (int i = 0; i < 3; ++i) {
        SceneOnly();
        EXPECT_EQ(scene->Update(), 1);
        EXPECT_EQ(scene->Render(), 1);
        EXPECT_TRUE(Cleared());
    }
    scene->Enter();
    SceneOnly();
    EXPECT_EQ(Pixel(700, 500), Background(700, 500));
    scene->Exit();
    for (int i = 0; i < 3; ++i) {
        SceneOnly();
        EXPECT_TRUE(Cleared());
    }
}

TEST_F(SceneFrameTest, InactiveCharactersAreNeitherUpdatedNorDrawnAndThePlayerStandsOnTheGround)
{
    QZScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    LCharacter* ellis = scene->GetNPC(0);
    ASSERT_NE(ellis, nullptr);
    Frame();
    // The witness has no steering of his own: standing where he was placed
    // is no failed update.
    ASSERT_TRUE(ellis->IsCharacterActive());
    ASSERT_FALSE(ellis->HasSteering());
    EXPECT_EQ(scene->Update(), 1);

    // The player: placed by his navigation position, lifted onto the ground
    // whatever height he had.
    scene->GetPlayer()->SetPosition(LVector3(0.0f, 500.0f, 0.0f));
    Place(-300.0f, 100.0f);
    Frame();
    EXPECT_FLOAT_EQ(scene->GetPlayer()->GetPosition().x, -300.0f);
    EXPECT_FLOAT_EQ(scene->GetPlayer()->GetPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(scene->GetPlayer()->GetPosition().z, 100.0f);
    // In vp02 he stands on the stairs' ground: at the foot, half way up, on
    // the landing.
    scene->SetViewpoint(LString(u"vp02"));
    const float heights[][2] = {{150.0f, 0.0f}, {300.0f, 75.0f}, {450.0f, 150.0f}};
    for (const auto& h : heights) {
        Place(h[0], -200.0f);
        Frame();
        EXPECT_NEAR(scene->GetPlayer()->GetPosition().y, h[1], 0.01f) << h[0];
    }
    scene->SetViewpoint(LString(u"vp01"));
    Frame();

    const float v = BodyScale(ellis);
    const bool probe = !BodyTooSmall(ellis);
    // Where the witness stands: his chest.
    const LVector3 body = ellis->GetPosition() + LVector3(0.0f, 1.1f * v, 0.0f);
    if (probe) {
        EXPECT_NE(At(scene, body.x, body.y, body.z), BackgroundAt(scene, body.x, body.y, body.z));
    }
    // Inactive: moved, he neither takes the move into his frames nor shows.
    ellis->SetActive(false);
    ellis->SetPosition(LVector3(50.0f, 0.0f, -100.0f));
    LMatrix world = RootMatrix(ellis);
    for (int i = 0; i < 3; ++i)
        Frame();
    LMatrix after = RootMatrix(ellis);
    EXPECT_EQ(std::memcmp(&world, &after, sizeof(LMatrix)), 0);
    EXPECT_EQ(At(scene, 50.0f + 0.05f * v, 0.6f * v, -100.0f),
              BackgroundAt(scene, 50.0f + 0.05f * v, 0.6f * v, -100.0f));
    EXPECT_EQ(At(scene, body.x, body.y, body.z), BackgroundAt(scene, body.x, body.y, body.z));
    // Active again: updated and drawn where he now stands.
    ellis->SetActive(true);
    Frame();
    after = RootMatrix(ellis);
    EXPECT_NE(std::memcmp(&world, &after, sizeof(LMatrix)), 0);
    if (probe) {
        EXPECT_NE(At(scene, 50.0f + 0.05f * v, 0.6f * v, -100.0f),
                  BackgroundAt(scene, 50.0f + 0.05f * v, 0.6f * v, -100.0f));
    }
}

TEST_F(SceneFrameTest, WithSimpleShadowsTheBlobReplacesTheStencilShadow)
{
    QZOptions::Get()->SetOption(5, 1);
    QZScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->IsSimpleShadowOn());
    QZShadowSimple* blob = scene->GetSimpleShadow();
    ASSERT_NE(blob, nullptr);
    ASSERT_EQ(scene->GetPlayer()->GetShadowCount(), 1);
    LShadowVolume* volume = scene->GetPlayer()->GetShadow(0);
    Place(kStandX, 0.0f);
    for (int i = 0; i < 3; ++i)
        Frame();
    // No shadow volume is computed; the blob, 30 x 30 about his feet,
    // darkens the floor there by 40 percent, also where the lamp's shadow
    // would fall; beyond it the floor is untouched.
    EXPECT_EQ(volume->GetVolumeVertices(), nullptr);
    // From the camera his legs and the decal leave a strip of it free, behind
    // and in front of his feet.
    EXPECT_TRUE(Shaded(At(scene, kStandX + 1.0f, 0.0f, 10.0f), BackgroundAt(scene, kStandX + 1.0f, 0.0f, 10.0f), 0.6f))
        << std::hex << At(scene, kStandX + 1.0f, 0.0f, 10.0f);
    EXPECT_TRUE(Shaded(At(scene, kStandX, 0.0f, -8.0f), BackgroundAt(scene, kStandX, 0.0f, -8.0f), 0.6f));
    EXPECT_EQ(At(scene, kStandX + 40.0f, 0.0f, -5.0f), BackgroundAt(scene, kStandX + 40.0f, 0.0f, -5.0f));

    // The player at (100, 0, -40): the blob lies 1.0 above his feet and,
    // seen from straight above, covers x 85 to 115 and z -55 to -25.
    Place(100.0f, -40.0f);
    Frame();
    EXPECT_FLOAT_EQ(blob->GetPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(blob->GetPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(blob->GetPosition().z, -40.0f);
    LCamera* camera = scene->GetCamera();
    const LVector3 eye = camera->GetPosition(), target = camera->GetTarget(), up = camera->GetUp();
    const float fovY = 2.0f * std::atan(1.0f / camera->GetProjection().m22), zNear = camera->GetNear(),
                zFar = camera->GetFar();
    camera->SetPosition(100.0f, 200.0f, -40.0f);
    camera->SetTarget(100.0f, 0.0f, -40.0f);
    camera->SetUp(0.0f, 0.0f, 1.0f);
    // The near plane 4 above the floor: the body standing over the blob
    // would hide it from above.
    camera->SetProjection(fovY, 196.0f, zFar);
    Frame();
    const struct
    {
        float x, z;
        bool covered;
    } cases[] = {{87, -40, true}, {113, -40, true}, {100, -53, true}, {100, -27, true}, {83, -40, false},
                 {117, -40, false}, {100, -57, false}, {100, -23, false}};
    for (const auto& c : cases)
        EXPECT_TRUE(Shaded(At(scene, c.x, 1.0f, c.z), BackgroundAt(scene, c.x, 1.0f, c.z), c.covered ? 0.6f : 1.0f))
            << c.x << ", " << c.z << ": " << std::hex << At(scene, c.x, 1.0f, c.z);
    EXPECT_EQ(volume->GetVolumeVertices(), nullptr);
    camera->SetPosition(eye.x, eye.y, eye.z);
    camera->SetTarget(target.x, target.y, target.z);
    camera->SetUp(up.x, up.y, up.z);
    camera->SetProjection(fovY, zNear, zFar);

    // Option off and a new Enter: the stencil shadow is back, the blob is
    // kept but stays where it was.
    QZOptions::Get()->SetOption(5, 0);
    ReEnter(scene);
    EXPECT_FALSE(scene->IsSimpleShadowOn());
    EXPECT_EQ(scene->GetSimpleShadow(), blob);
    Place(kStandX, 0.0f);
    Frame();
    Frame();
    EXPECT_NE(volume->GetVolumeVertices(), nullptr);
    // About his feet the body and the lamp's shadow cover the floor: the
    // blob is probed where it stays, away from him.
    EXPECT_EQ(At(scene, 100.0f, 1.0f, -40.0f), BackgroundAt(scene, 100.0f, 1.0f, -40.0f)) << "no blob";
    EXPECT_FLOAT_EQ(blob->GetPosition().x, 100.0f);
}

// Clicks reach the scene through the mouse, as the platform delivers them.
class SceneClickTest : public SceneFrameTest
{
protected:
    void SetUp() override
    {
        SceneFrameTest::SetUp();
        fpScene = Load();
        ASSERT_NE(fpScene, nullptr);
        Place(-300.0f, 200.0f);
        Frame();
        fStart = fpScene->GetPlayer()->GetPosition();
        testlog::Clear();
    }
    void Click(float aX, float aY, float aZ, int aButton = 1)
    {
        int x = 0;
        int y = 0;
        Project(fpScene, aX, aY, aZ, x, y);
        ClickAt(x, y, aButton);
    }
    static void ClickAt(int aX, int aY, int aButton = 1)
    {
        LMouse* mouse = LMouse::Get();
        mouse->MoveTo(LVector2(float(aX), float(aY)));
        mouse->ButtonDown(aButton);
        mouse->ButtonUp(aButton);
    }
    // Frames until the steering walks (a walk may begin with a turn), at
    // most aLimit; the steering's gait then.
    int WalkingGait(int aLimit = 100)
    {
        for (int i = 0; i < aLimit && Steering()->GetGait() == 0; ++i)
            Frame();
        return Steering()->GetGait();
    }
    static LSteeringRKV* Steering() { return QZNavigation::Get()->GetSteering(); }
    static LNavigationRKV* Navigation() { return QZNavigation::Get()->GetNavigation(); }
    bool StandsStill()
    {
        for (int i = 0; i < 30; ++i)
            Frame();
        const LVector3 now = fpScene->GetPlayer()->GetPosition();
        return Steering()->GetGait() == 0 && !Navigation()->IsActive() && now.x == fStart.x && now.z == fStart.z;
    }

    QZScene* fpScene = nullptr;
    LVector3 fStart;
};

TEST_F(SceneClickTest, AClickOnTheFloorWalksThereAndADoubleClickRuns)
{
    Click(0.0f, 0.0f, -300.0f);
    EXPECT_EQ(WalkingGait(), 1);
    EXPECT_NEAR(Navigation()->GetTarget().x, 0.0f, 2.0f);
    EXPECT_NEAR(Navigation()->GetTarget().y, -300.0f, 2.0f);
    // The second press on the same point soon after is a double click.
    compat::testing::AdvanceManualTime(50);
    Click(0.0f, 0.0f, -300.0f);
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(Steering()->GetGait(), 2);
    EXPECT_NEAR(Navigation()->GetTarget().x, 0.0f, 2.0f);
    EXPECT_NEAR(Navigation()->GetTarget().y, -300.0f, 2.0f);
    // Running, he stops within the steering's stop distance of the point.
    for (int i = 0; i < 600 && Steering()->IsMoving(); ++i)
        Frame();
    EXPECT_FALSE(Steering()->IsMoving());
    EXPECT_LT(std::hypot(fpScene->GetPlayer()->GetPosition().x, fpScene->GetPlayer()->GetPosition().z + 300.0f),
              4.0f);
    EXPECT_THAT(LogLines(), ::testing::Not(::testing::Contains(::testing::HasSubstr("Pick failure."))));
}

TEST_F(SceneClickTest, AClickBeyondEveryMeshIsAMiss)
{
    // The sky over the far bank, beyond the river: the ray meets nothing.
    ClickAt(400, 10);
    EXPECT_THAT(LogLines(), ::testing::ElementsAre(::testing::MatchesRegex(
                                testlog::LinePattern("ASSERT FAILURE: ", "game/scene/QZPicker.cpp", "Pick failure."))));
    EXPECT_TRUE(StandsStill());
}

// What the background shows below the far bank is ground, water, walls and
// things of the depth mesh: the picker's ray meets the scene anywhere there
// and starts a walk, never a miss.
TEST_F(SceneClickTest, EveryPointBelowTheFarBankMeetsTheScene)
{
    for (const char16_t* viewpoint : {u"vp01", u"vp02"}) {
        fpScene->SetViewpoint(LString(viewpoint));
        Frame();
        for (int y = 100; y < 600; y += 40)
            for (int x = 10; x < 800; x += 60)
                EXPECT_TRUE(fpScene->GetPicker()->Pick(x, y, false))
                    << Narrow(LString(viewpoint)) << " " << x << ", " << y;
    }
    // The ground beside the yard in vp01, and in front of the bench in vp02.
    fpScene->SetViewpoint(LString(u"vp01"));
    EXPECT_TRUE(fpScene->GetPicker()->Pick(250, 330, false));
    fpScene->SetViewpoint(LString(u"vp02"));
    EXPECT_TRUE(fpScene->GetPicker()->Pick(300, 520, false));
    EXPECT_THAT(LogLines(), ::testing::Not(::testing::Contains(::testing::HasSubstr("Pick failure."))));
}

TEST_F(SceneClickTest, AWallPointOutsideTheWalkableAreaWalksToItsNearestPoint)
{
    // The bare wall at x = -600, its stretch west of the yard, lies beyond
    // this viewpoint's walkable area (x from -500).
    Click(-600.0f, 60.0f, 500.0f);
    EXPECT_EQ(WalkingGait(), 1);
    Frame();
    const LVector3 target = Navigation()->GetTarget();
    EXPECT_GE(target.x, -500.0f);
    EXPECT_LE(target.y, 500.0f);
    EXPECT_LT(std::hypot(target.x + 500.0f, target.y - 500.0f), 50.0f) << target.x << ", " << target.y;
}

TEST_F(SceneClickTest, ARightClickDoesNothing)
{
    Click(0.0f, 0.0f, -300.0f, 2);
    EXPECT_TRUE(StandsStill());
    EXPECT_THAT(LogLines(), ::testing::IsEmpty());
}

TEST_F(SceneClickTest, AClickWhileHoldingAnItemDropsItWithoutWalking)
{
    QZCursor* cursor = QZCursor::Get();
    ASSERT_TRUE(cursor->SetHeldItem(LString(u"photo")));
    ASSERT_EQ(cursor->GetCurrentKind(), QZCursor::kHeldItem);
    Click(0.0f, 0.0f, -300.0f);
    EXPECT_EQ(cursor->GetCurrentKind(), 0);
    EXPECT_EQ(cursor->GetDefaultKind(), 0);
    EXPECT_TRUE(StandsStill());
}

// A click on the minimized bar's picture, beside its buttons, belongs to the
// bar and walks nobody, over the ground or over a thing drawn under it (the
// yard's cabinet); without the bar the same point is the thing's. The bar
// is dragged by its handle down onto the yard first (its lowest rest, y
// 492).
TEST_F(SceneClickTest, AClickOnTheMinimizedBarDoesNotWalk)
{
    QZHotspot* cabinet = sceneplaces::Hotspot("drawer");
    ASSERT_NE(cabinet, nullptr);
    ASSERT_FALSE(cabinet->CheckWithin(LVector2(60, 530)));
    ASSERT_TRUE(cabinet->CheckWithin(LVector2(143, 547)));
    QZPDAMinimized* bar = QZPDAMinimized::Get();
    bar->Show();
    ASSERT_TRUE(bar->IsVisible());
    LMouse* mouse = LMouse::Get();
    const LVector2 handle = sceneplaces::OnBar(u"move");
    mouse->MoveTo(handle);
    mouse->ButtonDown(1);
    mouse->MoveTo(handle + LVector2(20.0f, 492.0f) - bar->GetRestPosition());
    mouse->ButtonUp(1);
    ASSERT_EQ(bar->GetRestPosition(), LVector2(20.0f, 492.0f));
    // The picture's points (40, 38) and (123, 55).
    for (const LVector2& at : {LVector2(60, 530), LVector2(143, 547)})
        ClickAt(int(at.x), int(at.y));
    EXPECT_TRUE(StandsStill());
    EXPECT_FALSE(QZPDA::Get()->IsOpen());
    bar->Hide();
    ClickAt(143, 547);
    EXPECT_EQ(WalkingGait(), 1);
}

// Interview cuts over a copy of the sample scene with two more cuts: "cut02"
// (the viewpoint's camera, no background, one decal shown while a state holds
// and one always) and "cut03" (camera only). Every decal here, the
// viewpoint's too, is a block of one colour (kDecal), so that it shows over
// the background.
class SceneCutTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        std::string block = std::string("\0\0\2\0\0\0\0\0\0\0\0\0", 12) + char(kDecalWidth) + '\0' +
                            char(kDecalHeight) + '\0' + char(24) + char(0x20);
        for (int i = 0; i < kDecalWidth * kDecalHeight; ++i)
            block += std::string({char(kDecal & 0xFF), char(kDecal >> 8 & 0xFF), char(kDecal >> 16 & 0xFF)});
        WriteFile("decal_block.tga", block);
        Replace("scene.txt", "texture=decal_post.tga", "texture=decal_block.tga");
        Replace("scene.txt", "\t\tbackground=bg_cut01.tga\r\n",
                "\t\tbackground=bg_cut01.tga\r\n"
                "\t2\r\n\t\tid=cut02\r\n\t\tcamera=cam01\r\n\t\tdecals\r\n"
                "\t\t\twhen\r\n\t\t\t\tid=when\r\n\t\t\t\ttexture=decal_block.tga\r\n"
                "\t\t\t\tposition=100|100\r\n\t\t\t\tvisible=script[state[sta_riverbank_boat_seen]]\r\n"
                "\t\t\talways\r\n\t\t\t\tid=always\r\n\t\t\t\ttexture=decal_block.tga\r\n"
                "\t\t\t\tposition=200|100\r\n"
                "\t3\r\n\t\tid=cut03\r\n\t\tcamera=cam01\r\n");
        fpScene = LoadEntered();
        ASSERT_NE(fpScene, nullptr);
        // Cuts are built with the interview hotspots that use them; the
        // state holds then, so the decal itself is visible.
        ASSERT_TRUE(LStateManager::Get()->SetState(LString(u"sta_riverbank_boat_seen"), u"true", false));
        ASSERT_TRUE(fpScene->SetupCuts());
        ASSERT_TRUE(LStateManager::Get()->SetState(LString(u"sta_riverbank_boat_seen"), u"false", false));
    }
    void Draw()
    {
        compat::testing::AdvanceManualTime(10);
        LIRasterizer::Get()->Clear();
        LFrameManager::Get()->NotifyListeners();
        EXPECT_EQ(QZSceneManager::Get()->Render(), 1);
    }
    QZScene* fpScene = nullptr;
};

TEST_F(SceneCutTest, ACutCameraDrawsTheCutsLayersInsteadOfTheViewpointsOverlays)
{
    LIRasterizer::Get()->SetClearColor(LColor(1.0f, 0.0f, 0.0f, 0.0f));
    Draw();
    EXPECT_EQ(Pixel(kPostDecalLeft + 1, kPostTop + 1), kDecal);

    // A camera without a background: the viewpoint's background, none of
    // the viewpoint's decals; the cut's decals whose conditions hold.
    fpScene->SetCut(LString(u"cut02"));
    ASSERT_NE(fpScene->GetCutCamera(), nullptr);
    Draw();
    EXPECT_EQ(Pixel(700, 500), Background(700, 500));
    EXPECT_EQ(Pixel(kPostDecalLeft + 1, kPostTop + 1), Background(kPostDecalLeft + 1, kPostTop + 1));
    EXPECT_EQ(Pixel(102, 102), Background(102, 102)) << "its condition is false";
    EXPECT_EQ(Pixel(202, 102), kDecal);
    ASSERT_TRUE(LStateManager::Get()->SetState(LString(u"sta_riverbank_boat_seen"), u"true", false));
    Draw();
    EXPECT_EQ(Pixel(102, 102), kDecal);
    EXPECT_EQ(Pixel(202, 102), kDecal);

    // A cut without decals draws none.
    fpScene->SetCut(LString(u"cut03"));
    Draw();
    EXPECT_EQ(Pixel(202, 102), Background(202, 102));
    EXPECT_EQ(Pixel(kPostDecalLeft + 1, kPostTop + 1), Background(kPostDecalLeft + 1, kPostTop + 1));

    // A cut with its own background shows that instead.
    fpScene->SetCut(LString(u"cut01"));
    Draw();
    EXPECT_EQ(Pixel(5, 5), sceneplaces::PicturePixel(u"//scenes/case01/riverbank/bg_cut01.tga", 5, 5));
    EXPECT_NE(Pixel(40, 5), Background(40, 5));

    // "-" goes back to the viewpoint.
    fpScene->SetCut(LString(u"-"));
    Draw();
    EXPECT_EQ(Pixel(700, 500), Background(700, 500));
    EXPECT_EQ(Pixel(kPostDecalLeft + 1, kPostTop + 1), kDecal);
    EXPECT_EQ(Pixel(202, 102), Background(202, 102));
}

// A viewpoint whose depth mesh holds a frame but no mesh: nothing to cast
// the picker's ray into.
class SceneEmptyDepthMeshTest : public SceneTest
{
protected:
    static void Put(std::string& aOut, uint32_t aValue) { aOut.append(reinterpret_cast<const char*>(&aValue), 4); }
    static void PutIdentity(std::string& aOut)
    {
        for (int i = 0; i < 16; ++i) {
            const float value = i % 5 == 0 ? 1.0f : 0.0f;
            aOut.append(reinterpret_cast<const char*>(&value), 4);
        }
    }
};

TEST_F(SceneEmptyDepthMeshTest, AClickIsAMissAndNobodyWalks)
{
    // The older mesh format: header, one frame "Room" of kind 0 (no mesh).
    std::string file("KVM ");
    Put(file, 1);
    Put(file, 1);
    Put(file, 0);
    Put(file, 1);
    PutIdentity(file);
    PutIdentity(file);
    Put(file, 0);
    Put(file, 0xFFFF);
    Put(file, 0xFFFF);
    Put(file, 0);
    Put(file, 5);
    file.append("Room", 5);
    WriteFile("empty.kvm", file);
    Replace("scene.txt", "depthmesh=riverbank.kvm", "depthmesh=empty.kvm");
    QZScene* scene = LoadEntered();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->GetDepthMesh(), nullptr);
    EXPECT_EQ(QZNavigation::Get()->GetMeshOctree(), nullptr);
    Frames(2);
    const LVector3 start = scene->GetPlayer()->GetPosition();
    testlog::Clear();
    // Open floor clear of the viewpoint's hotspots (the witness stands at 360..440).
    LMouse::Get()->MoveTo(LVector2(600.0f, 400.0f));
    LMouse::Get()->ButtonDown(1);
    LMouse::Get()->ButtonUp(1);
    EXPECT_THAT(LogLines(), ::testing::ElementsAre(::testing::MatchesRegex(
                                testlog::LinePattern("ASSERT FAILURE: ", "game/scene/QZPicker.cpp", "Pick failure."))));
    Frames(20);
    EXPECT_EQ(QZNavigation::Get()->GetSteering()->GetGait(), 0);
    EXPECT_FALSE(QZNavigation::Get()->GetNavigation()->IsActive());
    EXPECT_EQ(scene->GetPlayer()->GetPosition().x, start.x);
    EXPECT_EQ(scene->GetPlayer()->GetPosition().z, start.z);
}

} // namespace VEXA_FILE_NAMESPACE
