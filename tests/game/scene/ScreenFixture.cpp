/*
 * Brings up and takes down the services a screen test runs on, and gives the tests helpers that
 * work through the shared singleton managers. SetUp hooks SceneStep into the frame through
 * sSceneStep, so time and drawing advance only as a test runs frames. Loudness and EnterScene run
 * frames themselves, so calling them moves the whole program on.
 */
#include "ScreenFixture.h"

#include "TestLog.h"

#include "Gdi/LFontManager.h"
#include "SampleData.h"
#include "QZScreenManager.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "stdlib/LIFileSystem.h"
#include "testing.h"

#include <cmath>
#include <filesystem>

namespace {

void SceneStep()
{
    // Without a scene manager the step does nothing; otherwise the update comes first, so the
    // frame drawn shows its result.
    if (QZSceneManager* scenes = QZSceneManager::Get()) {
        scenes->Update();
        scenes->Render();
    }
}

} // namespace

void ScreenTest::SetUp()
{
    compat::testing::RunMixerOnManualClock(true);
    ShellTest::SetUp();
    // A fatal assertion returns only from the function it is in, so a failed base set-up has to be
    // caught here.
    if (HasFatalFailure())
        return;
    sSceneStep = SceneStep;
    // The player's shadow cache is written under "//meshes": a copy keeps
    // the sample data as it is.
    std::filesystem::copy(sampledata::Folder() + "/meshes", "meshes", std::filesystem::copy_options::recursive);
    ASSERT_TRUE(LIFileSystem::Get()->Mount(LString(u"//meshes"),
                                           LString(std::filesystem::absolute("meshes").string().c_str())));
    ASSERT_TRUE(LFontManager::Get()->CreateFonts(LString(u"//dataroot/textures/fonts/fonts.txt"),
                                                 LString(u"//dataroot/textures/fonts/")));
    compat::testing::CaptureMixerOutput(true);
}

// Undoes SetUp in reverse: the capture stops before the shell goes down, and the manual clock is
// given up last.
void ScreenTest::TearDown()
{
    compat::testing::CaptureMixerOutput(false);
    ShellTest::TearDown();
    compat::testing::RunMixerOnManualClock(false);
}

double ScreenTest::Loudness(int aMilliseconds)
{
    // The result is dropped: sound captured earlier must not count in this measurement.
    compat::testing::TakeMixerOutput();
    Frames(aMilliseconds, 10);
    const std::vector<float> samples = compat::testing::TakeMixerOutput();
    double sum = 0.0;
    for (float s : samples)
        sum += double(s) * s;
    // Samples 0.5 and -0.5 sum to 0.5 squared, mean 0.25, giving 0.5; no samples give 0 instead of
    // a division by zero.
    return samples.empty() ? 0.0 : std::sqrt(sum / samples.size());
}

void ScreenTest::SelectCase(float aNumber)
{
    LIState* state = new LIState();
    state->Set(LString(u"sta_selectedcase"), LIState::TYPE_NUMBER, &aNumber);
    ASSERT_TRUE(LStateManager::Get()->AddState(state, false, true));
}

QZScene* ScreenTest::EnterScene(const char16_t* apSceneId)
{
    QZSceneManager* scenes = QZSceneManager::Get();
    if (scenes->LoadScene(LString(apSceneId), false, true) != 1)
        return nullptr;
    QZScene* scene = scenes->GetCurrentScene();
    // Runs before the null check, so a nullptr returned below leaves the earlier screens cleared.
    QZScreenManager::Get()->Clear();
    if (scene == nullptr || !QZScreenManager::Get()->PushFade(scene))
        return nullptr;
    Frames(400, 10);
    return scene;
}

bool ScreenTest::Logged(const std::string& aText)
{
    return testlog::AnyLineContains(aText);
}
