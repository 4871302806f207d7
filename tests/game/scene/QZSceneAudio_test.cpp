/*
 * Drives the scene audio scheduler with small audio.txt lists and checks which entries sound, wait
 * in the queue or play out after their viewpoint is left. A test loads a list, starts it with
 * Start for the "scene" section or SetViewpoint for a named one, then steps time frame by frame.
 * Because mixer and scheduler share one hand-moved clock, delays can be checked as exact frame
 * counts. FindActive, GetQueueCount and GetFinishingCount show an entry's stage, and captured
 * mixer output shows what is really heard.
 */
#include "scene/QZSceneAudio.h"
#include "scene/QZSceneAudioItem.h"
#include "util/QZCleaner.h"
#include "util/QZOptions.h"

#include "Sound/LSoundManagerFMODCreator.h"
#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LIFileSystem.h"

#include "SampleData.h"
#include "ServiceTest.h"

#include "testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

// The scheduler over the real mixer on the manual clock; one frame is 10 ms.
// Fixture files go into a folder mounted as "//audiotest/".
class SceneAudioTest : public ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        LRegistry::Get()->AddCreator(LNEW LSoundManagerFMODCreator());
        ASSERT_TRUE(sampledata::MountRoots());
        compat::testing::SetManualTime(0);
        compat::testing::RunMixerOnManualClock(true);
        std::filesystem::create_directories("audiotest");
        ASSERT_TRUE(LIFileSystem::Get()->Mount(LString(u"//audiotest"),
                                               LString(std::filesystem::absolute("audiotest").string().c_str())));
        // Options 3 and 4 can silence scene entries, so every test starts with all of them at 0.
        for (int i = 0; i < QZOptions::kOptionCount; ++i)
            QZOptions::Get()->SetOption(i, 0);
    }
    void TearDown() override
    {
        // Goes before the base teardown; tests that use only local objects leave the pointer null,
        // which delete accepts.
        delete fpAudio;
        delete QZCleaner::Get();
        ServiceTest::TearDown();
        // The clock settings are global and would carry over into the next test.
        compat::testing::RunMixerOnManualClock(false);
        compat::testing::UseSystemTime();
    }
    void Write(const std::string& aText)
    {
        std::ofstream("audiotest/audio.txt", std::ios::binary) << aText;
    }
    // Call once per test, since TearDown deletes only the last object. A failed ASSERT here leaves
    // this helper, not the calling test.
    void LoadFixture(const std::string& aText)
    {
        Write(aText);
        fpAudio = LNEW QZSceneAudio();
        ASSERT_EQ(fpAudio->Load(LString(u"//audiotest/")), 1);
    }
    void Frames(int aCount)
    {
        for (int i = 0; i < aCount; ++i) {
            // Time moves before the listeners run, so each frame's work sees the new time.
            compat::testing::AdvanceManualTime(10);
            LFrameManager::Get()->NotifyListeners();
        }
    }
    // False both for an id that is not active and for an active item that is silent.
    bool Playing(const char16_t* apId)
    {
        QZSceneAudioItem* item = fpAudio->FindActive(LString(apId));
        return item != nullptr && item->IsPlaying();
    }
    // Frames until the item plays (at most aLimit); the frame count.
    int FramesUntilPlaying(const char16_t* apId, int aLimit)
    {
        // Looks only after a frame has run, so the least result is 1, even for an item already
        // playing; -1 means the limit was reached.
        for (int i = 1; i <= aLimit; ++i) {
            Frames(1);
            if (Playing(apId))
                return i;
        }
        return -1;
    }

    QZSceneAudio* fpAudio = nullptr;
};

float Peak(const std::vector<float>& aStereo)
{
    float peak = 0.0f;
    for (float value : aStereo)
        peak = std::max(peak, std::fabs(value));
    return peak;
}

// tone_1s.ogg lasts 1 s.
const char* const kTimed = "\t\t1\n\t\t\tid=%s\n\t\t\tsounds=test/tone_1s.ogg\n\t\t\tminInterval=%s\n\t\t\tmaxInterval=%s\n";

// One interval serves as minimum and maximum, which leaves no spread in the delay and makes frame
// counts predictable.
std::string Timed(const char* apId, const char* apInterval)
{
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, kTimed, apId, apInterval, apInterval);
    return buffer;
}

// Uses key 2 so that it can stand in one section with a Timed entry, whose key is 1.
std::string Looping(const char* apId)
{
    return std::string("\t\t2\n\t\t\tid=") + apId + "\n\t\t\tsounds=test/tone_1s.ogg\n\t\t\tlooping=true\n";
}

TEST_F(SceneAudioTest, OptionFlagsSilenceSceneEntriesButNotViewpointOnes)
{
    struct Case { int flag; bool music; bool water; };
    // Flag -1 matches no option, so nothing is silenced. With flag 4, water and bird are not
    // active and the queue is empty, yet music and the viewpoint's wind still play.
    for (Case c : {Case{-1, true, true}, Case{3, false, true}, Case{4, true, false}}) {
        for (int i = 0; i < QZOptions::kOptionCount; ++i)
            QZOptions::Get()->SetOption(i, i == c.flag ? 1 : 0);
        QZSceneAudio audio;
        ASSERT_EQ(audio.Load(LString(u"//dataroot/scenes/case01/riverbank/")), 1);
        EXPECT_EQ(audio.FindActive(LString(u"music")) != nullptr, c.music) << c.flag;
        EXPECT_EQ(audio.FindActive(LString(u"water")) != nullptr, c.water) << c.flag;
        EXPECT_EQ(audio.FindActive(LString(u"bird")) != nullptr, c.water) << c.flag;
        audio.SetViewpoint(LString(u"vp01"));
        ASSERT_NE(audio.FindActive(LString(u"wind")), nullptr);
        EXPECT_TRUE(audio.FindActive(LString(u"wind"))->IsPlaying()) << c.flag;
        // Looping entries play at once and are never queued.
        EXPECT_EQ(audio.GetQueueCount(), c.water ? 1 : 0);
        if (c.music) {
            EXPECT_TRUE(audio.FindActive(LString(u"music"))->IsPlaying());
            EXPECT_FLOAT_EQ(audio.FindActive(LString(u"music"))->GetVolume(), 0.5f);
        }
    }
}

TEST_F(SceneAudioTest, MissingFileAndEntriesWithoutIdOrKeys)
{
    QZSceneAudio missing;
    EXPECT_EQ(missing.Load(LString(u"//audiotest/nothing/")), 0);
    // The scene simply has no audio: its absence is not logged.
    EXPECT_THAT(LogLines(), ::testing::Not(::testing::Contains(::testing::HasSubstr("GetFileSize"))));

    // The first entry has sounds but no id; the second has an id but neither sounds nor intervals,
    // and still becomes active.
    LoadFixture("audio\n\tscene\n\t\t1\n\t\t\tsounds=test/tone_1s.ogg\n\t\t2\n\t\t\tid=bare\n");
    EXPECT_EQ(fpAudio->FindActive(LString(u"bare")) != nullptr, true);
    int asserts = 0;
    for (const std::string& line : LogLines())
        asserts += line.find("ASSERT FAILURE: ") != std::string::npos ? 1 : 0;
    EXPECT_EQ(asserts, 3);
    fpAudio->Start();
    Frames(5);
    EXPECT_FALSE(Playing(u"bare"));
}

TEST_F(SceneAudioTest, EqualIntervalsReplayAfterEachEnd)
{
    LoadFixture("audio\n\tscene\n" + Timed("tick", "5"));
    fpAudio->Start();
    // 5 s are 500 frames of 10 ms; the item is first found playing one frame later.
    EXPECT_EQ(FramesUntilPlaying(u"tick", 1000), 501);
    // 1 s of sound, its end told on the frame after, then 5 s of pause.
    int played = 0;
    // The bound of 200 frames keeps a sound that never ends from hanging the test.
    while (Playing(u"tick") && played < 200) {
        Frames(1);
        ++played;
    }
    EXPECT_NEAR(played, 101, 2);
    EXPECT_EQ(fpAudio->GetQueueCount(), 1);
    EXPECT_EQ(FramesUntilPlaying(u"tick", 1000), 501);
}

TEST_F(SceneAudioTest, EntriesDueTogetherStartOnSuccessiveFramesInOrder)
{
    // Character 2 of the entry, after two tabs, is its key; changing it to 2 keeps the two entries
    // apart.
    LoadFixture("audio\n\tscene\n" + Timed("first", "1") + Timed("second", "1").replace(2, 1, "2"));
    fpAudio->Start();
    // Both are due after 1 s, or 100 frames: the first is heard on frame 101, the second on 102.
    EXPECT_EQ(FramesUntilPlaying(u"first", 200), 101);
    EXPECT_FALSE(Playing(u"second"));
    Frames(1);
    EXPECT_TRUE(Playing(u"second"));
}

TEST_F(SceneAudioTest, LeavingAViewpointLetsTimedSoundsEndAndStopsLoopingOnes)
{
    LoadFixture("audio\n\ta\n" + Timed("talk", "0") + Looping("hum") + "\tb\n");
    fpAudio->SetViewpoint(LString(u"a"));
    EXPECT_TRUE(Playing(u"hum"));
    // Even with an interval of 0 a timed entry needs one frame to start, while the looping one
    // plays without any.
    EXPECT_EQ(FramesUntilPlaying(u"talk", 5), 1);
    fpAudio->SetViewpoint(LString(u"b"));
    EXPECT_EQ(fpAudio->FindActive(LString(u"hum")), nullptr);
    EXPECT_EQ(fpAudio->GetFinishingCount(), 1);
    // After 50 frames the 1 s tone is half over; 60 more take it past its end, and it is not
    // queued again.
    Frames(50);
    EXPECT_EQ(fpAudio->GetFinishingCount(), 1);
    Frames(60);
    EXPECT_EQ(fpAudio->GetFinishingCount(), 0);
    EXPECT_EQ(fpAudio->GetQueueCount(), 0);
}

TEST_F(SceneAudioTest, ASecondFinishingItemOfAnIdStopsTheOlderOne)
{
    LoadFixture("audio\n\ta\n" + Timed("talk", "0") + "\tb\n");
    compat::testing::CaptureMixerOutput(true);
    fpAudio->SetViewpoint(LString(u"a"));
    EXPECT_EQ(FramesUntilPlaying(u"talk", 5), 1);
    Frames(5);
    float single = Peak(compat::testing::TakeMixerOutput());
    // Guards the later comparison, which two silent captures would also pass.
    ASSERT_GT(single, 0.2f);
    fpAudio->SetViewpoint(LString(u"b"));
    fpAudio->SetViewpoint(LString(u"a"));
    EXPECT_EQ(FramesUntilPlaying(u"talk", 5), 1);
    // Moving the new sound to the finishing items stops the older one: one
    // tone is heard, not two out of phase.
    fpAudio->SetViewpoint(LString(u"b"));
    EXPECT_EQ(fpAudio->GetFinishingCount(), 1);
    // Drops the output gathered so far, so that the peak covers only the next five frames.
    compat::testing::TakeMixerOutput();
    Frames(5);
    EXPECT_NEAR(Peak(compat::testing::TakeMixerOutput()), single, 0.05f);
    Frames(110);
    EXPECT_EQ(fpAudio->GetFinishingCount(), 0);
    compat::testing::TakeMixerOutput();
    Frames(5);
    EXPECT_EQ(Peak(compat::testing::TakeMixerOutput()), 0.0f);
    compat::testing::CaptureMixerOutput(false);
}

TEST_F(SceneAudioTest, AfterStopNothingNewStartsButPlayingSoundsGoOn)
{
    LoadFixture("audio\n\tscene\n" + Timed("tick", "0.5") + Looping("hum"));
    fpAudio->Start();
    fpAudio->Stop();
    // 1 s is twice the tick's delay, so only Stop keeps it silent; it stays in the queue.
    Frames(100);
    EXPECT_FALSE(Playing(u"tick"));
    EXPECT_TRUE(Playing(u"hum"));
    EXPECT_EQ(fpAudio->GetQueueCount(), 1);
}

} // namespace VEXA_FILE_NAMESPACE
