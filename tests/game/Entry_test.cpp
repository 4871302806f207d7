#include "Doubles.h"
#include "interview/QZInterviewManager.h"
#include "pda/QZPDA.h"
#include "pda/QZPhone.h"
#include "profiler/QZProfilingComputer.h"
#include "Entry.h"
#include "SampleData.h"
#include "TestLog.h"
#include "testing.h"
#include "Gdi/LDisplayManager.h"
#include "GraphicsFixture.h"
#include "QZScreenManager.h"
#include "LiveBlocks.h"
#include "Render/LTextureManager.h"
#include "Video/LIMoviePlayer.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LTimerWinCreator.h"
#include "menu/QZIntro.h"
#include "menu/QZMainMenu.h"
#include "stdlib/LFrameListener.h"
#include "stdlib/LITimer.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LIFileSystem.h"
#include "stdlib/LPlatformPCDX9.h"
#include "stdlib/LPlatformWindow.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace VEXA_FILE_NAMESPACE {


// Drawn last in every frame: notes what the file system maps, whether the
// logo played, and once the main menu is shown and faded in, reads a pixel
// of its first button and closes the window as a player would.
struct PixelReader : GraphicsTest {
    using GraphicsTest::Pixel;
    void TestBody() override {}
};

struct Watched {
    int frames = 0;
    int logoFrames = 0;
    int menuFrames = 0;
    uint32_t buttonPixel = 0;
    LString gestures;
    LString gameRoot;
} gWatched;

class Watcher : public LIDisplayObject
{
public:
    Watcher() { SetId(LString(u"watcher")); }
    bool Render(LRenderer*) override
    {
        ++frames;
        LIFileSystem::Get()->ToNativePath(LString(u"//gestures/x"), gestures);
        LIFileSystem::Get()->ToNativePath(LString(u"//gameroot/x"), gameRoot);
        QZIntro* intro = QZIntro::Get();
        if (intro != nullptr && intro->GetMovie() != nullptr)
            logoFrames = std::max(logoFrames, int(intro->GetMovie()->GetCurrentFrame()));
        QZScreenManager* screens = QZScreenManager::Get();
        const float now = LITimer::Get()->GetTime();
        if (screens->GetTopScreen() == QZMainMenu::Get() && menuSince < 0.0f)
            menuSince = now;
        // Past the menu's fade-in.
        if (menuSince >= 0.0f && now - menuSince > 0.5f && ++menuFrames == 3) {
            buttonPixel = PixelReader::Pixel(310, 170); // "new game", left of its label
            auto* platform = dynamic_cast<LPlatformPCDX9*>(LIPlatform::Get());
            compat::testing::RequestClose(platform->GetWindow()->GetHandle());
        }
        return true;
    }

    float menuSince = -1.0f;
    int& frames = gWatched.frames;
    int& logoFrames = gWatched.logoFrames;
    int& menuFrames = gWatched.menuFrames;
    uint32_t& buttonPixel = gWatched.buttonPixel;
    LString& gestures = gWatched.gestures;
    LString& gameRoot = gWatched.gameRoot;
};

// Puts the watcher into the display tree on the first frame.
class AddWatcher : public LFrameListener
{
public:
    void OnFrame() override
    {
        if (fpWatcher == nullptr) {
            fpWatcher = new Watcher();
            fpWatcher->SetRelativeZ(1.0e7f);
            LDisplayManager::Get()->AddMember(fpWatcher);
        }
    }
    Watcher* fpWatcher = nullptr;
};

std::string AnsiText(const LString& aText)
{
    char* chars = nullptr;
    aText.ToAnsi(&chars);
    std::string result = chars != nullptr ? chars : "";
    delete[] chars;
    return result;
}

class EntryTest : public LogTest
{
protected:
    void SetUp() override
    {
        LogTest::SetUp();
        std::filesystem::create_directory_symlink(sampledata::Folder(), "data");
        fDirectory = std::filesystem::current_path().string();
    }
    // The program's window and its class end with the process; the next
    // test of the same process runs the program again.
    void TearDown() override
    {
        compat::testing::EndWindows();
        LogTest::TearDown();
    }

    std::string fDirectory;
};

TEST_F(EntryTest, StartsRunsAndShutsDownInOrder)
{
    gWatched = Watched();
    AddWatcher adder;
    LFrameManager::Get()->AddListener(&adder, 0.0f);

    EXPECT_EQ(GameMain(nullptr, "", 1), 0);

    // The display manager deleted the watcher at shut-down; its notes were
    // copied out before.
    EXPECT_EQ(AnsiText(gWatched.gestures), fDirectory + "/data/gestures/x");
    EXPECT_EQ(AnsiText(gWatched.gameRoot), fDirectory + "/x");
    EXPECT_GE(gWatched.logoFrames, 10); // the logo played to (near) its end
    EXPECT_EQ(gWatched.menuFrames, 3);
    EXPECT_EQ(gWatched.buttonPixel, 0x4040A0u);

    const std::vector<std::string> lines = LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_THAT(lines.front(), ::testing::MatchesRegex(testlog::LinePattern("NOTE: ", "game/Entry.cpp",
                                                                           "CURRENT DIR:" + fDirectory)));
    EXPECT_THAT(lines, ::testing::Not(::testing::Contains(::testing::HasSubstr("ASSERT FAILURE: game/Entry.cpp"))));
    EXPECT_THAT(lines, ::testing::Not(::testing::Contains("Test Add-On.")));
    const char* device[] = {"Device requires pow2 textures: false", "Device requires square textures: false",
                            "Device max texture width: ", "Device max texture height: ",
                            "Device supports two-sided stencils: true"};
    auto at = lines.begin();
    for (const char* line : device) {
        at = std::find_if(at, lines.end(), [&](const std::string& l) { return l.rfind(line, 0) == 0; });
        ASSERT_NE(at, lines.end()) << line;
    }
    // The heap table and the leak report close the log.
    EXPECT_THAT(lines.back(), ::testing::HasSubstr("Unavailable in release mode."));



    const std::vector<std::string> expected = {
        "QZSceneManager"};
    std::vector<std::string> made;
    for (const std::string& call : doubles::Calls())
        if (call.find("::") == std::string::npos)
            made.push_back(call);
    EXPECT_EQ(made, expected);
    // The real interview manager, PDA and profiling computer are gone with
    // the cleaners; the phone, made last, belongs to no cleaner and outlives
    // the managers it listened to.
    EXPECT_EQ(QZInterviewManager::GetExisting(), nullptr);
    EXPECT_EQ(QZPDA::GetExisting(), nullptr);
    EXPECT_EQ(QZProfilingComputer::GetExisting(), nullptr);
    ASSERT_NE(QZPhone::GetExisting(), nullptr);
    delete QZPhone::GetExisting();
}

TEST_F(EntryTest, RegistersTheTwelveCreatorsInOrderAndFreesRefusedOnes)
{
    // "timer" is taken already: its creator is refused, the others follow.
    ASSERT_TRUE(LRegistry::Get()->AddCreator(LNEW LTimerWinCreator()));
    EXPECT_FALSE(RegisterCreators());
    const char* ids[] = {"timer",        "filesystem",   "rasterizer",   "texture",
                         "devicecaps",   "matrixutil",   "soundmanager", "moviemanager",
                         "platform",     "eventmanager", "statemanager", "gameclock"};
    for (int i = 0; i < 12; ++i) {
        LString id;
        ASSERT_TRUE(LRegistry::Get()->GetCreatorId(i, id)) << i;
        EXPECT_EQ(AnsiText(id), ids[i]) << i;
    }
    EXPECT_THAT(LogLines(), ::testing::ElementsAre(::testing::HasSubstr("Attempt to add duplicate id: timer")));

    // A second round is refused whole and leaves no creator behind.
    testlog::Clear();
    const long long blocks = LiveBlocks();
    EXPECT_FALSE(RegisterCreators());
    EXPECT_EQ(LiveBlocks(), blocks);
    EXPECT_EQ(LogLines().size(), 12u);
    delete LCleaner::Get();
}

TEST_F(EntryTest, MountsEveryRootUnderTheWorkingDirectory)
{
    RegisterCreators();
    testlog::Clear();
    MountDataRoots();
    EXPECT_THAT(LogLines(), ::testing::ElementsAre(::testing::MatchesRegex(
                                testlog::LinePattern("NOTE: ", "game/Entry.cpp", "CURRENT DIR:" + fDirectory))));
    const char* roots[][2] = {
        {"//gameroot/x", ""},                        {"//dataroot/x", "/data"},
        {"//textures/x", "/data/textures"},          {"//meshes/x", "/data/meshes"},
        {"//animations/x", "/data/animations"},      {"//interviews/x", "/data/interviews"},
        {"//sounds/x", "/data/sounds"},              {"//scenes/x", "/data/scenes"},
        {"//characters/x", "/data/characters"},      {"//gestures/x", "/data/gestures"},
    };
    for (const auto& root : roots) {
        LString path(root[0]);
        LString native;
        ASSERT_TRUE(LIFileSystem::Get()->ToNativePath(path, native)) << root[0];
        EXPECT_EQ(AnsiText(native), fDirectory + root[1] + "/x") << root[0];
    }
    EXPECT_EQ(AnsiText(LTextureManager::Get()->GetRoot()), "//textures/");
    delete LCleaner::Get();
}

} // namespace VEXA_FILE_NAMESPACE
