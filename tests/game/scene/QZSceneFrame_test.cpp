// The scene's frame on the offscreen device: the sample scene
// "case01/riverbank" loaded and entered at "vp01", updated and drawn as the
// application's frame does it, read back from the back buffer. Movies decode
// on the manual clock; one frame is 10 ms.
#include "GraphicsFixture.h"
#include "SampleData.h"
#include "TestLog.h"

#include "Gdi/LDisplayManager.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LSprite.h"
#include "LMatrix.h"
#include "LVector3.h"
#include "Math/LMatrixUtilDX9Creator.h"
#include "Render/LCamera.h"
#include "Render/LDrawElement.h"
#include "Render/LFrame.h"
#include "Render/LIRasterizer.h"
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
#include "scene/QZNavigation.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "state/LStateManagerCreator.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LIFileSystem.h"
#include "time/LGameClockCreator.h"
#include "ui/QZScreenFader.h"
#include "util/QZCleaner.h"
#include "util/QZOptions.h"

#include "testing.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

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
    // Re-entered, as when a screen over the scene is taken away.
    static void ReEnter(QZScene* apScene)
    {
        apScene->Exit();
        apScene->Enter();
    }
};

// Sample data: the vp01 background's ground and sky, the decal's colour and
// place, the two ambient movies' first frames.
constexpr uint32_t kGround = 0x407030;
constexpr uint32_t kSky = 0x60A0E0;
constexpr uint32_t kDecal = 0xA020C0;
constexpr int kDecalLeft = 388, kDecalTop = 290, kDecalRight = 399, kDecalBottom = 319;
constexpr float kShadowBlend = 0.4f;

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
    Place(-2.0f, 0.0f);
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(QZSceneManager::Get()->Render(), 1);
    Frame();

    // The background where nothing covers it.
    EXPECT_EQ(Pixel(300, 5), kSky);
    EXPECT_EQ(Pixel(700, 500), kGround);
    EXPECT_EQ(Pixel(100, 300), kGround);
    // The player covers his projected place: body and head.
    for (const float height : {0.4f, 0.9f, 1.4f}) {
        const uint32_t pixel = At(scene, -2.0f, height, 0.0f);
        EXPECT_NE(pixel, kGround) << height;
        EXPECT_NE(pixel, kDecal) << height;
    }
    // The other character stands behind the wall's right end: the depth
    // mesh hides his left half (the background shows there), not his right.
    EXPECT_EQ(At(scene, 5.2f, 0.6f, 6.0f), kGround);
    EXPECT_EQ(At(scene, 5.3f, 1.0f, 6.0f), kGround);
    EXPECT_NE(At(scene, 5.55f, 0.6f, 6.0f), kGround);
    // The lamp throws the player's shadow toward the camera: the floor
    // there keeps (1 - shadow blend) of the background, beside it all.
    EXPECT_TRUE(Shaded(At(scene, -1.9f, 0.0f, -0.5f), kGround, 1.0f - kShadowBlend))
        << std::hex << At(scene, -1.9f, 0.0f, -0.5f);
    EXPECT_TRUE(Shaded(At(scene, -2.1f, 0.0f, -1.0f), kGround, 1.0f - kShadowBlend));
    EXPECT_EQ(At(scene, -1.0f, 0.0f, -0.5f), kGround);
    EXPECT_EQ(At(scene, -3.0f, 0.0f, -1.0f), kGround);
    // The decal is drawn over the player: its rectangle lies on his body.
    int left = 0, top = 0, right = 0, feet = 0;
    Project(scene, -2.3f, 0.0f, 0.0f, left, feet);
    Project(scene, -1.7f, 1.2f, 0.0f, right, top);
    ASSERT_LT(left, kDecalLeft + 2);
    ASSERT_LT(top, kDecalTop);
    EXPECT_EQ(Pixel(kDecalLeft + 2, kDecalTop + 2), kDecal);
    EXPECT_EQ(Pixel(kDecalRight, feet - 3), kDecal);
    EXPECT_EQ(Pixel(kDecalRight, kDecalBottom), kDecal);
    EXPECT_NE(Pixel(kDecalRight + 2, feet - 3), kDecal) << "the decal ends, the player shows beside it";
    EXPECT_NE(Pixel(kDecalRight + 2, feet - 3), kGround);
}

TEST_F(SceneFrameTest, AmbientMoviesPlayUnderAndOverTheCharacters)
{
    QZScene* scene = Load();
    ASSERT_NE(scene, nullptr);
    for (int i = 0; i < 3; ++i)
        Frame();
    // The looping background movie at (40, 40), the one-shot foreground
    // movie at (700, 60): their first frames.
    EXPECT_EQ(Pixel(45, 45), 0x0028C8u);
    EXPECT_EQ(Pixel(705, 65), 0xDCC800u);
    // With option flag 2 set a new Enter shows none.
    QZOptions::Get()->SetOption(2, 1);
    ReEnter(scene);
    EXPECT_EQ(scene->GetAmbientPlayer(), nullptr);
    Frame();
    EXPECT_EQ(Pixel(45, 45), kGround);
    EXPECT_EQ(Pixel(705, 65), kGround);
    // Cleared again, every Enter starts them afresh.
    QZOptions::Get()->SetOption(2, 0);
    ReEnter(scene);
    ASSERT_NE(scene->GetAmbientPlayer(), nullptr);
    Frame();
    Frame();
    EXPECT_EQ(Pixel(45, 45), 0x0028C8u);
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
    EXPECT_EQ(Pixel(700, 500), kGround);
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
    ASSERT_NE(At(scene, 5.55f, 0.6f, 6.0f), kGround);

    // The player: placed by his navigation position, lifted onto the ground
    // whatever height he had.
    scene->GetPlayer()->SetPosition(LVector3(0.0f, 5.0f, 0.0f));
    Place(-3.0f, 1.0f);
    Frame();
    EXPECT_FLOAT_EQ(scene->GetPlayer()->GetPosition().x, -3.0f);
    EXPECT_FLOAT_EQ(scene->GetPlayer()->GetPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(scene->GetPlayer()->GetPosition().z, 1.0f);

    // Inactive: moved, he neither takes the move into his frames nor shows.
    ellis->SetActive(false);
    ellis->SetPosition(LVector3(-1.0f, 0.0f, -1.0f));
    LMatrix world = RootMatrix(ellis);
    for (int i = 0; i < 3; ++i)
        Frame();
    LMatrix after = RootMatrix(ellis);
    EXPECT_EQ(std::memcmp(&world, &after, sizeof(LMatrix)), 0);
    EXPECT_EQ(At(scene, -1.0f, 0.6f, -1.0f), kGround);
    EXPECT_EQ(At(scene, 5.55f, 0.6f, 6.0f), kGround);
    // Active again: updated and drawn where he now stands.
    ellis->SetActive(true);
    Frame();
    after = RootMatrix(ellis);
    EXPECT_NE(std::memcmp(&world, &after, sizeof(LMatrix)), 0);
    EXPECT_NE(At(scene, -1.0f, 0.6f, -1.0f), kGround);
}

} // namespace
