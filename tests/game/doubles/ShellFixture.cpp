#include "ShellFixture.h"

#include "Gdi/LDisplayManager.h"
#include "Math/LMatrixUtilDX9Creator.h"
#include "Render/LIRasterizer.h"
#include "Render/LTextureManager.h"
#include "SampleData.h"
#include "Sound/LSoundManagerFMODCreator.h"
#include "Video/LMovieManagerBinkCreator.h"
#include "container/LColor.h"
#include "event/LEventManagerCreator.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "pda/QZPhone.h"
#include "state/LStateManagerCreator.h"
#include "stdlib/LFrameManager.h"
#include "testing.h"
#include "time/LGameClockCreator.h"
#include "util/QZCleaner.h"

void (*ShellTest::sSceneStep)() = nullptr;

void ShellTest::SetUp()
{
    compat::testing::SetManualTime(10000);
    SetUpGraphics(true);
    LRegistry* registry = LRegistry::Get();
    registry->AddCreator(LNEW LMatrixUtilDX9Creator());
    registry->AddCreator(LNEW LSoundManagerFMODCreator());
    registry->AddCreator(LNEW LMovieManagerBinkCreator());
    registry->AddCreator(LNEW LEventManagerCreator());
    registry->AddCreator(LNEW LStateManagerCreator());
    registry->AddCreator(LNEW LGameClockCreator());
    ASSERT_TRUE(sampledata::MountRoots());
    LTextureManager::Get()->SetRoot(LString(u"//textures"));
    LIRasterizer::Get()->SetClearColor(LColor(1.0f, 1.0f, 1.0f, 1.0f));
}

void ShellTest::TearDown()
{
    sSceneStep = nullptr;
    // The phone belongs to no cleaner: each test's managers get a new one.
    delete QZPhone::GetExisting();
    delete QZCleaner::Get();
    GraphicsTest::TearDown();
}

void ShellTest::Frame(int aMilliseconds)
{
    compat::testing::AdvanceManualTime(aMilliseconds);
    LIRasterizer::Get()->Clear();
    LIRasterizer::Get()->SetAlphaBlendEnable(true);
    LFrameManager::Get()->NotifyListeners();
    if (sSceneStep != nullptr)
        sSceneStep();
    LDisplayManager::Get()->Render();
}

void ShellTest::Frames(int aTotal, int aStep)
{
    for (int t = 0; t < aTotal; t += aStep)
        Frame(aStep);
}

uint32_t ShellTest::DrawnPixel(int aX, int aY)
{
    Frame(0);
    return Pixel(aX, aY);
}
