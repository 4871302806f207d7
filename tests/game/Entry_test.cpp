#include "Doubles.h"
#include "Entry.h"
#include "SampleData.h"
#include "TestLog.h"
#include "testing.h"
#include "stdlib/LFrameListener.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LIFileSystem.h"
#include "stdlib/LPlatformPCDX9.h"
#include "stdlib/LPlatformWindow.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {


// Closes the window on the first frame, as a player would, and notes what
// the file system maps while the game runs.
class CloseOnFirstFrame : public LFrameListener
{
public:
    void OnFrame() override
    {
        ++frames;
        LIFileSystem::Get()->ToNativePath(LString(u"//gestures/x"), gestures);
        LIFileSystem::Get()->ToNativePath(LString(u"//gameroot/x"), gameRoot);
        auto* platform = dynamic_cast<LPlatformPCDX9*>(LIPlatform::Get());
        if (platform != nullptr && platform->GetWindow() != nullptr)
            compat::testing::RequestClose(platform->GetWindow()->GetHandle());
    }

    int frames = 0;
    LString gestures;
    LString gameRoot;
};

std::string Narrow(const LString& aText)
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

    std::string fDirectory;
};

} // namespace

TEST_F(EntryTest, StartsRunsAndShutsDownInOrder)
{
    CloseOnFirstFrame closer;
    LFrameManager::Get()->AddListener(&closer, 0.0f);

    EXPECT_EQ(GameMain(nullptr, "", 1), 0);

    EXPECT_EQ(closer.frames, 1);
    EXPECT_EQ(Narrow(closer.gestures), fDirectory + "/data/gestures/x");
    EXPECT_EQ(Narrow(closer.gameRoot), fDirectory + "/x");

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
        "QZSceneManager",        "QZInterviewManager",      "QZPDA",
        "QZProfilingComputer",   "QZCaseSelection",         "QZCigarBandPuzzle",
        "QZPaintingPuzzle",      "QZCombinationLockPuzzle", "QZSlideBoxPuzzle",
        "QZFloorSafePuzzle",     "QZMapPuzzle",             "QZCrossWordPuzzle",
        "QZReceiptPuzzle",       "QZTolmeBoxPuzzle",        "QZRoomServicePuzzle",
        "QZBaseballBatPuzzle",   "QZPCDesktopPuzzle",       "QZHarpPuzzle",
        "QZVorstanePuzzle",      "QZSelbreyPhotoPuzzle",    "QZHotelWindowPuzzle",
        "QZPOBoxPuzzle",         "QZSurveillanceTapePuzzle", "QZCaseControl",
        "QZCutScenePlayer",      "QZPhone"};
    std::vector<std::string> made;
    for (const std::string& call : doubles::Calls())
        if (call.find("::") == std::string::npos && call != "LNodeManager")
            made.push_back(call);
    EXPECT_EQ(made, expected);
}
