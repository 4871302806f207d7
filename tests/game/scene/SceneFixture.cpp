/*
 * Gives each scene test a scratch copy of the sample scene and a clock that moves only when told
 * to. SetUp registers the creators, then mounts the copy, so a test can rewrite scene files and
 * still leave the sample data alone. Edits go through Replace, or ReadFile and WriteFile, and
 * belong before LoadEntered if that load is to see them. Frames then plays time forward, and
 * TearDown hands the clock and mixer back.
 */
#include "SceneFixture.h"

#include "SampleData.h"
#include "testing.h"

#include "LVector3.h"
#include "Render/LNavigationRKV.h"
#include "Gdi/LFontManager.h"
#include "Math/LMatrixUtilDX9Creator.h"
#include "Render/LTextureManager.h"
#include "Sound/LSoundManagerFMODCreator.h"
#include "event/LEventManagerCreator.h"
#include "state/LStateManagerCreator.h"
#include "time/LGameClockCreator.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "scene/QZCharacter.h"
#include "scene/QZNavigation.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LIFileSystem.h"
#include "util/QZCleaner.h"
#include "util/QZOptions.h"

#include <filesystem>
#include <fstream>
#include <sstream>

void SceneTest::SetUp()
{
    GraphicsTest::SetUp();
    LRegistry* registry = LRegistry::Get();
    registry->AddCreator(LNEW LMatrixUtilDX9Creator());
    registry->AddCreator(LNEW LSoundManagerFMODCreator());
    registry->AddCreator(LNEW LEventManagerCreator());
    registry->AddCreator(LNEW LStateManagerCreator());
    registry->AddCreator(LNEW LGameClockCreator());
    compat::testing::SetManualTime(0);
    compat::testing::RunMixerOnManualClock(true);
    ASSERT_TRUE(sampledata::MountRoots());
    LTextureManager::Get()->SetRoot(LString(u"//textures"));
    LFontManager::Get()->CreateFonts(LString(u"//dataroot/textures/fonts/fonts.txt"), LString(u"//dataroot/textures/fonts/"));
    // Only the parent is made here, as the recursive copy creates the last folder itself. The copy
    // throws if one of its files already exists, so the working folder must not hold an earlier
    // run's scene.
    std::filesystem::create_directories("scenes/case01");
    std::filesystem::copy(sampledata::Folder() + "/scenes/case01/riverbank", Folder(),
                          std::filesystem::copy_options::recursive);
    ASSERT_TRUE(LIFileSystem::Get()->Mount(LString(u"//scenes"),
                                           LString(std::filesystem::absolute("scenes").string().c_str())));
    // The player's shadow cache is written under "//meshes": a copy keeps
    // the sample data as generated.
    std::filesystem::copy(sampledata::Folder() + "/meshes", "meshes", std::filesystem::copy_options::recursive);
    ASSERT_TRUE(LIFileSystem::Get()->Mount(LString(u"//meshes"),
                                           LString(std::filesystem::absolute("meshes").string().c_str())));
    // Starting each option at 0 keeps a test from depending on defaults or on an earlier test's
    // settings.
    for (int i = 0; i < QZOptions::kOptionCount; ++i)
        QZOptions::Get()->SetOption(i, 0);
}

void SceneTest::TearDown()
{
    delete QZCleaner::Get();
    GraphicsTest::TearDown();
    compat::testing::RunMixerOnManualClock(false);
    compat::testing::UseSystemTime();
}

std::string SceneTest::Folder()
{
    return "scenes/case01/riverbank";
}

std::string SceneTest::ReadFile(const std::string& aName)
{
    // Binary mode keeps line ends and encoding byte for byte. A file that can't be opened reads as
    // empty text.
    std::ifstream in(Folder() + "/" + aName, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void SceneTest::WriteFile(const std::string& aName, const std::string& aText)
{
    // The temporary stream closes at the end of this statement, so a following read or load finds
    // the whole text.
    std::ofstream(Folder() + "/" + aName, std::ios::binary | std::ios::trunc) << aText;
}

void SceneTest::Replace(const std::string& aName, const std::string& aFind, const std::string& aWith)
{
    std::string text = ReadFile(aName);
    const size_t at = text.find(aFind);
    // A failed match leaves the file untouched but ends only Replace; the calling test runs on
    // unless it checks for the failure.
    ASSERT_NE(at, std::string::npos) << aFind;
    text.replace(at, aFind.size(), aWith);
    WriteFile(aName, text);
}

void SceneTest::Frames(int aCount)
{
    for (int i = 0; i < aCount; ++i) {
        // Time moves before the listeners run, so they see the new time: Frames(30) covers 300 ms.
        compat::testing::AdvanceManualTime(10);
        LFrameManager::Get()->NotifyListeners();
        // Looked up anew each round, because a listener may have changed the scene.
        QZScene* scene = QZSceneManager::Get()->GetCurrentScene();
        QZCharacter* player = scene != nullptr ? scene->GetPlayer() : nullptr;
        if (player != nullptr) {
            player->UpdateFromSteering();
            QZNavigation::Get()->UpdateCharacterPosition(player);
            player->Update();
        }
    }
}

QZScene* SceneTest::LoadEntered()
{
    if (QZSceneManager::Get()->LoadScene(LString(u"case01/riverbank"), true, true) != 1)
        return nullptr;
    return QZSceneManager::Get()->GetCurrentScene();
}
