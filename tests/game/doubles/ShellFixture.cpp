/*
 * Brings up the services a shell test needs, steps them frame by frame on a manual clock and takes
 * them down again. Frame is the core: the multi-frame helpers and DrawnPixel all go through it,
 * and DrawnFrame wraps it so that its pixels are really drawn. FaderTaker works apart from this,
 * driven by the codes the screen fader sends to its listener.
 */
#include "ShellFixture.h"

#include "Gdi/LDisplayManager.h"
#include "LazyDrawing.h"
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
#include "ui/QZScreenFader.h"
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
    // Only the frames whose pixels are read are drawn (see Frame).
    lazydrawing::Start();
}

void ShellTest::TearDown()
{
    // The pointer is static and would otherwise carry one test's scene step into the next.
    sSceneStep = nullptr;
    // The phone belongs to no cleaner: each test's managers get a new one.
    delete QZPhone::GetExisting();
    delete QZCleaner::Get();
    GraphicsTest::TearDown();
}

void ShellTest::Frame(int aMilliseconds)
{
    // A frame of no time is how the tests draw the picture they read next.
    if (aMilliseconds == 0 && lazydrawing::On()) {
        // DrawnFrame calls Frame(0) again inside lazydrawing::Drawn. On() has to be false during
        // that call, or the two would call each other without end.
        DrawnFrame(0);
        return;
    }
    compat::testing::AdvanceManualTime(aMilliseconds);
    LIRasterizer::Get()->Clear();
    LIRasterizer::Get()->SetAlphaBlendEnable(true);
    // Listeners run first, then the scene step, then the display tree, so the tree shows what both
    // changed in this frame.
    LFrameManager::Get()->NotifyListeners();
    if (sSceneStep != nullptr)
        sSceneStep();
    LDisplayManager::Get()->Render();
}

void ShellTest::DrawnFrame(int aMilliseconds)
{
    lazydrawing::Drawn([aMilliseconds] { Frame(aMilliseconds); });
}

void ShellTest::Frames(int aTotal, int aStep)
{
    // Whole steps only: Frames(50, 20) runs three frames and moves the clock 60 ms. aStep must be
    // above 0 for the loop to end.
    for (int t = 0; t < aTotal; t += aStep)
        Frame(aStep);
}

void ShellTest::DrawnFrames(int aTotal, int aStep)
{
    for (int t = 0; t < aTotal; t += aStep) {
        // With (50, 20), t = 0 and 20 give 20 and 40, both below 50, so these are plain frames; t
        // = 40 gives 60 and is the drawn one.
        if (t + aStep < aTotal)
            Frame(aStep);
        else
            DrawnFrame(aStep);
    }
}

void FaderTaker::Start(bool aOut)
{
    QZScreenFader* fader = QZScreenFader::Get();
    busy = true;
    fader->SetListener(this);
    if (aOut)
        fader->FadeOut();
    else
        fader->FadeIn();
}

void FaderTaker::OnFade(int aCode)
{
    codes.push_back(aCode);
    if (aCode != 2)
        return;
    QZScreenFader* fader = QZScreenFader::Get();
    // Code 2 while the picture is not clear starts the fade back in and keeps busy set; only a
    // code 2 with a clear picture releases the fader.
    if (!fader->IsClear()) {
        fader->FadeIn();
        return;
    }
    fader->RemoveListener(this);
    busy = false;
}

uint32_t ShellTest::DrawnPixel(int aX, int aY)
{
    Frame(0);
    return Pixel(aX, aY);
}
