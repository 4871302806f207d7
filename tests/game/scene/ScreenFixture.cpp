#include "ScreenFixture.h"

#include "Gdi/LDisplayManager.h"
#include "Gdi/LFontManager.h"
#include "Math/LMatrixUtilDX9Creator.h"
#include "Render/LIRasterizer.h"
#include "Render/LTextureManager.h"
#include "SampleData.h"
#include "Sound/LSoundManagerFMODCreator.h"
#include "Video/LMovieManagerBinkCreator.h"
#include "container/LColor.h"
#include "scene/QZSceneManager.h"
#include "event/LEventManagerCreator.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "state/LStateManagerCreator.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LIFileSystem.h"
#include "testing.h"
#include "time/LGameClockCreator.h"
#include "util/QZCleaner.h"

#include <cmath>
#include <filesystem>

void ScreenTest::SetUp()
{
    compat::testing::SetManualTime(10000);
    compat::testing::RunMixerOnManualClock(true);
    SetUpGraphics(true);
    LRegistry* registry = LRegistry::Get();
    registry->AddCreator(LNEW LMatrixUtilDX9Creator());
    registry->AddCreator(LNEW LSoundManagerFMODCreator());
    registry->AddCreator(LNEW LMovieManagerBinkCreator());
    registry->AddCreator(LNEW LEventManagerCreator());
    registry->AddCreator(LNEW LStateManagerCreator());
    registry->AddCreator(LNEW LGameClockCreator());
    ASSERT_TRUE(sampledata::MountRoots());
    // The player's shadow cache is written under "//meshes": a copy keeps
    // the sample data as it is.
    std::filesystem::copy(sampledata::Folder() + "/meshes", "meshes", std::filesystem::copy_options::recursive);
    ASSERT_TRUE(LIFileSystem::Get()->Mount(LString(u"//meshes"),
                                           LString(std::filesystem::absolute("meshes").string().c_str())));
    LTextureManager::Get()->SetRoot(LString(u"//textures"));
    LIRasterizer::Get()->SetClearColor(LColor(1.0f, 1.0f, 1.0f, 1.0f));
    ASSERT_TRUE(LFontManager::Get()->CreateFonts(LString(u"//dataroot/textures/fonts/fonts.txt"),
                                                 LString(u"//dataroot/textures/fonts/")));
    compat::testing::CaptureMixerOutput(true);
}

void ScreenTest::TearDown()
{
    compat::testing::CaptureMixerOutput(false);
    delete QZCleaner::Get();
    GraphicsTest::TearDown();
    compat::testing::RunMixerOnManualClock(false);
}

void ScreenTest::Frame(int aMilliseconds)
{
    compat::testing::AdvanceManualTime(aMilliseconds);
    LIRasterizer::Get()->Clear();
    LIRasterizer::Get()->SetAlphaBlendEnable(true);
    LFrameManager::Get()->NotifyListeners();
    if (QZSceneManager* scenes = QZSceneManager::Get()) {
        scenes->Update();
        scenes->Render();
    }
    LDisplayManager::Get()->Render();
}

void ScreenTest::Frames(int aTotal, int aStep)
{
    for (int t = 0; t < aTotal; t += aStep)
        Frame(aStep);
}

uint32_t ScreenTest::DrawnPixel(int aX, int aY)
{
    Frame(0);
    return Pixel(aX, aY);
}

double ScreenTest::Loudness(int aMilliseconds)
{
    compat::testing::TakeMixerOutput();
    Frames(aMilliseconds, 10);
    const std::vector<float> samples = compat::testing::TakeMixerOutput();
    double sum = 0.0;
    for (float s : samples)
        sum += double(s) * s;
    return samples.empty() ? 0.0 : std::sqrt(sum / samples.size());
}

bool ScreenTest::Logged(const std::string& aText)
{
    for (const std::string& line : LogLines())
        if (line.find(aText) != std::string::npos)
            return true;
    return false;
}
