// Ambient movies of a viewpoint on the offscreen device: the tests' movies
// under movies/test (32 x 16, 10 frames a second; the looping one 4 frames,
// the one-shot 3) decoded by the real movie player on the manual clock and
// read back from the back buffer. One frame pass is 10 ms.
#include "TestText.h"
#include "GraphicsFixture.h"
#include "SampleData.h"
#include "TestLog.h"

#include "Gdi/LRenderer.h"
#include "Gdi/LSprite.h"
#include "Math/LMatrixUtilDX9Creator.h"
#include "Render/LIRasterizer.h"
#include "Sound/LSoundManagerFMODCreator.h"
#include "Video/LIMoviePlayer.h"
#include "Video/LMovieManagerBinkCreator.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "scene/QZAmbientAnimItem.h"
#include "scene/QZAmbientAnimPlayer.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LITimer.h"
#include "stdlib/LIFileSystem.h"
#include "util/QZCleaner.h"
#include "util/QZOptions.h"

#include "testing.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

// Frame colours (0xRRGGBB) of the two test movies.
const std::vector<uint32_t> kLoopColours = {0x0028C8, 0x0050C8, 0x0078C8, 0x00A0C8};
const std::vector<uint32_t> kOnceColours = {0xDCC800, 0xC83C00, 0xA00078};
constexpr uint32_t kGrey = 0x404040;

int FrameOf(const std::vector<uint32_t>& aColours, uint32_t aPixel)
{
    for (std::size_t k = 0; k < aColours.size(); ++k)
        if (aColours[k] == aPixel)
            return static_cast<int>(k);
    return -1;
}

class AmbientAnimTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        compat::testing::SetManualTime(1000);
        compat::testing::RunMixerOnManualClock(true);
        GraphicsTest::SetUp();
        LRegistry* registry = LRegistry::Get();
        registry->AddCreator(LNEW LMatrixUtilDX9Creator());
        registry->AddCreator(LNEW LSoundManagerFMODCreator());
        registry->AddCreator(LNEW LMovieManagerBinkCreator());
        ASSERT_TRUE(sampledata::MountRoots());
        LIRasterizer::Get()->SetClearColor(LColor(1.0f, 0.25f, 0.25f, 0.25f));
        testlog::Clear();
    }
    void TearDown() override
    {
        delete fpPlayer;
        fpPlayer = nullptr;
        delete QZCleaner::Get();
        GraphicsTest::TearDown();
        compat::testing::RunMixerOnManualClock(false);
        compat::testing::UseSystemTime();
    }
    // Reads a viewpoint entry written in the text format.
    void Read(const std::string& aText)
    {
        LPropertyList entry;
        entry.Parse(LString(aText.c_str()));
        fpPlayer = LNEW QZAmbientAnimPlayer();
        ASSERT_TRUE(fpPlayer->Read(entry));
    }
    // One frame: time passes, the movies decode, the background layer draws
    // over a fresh clear, then the foreground layer.
    void Frame()
    {
        compat::testing::AdvanceManualTime(10);
        LFrameManager::Get()->NotifyListeners();
        LIRasterizer::Get()->Clear();
        LRenderer* renderer = LRenderer::Get();
        renderer->BeginRender();
        EXPECT_TRUE(fpPlayer->RenderBackground(renderer));
        EXPECT_TRUE(fpPlayer->RenderForeground(renderer));
        renderer->EndRender();
    }

    QZAmbientAnimPlayer* fpPlayer = nullptr;
};

TEST_F(AmbientAnimTest, EntriesReadWithTheirDefaults)
{
    Read("background\n"
         "\ta\n\t\tmovie=test/water_loop.bik\n\t\tposition=40|40\n"
         "\tb\n\t\tmovie=nothing_here.bik\n\t\tloop=false\n\t\tmininterval=2\n\t\tmaxinterval=6\n"
         "\tnote=not an entry\n"
         "foreground\n"
         "\tc\n\t\tloop=true\n");
    ASSERT_EQ(fpPlayer->GetBackgroundCount(), 2);
    ASSERT_EQ(fpPlayer->GetForegroundCount(), 1);
    EXPECT_EQ(fpPlayer->GetBackgroundItem(2), nullptr);
    EXPECT_EQ(fpPlayer->GetForegroundItem(-1), nullptr);
    EXPECT_THAT(Narrow(fpPlayer->ToString()), MatchesRegex("\\[QZAmbientAnimPlayer <[0-9a-f]+>\\]"));

    // Without "loop" an item loops, and it plays from the moment it is read,
    // on a sprite that carries the movie path as its id.
    QZAmbientAnimItem* looping = fpPlayer->GetBackgroundItem(0);
    EXPECT_THAT(Narrow(looping->ToString()), MatchesRegex("\\[QZAmbientAnimItem <[0-9a-f]+>\\]"));
    EXPECT_EQ(Narrow(looping->GetMoviePath()), "//dataroot/movies/test/water_loop.bik");
    EXPECT_TRUE(looping->IsLooping());
    ASSERT_NE(looping->GetMoviePlayer(), nullptr);
    ASSERT_NE(looping->GetSprite(), nullptr);
    EXPECT_EQ(Narrow(looping->GetSprite()->GetId()), "//dataroot/movies/test/water_loop.bik");
    EXPECT_EQ(Narrow(looping->GetMoviePlayer()->GetId()), "//dataroot/movies/test/water_loop.bik");

    // A non-looping item waits: next start within the timer time plus the
    // pause (the draw depends on the calendar time).
    QZAmbientAnimItem* once = fpPlayer->GetBackgroundItem(1);
    EXPECT_FALSE(once->IsLooping());
    EXPECT_EQ(once->GetMoviePlayer(), nullptr);
    EXPECT_FLOAT_EQ(once->GetMinInterval(), 2.0f);
    EXPECT_FLOAT_EQ(once->GetMaxInterval(), 6.0f);
    const float now = LITimer::Get()->GetTime();
    EXPECT_GE(once->GetNextStart(), now + 2.0f);
    EXPECT_LE(once->GetNextStart(), now + 6.0f);

    // Without "movie": an assertion with an empty message, the bare folder
    // as path; it shows nothing.
    QZAmbientAnimItem* bare = fpPlayer->GetForegroundItem(0);
    EXPECT_EQ(Narrow(bare->GetMoviePath()), "//dataroot/movies/");
    EXPECT_EQ(bare->GetSprite(), nullptr);
    EXPECT_THAT(LogLines(), ::testing::Contains(MatchesRegex(
                                testlog::LinePattern("ASSERT FAILURE: ", "game/scene/QZAmbientAnimItem.cpp", ""))));
}

TEST_F(AmbientAnimTest, TheSampleSceneGivesItsViewpointAPlayerUnlessAmbientAnimationsAreOff)
{
    LPropertyList list;
    ASSERT_TRUE(list.LoadFromFile(LString(u"//scenes/case01/riverbank/animations.txt"), true));
    fpPlayer = QZAmbientAnimPlayer::CreateForViewpoint(&list, LString(u"vp01"));
    ASSERT_NE(fpPlayer, nullptr);
    // The river's water, looping under the characters; nothing over them.
    ASSERT_EQ(fpPlayer->GetBackgroundCount(), 1);
    EXPECT_EQ(fpPlayer->GetForegroundCount(), 0);
    EXPECT_EQ(Narrow(fpPlayer->GetBackgroundItem(0)->GetMoviePath()), "//dataroot/movies/ambient/riverbank_water.bik");
    EXPECT_TRUE(fpPlayer->GetBackgroundItem(0)->IsLooping());
    EXPECT_NE(fpPlayer->GetBackgroundItem(0)->GetMoviePlayer(), nullptr);

    EXPECT_EQ(QZAmbientAnimPlayer::CreateForViewpoint(&list, LString(u"vp02")), nullptr) << "no entry";
    EXPECT_EQ(QZAmbientAnimPlayer::CreateForViewpoint(nullptr, LString(u"vp01")), nullptr) << "no list";
    QZOptions::Get()->SetOption(2, 1);
    EXPECT_EQ(QZAmbientAnimPlayer::CreateForViewpoint(&list, LString(u"vp01")), nullptr) << "option flag 2";
    QZOptions::Get()->SetOption(2, 0);
}

TEST_F(AmbientAnimTest, LayersDrawInFileOrderAndTheLoopKeepsPlaying)
{
    // Two background movies overlapping, the second without a position (at
    // 0, 0); one foreground movie (the 40 x 24 test movie, red first) over
    // the first.
    Read("background\n"
         "\tfirst\n\t\tmovie=test/water_loop.bik\n\t\tposition=16|8\n"
         "\tsecond\n\t\tmovie=test/sign_once.bik\n"
         "foreground\n"
         "\tover\n\t\tmovie=test/colours.bik\n\t\tposition=40|20\n");
    Frame();
    EXPECT_EQ(Pixel(0, 0), kOnceColours[0]) << "no position: at (0, 0)";
    EXPECT_EQ(Pixel(20, 10), kOnceColours[0]) << "the later item of a layer covers the earlier one";
    EXPECT_EQ(Pixel(40, 10), kLoopColours[0]);
    EXPECT_EQ(Pixel(47, 19), kLoopColours[0]);
    EXPECT_EQ(Pixel(48, 19), kGrey);
    EXPECT_EQ(Pixel(45, 22), 0xFF0000u) << "the foreground layer covers the background";
    EXPECT_EQ(Pixel(39, 22), kLoopColours[0]);

    // The looping movie runs through its four frames and starts again (the
    // reopened movie shows its first frame at once, so the last one shows
    // only briefly).
    std::vector<int> shown;
    for (int t = 0; t < 1000; t += 10) {
        Frame();
        const int k = FrameOf(kLoopColours, Pixel(40, 10));
        ASSERT_NE(k, -1) << "at " << t;
        if (shown.empty() || shown.back() != k)
            shown.push_back(k);
    }
    ASSERT_GE(shown.size(), 9u);
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], static_cast<int>(i % 4)) << i;
}

TEST_F(AmbientAnimTest, AOneShotWithoutPauseStartsAgainOnTheFrameAfterItEnds)
{
    Read("foreground\n"
         "\tsign\n\t\tmovie=test/sign_once.bik\n\t\tloop=false\n\t\tmininterval=0\n\t\tmaxinterval=0\n"
         "\t\tposition=100|50\n");
    QZAmbientAnimItem* item = fpPlayer->GetForegroundItem(0);
    // Due at once: the first pass starts it, the next one shows it.
    Frame();
    ASSERT_NE(item->GetMoviePlayer(), nullptr);
    EXPECT_EQ(Pixel(100, 50), kGrey);
    // Per pass: the frame shown (-1 none), whether the item had its movie.
    std::vector<int> shown;
    std::vector<int> ends;
    for (int pass = 0; pass < 80; ++pass) {
        const bool playing = item->GetMoviePlayer() != nullptr;
        Frame();
        const int k = FrameOf(kOnceColours, Pixel(100, 50));
        if (playing && item->GetMoviePlayer() == nullptr) {
            // Told at the end: sprite and player are gone and nothing shows;
            // the very next pass starts the movie again and the one after
            // shows its first frame.
            ends.push_back(pass);
            EXPECT_EQ(item->GetSprite(), nullptr);
            EXPECT_EQ(Pixel(100, 50), kGrey);
            Frame();
            EXPECT_NE(item->GetMoviePlayer(), nullptr) << "started on the first pass after the end";
            EXPECT_EQ(Pixel(100, 50), kGrey);
            Frame();
            EXPECT_EQ(Pixel(100, 50), kOnceColours[0]);
            pass += 2;
            continue;
        }
        if (k != -1 && (shown.empty() || shown.back() != k))
            shown.push_back(k);
    }
    // The sprite goes with the movie in the pass that decodes the last
    // frame, so the first two frames are what shows.
    ASSERT_GE(shown.size(), 6u);
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], static_cast<int>(i % 2)) << i;
    // Every cycle is as long as the first: no pause between the plays.
    ASSERT_GE(ends.size(), 3u);
    EXPECT_EQ(ends[2] - ends[1], ends[1] - ends[0]);
}

TEST_F(AmbientAnimTest, ALoopingMovieThatCannotBeOpenedIsRetriedOnRender)
{
    std::filesystem::create_directories("late/movies");
    ASSERT_TRUE(LIFileSystem::Get()->Mount(LString(u"//dataroot"),
                                           LString(std::filesystem::absolute("late").string().c_str())));
    Read("background\n\tlate\n\t\tmovie=water.bik\n\t\tposition=10|10\n");
    QZAmbientAnimItem* item = fpPlayer->GetBackgroundItem(0);
    EXPECT_EQ(item->GetMoviePlayer(), nullptr);
    EXPECT_FLOAT_EQ(item->GetNextStart(), 0.0f);
    Frame();
    EXPECT_EQ(Pixel(10, 10), kGrey);
    std::filesystem::copy_file(sampledata::FixtureFolder() + "/movies/test/water_loop.bik", "late/movies/water.bik");
    Frame();
    ASSERT_NE(item->GetMoviePlayer(), nullptr) << "started on the render after the file appeared";
    Frame();
    EXPECT_EQ(Pixel(10, 10), kLoopColours[0]);
    // Started as a looping movie: it goes on past its fourth frame.
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_NE(FrameOf(kLoopColours, Pixel(10, 10)), -1);
    EXPECT_NE(item->GetSprite(), nullptr);
}

} // namespace VEXA_FILE_NAMESPACE
