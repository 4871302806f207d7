/*
 * Plays test sounds through the sound service while time and the mixer are moved by hand, so that
 * positions, notices and silence fall on known frames. The fixture registers the creator and sets
 * the manual clock before it asks for the service; a test then creates a player, calls Play and
 * steps on with Frames. Results are read from the notices kept by Listener, the captured mixer
 * output and the log. Taking the mixer output also empties it, so tests take it once to discard
 * old sound and again to measure.
 */
#include "Sound/LISoundManager.h"
#include "Sound/LISoundPlayer.h"
#include "Sound/LSoundListener.h"
#include "Sound/LSoundManagerFMODCreator.h"

#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LFrameListener.h"
#include "stdlib/LFrameManager.h"

#include "SampleData.h"
#include "ServiceTest.h"

#include "testing.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

// Keeps one char per UTF-16 unit, which is exact for the ASCII ids and paths used here; other text
// would be cut down to its low bits.
std::string Narrow(const LString& aText)
{
    std::string out;
    for (int i = 0; i < aText.GetLength(); ++i)
        out += static_cast<char>(aText.GetAt(i));
    return out;
}

// Records the notices it gets, with the frame they came in; may delete the
// player that tells it.
class Listener : public LSoundListener
{
public:
    void OnSoundDone(const LString& aId) override
    {
        ids.push_back(Narrow(aId));
        frames.push_back(*currentFrame);
        // The id and frame are stored before this point, since aId may refer to text that goes
        // away with the player. Clearing the pointer afterwards keeps a later notice from deleting
        // twice.
        if (playerToDelete != nullptr) {
            delete playerToDelete;
            playerToDelete = nullptr;
        }
    }
    std::vector<std::string> ids;
    std::vector<int> frames;
    // Must be set before a notice can arrive, as OnSoundDone reads through it unchecked. The
    // fixture points it at fFrame.
    const int* currentFrame = nullptr;
    // Setting this hands the player over to the listener; the test must then not delete it itself.
    LISoundPlayer* playerToDelete = nullptr;
};

// A frame listener after the players, counting its calls.
class LaterListener : public LFrameListener
{
public:
    void OnFrame() override { ++calls; }
    int calls = 0;
};

// The largest absolute sample of both channels together. An empty buffer gives 0, the same as
// silence.
float Peak(const std::vector<float>& aStereo)
{
    float peak = 0.0f;
    for (float value : aStereo)
        peak = std::max(peak, std::fabs(value));
    return peak;
}

// The sound service over the sample data, with the mixer on the manual clock;
// one frame is 10 ms.
class SoundTest : public ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        // Without a registered creator LISoundManager::Get returns null, so this comes before the
        // call below.
        LRegistry::Get()->AddCreator(LNEW LSoundManagerFMODCreator());
        ASSERT_TRUE(sampledata::MountRoots());
        compat::testing::SetManualTime(0);
        compat::testing::RunMixerOnManualClock(true);
        compat::testing::CaptureMixerOutput(true);
        fpManager = LISoundManager::Get();
        ASSERT_NE(fpManager, nullptr);
        fListener.currentFrame = &fFrame;
        // Lines written during set-up are dropped here, because several tests expect an empty log
        // or an exact number of lines.
        testlog::Clear();
    }
    void TearDown() override
    {
        // The base is torn down while the mixer still follows the manual clock. The switches reach
        // beyond this fixture, so they are put back for the tests that follow.
        ServiceTest::TearDown();
        compat::testing::CaptureMixerOutput(false);
        compat::testing::RunMixerOnManualClock(false);
        compat::testing::UseSystemTime();
    }
    // The number goes up first, so a notice given during the pass carries the number of that pass,
    // counted from 1. Time moves before the listeners run, so they see the state after these 10
    // ms: after Frames(30) a playing stream stands at 0.3 s.
    void Frames(int aCount)
    {
        for (int i = 0; i < aCount; ++i) {
            ++fFrame;
            compat::testing::AdvanceManualTime(10);
            LFrameManager::Get()->NotifyListeners();
        }
    }
    // The lines the frame manager writes for a listener it does not hold.
    int RemoveErrors() const
    {
        int count = 0;
        for (const std::string& line : LogLines())
            count += line.find("Remove listener error.") != std::string::npos ? 1 : 0;
        return count;
    }

    LISoundManager* fpManager = nullptr;
    Listener fListener;
    int fFrame = 0;
};

TEST_F(SoundTest, AStreamEndsWithOneNoticeFromTheFramePass)
{
    LISoundPlayer* player = fpManager->CreateStream(LString(u"voice"), LString(u"//sounds/test/tone_1s.ogg"));
    ASSERT_NE(player, nullptr);
    EXPECT_THAT(Narrow(player->ToString()), MatchesRegex("\\[LSoundPlayerFMOD <[0-9a-f]+>\\]"));
    EXPECT_EQ(Narrow(player->GetName()), "voice");
    EXPECT_FLOAT_EQ(player->GetLength(), 1.0f);
    LaterListener later;
    // The value 1.0 puts this listener behind the player in the pass, although it is added before
    // the player starts. The count of missed calls below depends on that order.
    LFrameManager::Get()->AddListener(&later, 1.0f);
    player->SetListener(&fListener);
    player->Play();
    // 99 frames are 990 ms of a 1 s sound, so neither the end nor its notice may show yet. The
    // next 21 frames go well past the end, to catch a second notice too.
    Frames(99);
    EXPECT_TRUE(fListener.ids.empty());
    EXPECT_FALSE(player->IsFinished());
    Frames(21);

    // Frame 100 mixes the last of the sound; frame 101's mixing finds the
    // end, its pass gives the notice, and the listeners after the player
    // miss that pass.
    ASSERT_THAT(fListener.ids, ElementsAre("voice"));
    EXPECT_THAT(fListener.frames, ElementsAre(101));
    EXPECT_EQ(later.calls, 120 - 1);
    EXPECT_TRUE(player->IsFinished());
    EXPECT_FLOAT_EQ(player->GetPosition(), 1.0f);
    EXPECT_TRUE(LogLines().empty());

    std::vector<float> out = compat::testing::TakeMixerOutput();
    EXPECT_NEAR(Peak(out), 0.5f, 0.03f);
    // The listener lives on the stack, so it has to leave the frame manager before the test
    // returns.
    LFrameManager::Get()->RemoveListener(&later);
    delete player;
}

TEST_F(SoundTest, StreamsAndSamplesOfEveryFormatPlay)
{
    struct Case
    {
        bool stream;
        const char16_t* path;
        float length;
    };
    const Case cases[] = {
        {true, u"//sounds/test/tone_1s.mp2", 1.008f},
        {true, u"//sounds/test/tone_half_s.wav", 0.5f},
        {false, u"//sounds/test/tone_half_s.wav", 0.5f},
        {false, u"//sounds/test/tone_1s.ogg", 1.0f},
        {false, u"//sounds/test/tone_1s.mp2", 1.008f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(LString(c.path)) + (c.stream ? " stream" : " sample"));
        LISoundPlayer* player = c.stream ? fpManager->CreateStream(LString(u"s"), LString(c.path))
                                         : fpManager->CreateSample(LString(u"s"), LString(c.path));
        ASSERT_NE(player, nullptr);
        EXPECT_NEAR(player->GetLength(), c.length, 0.001f);
        EXPECT_FALSE(player->IsFinished());
        player->SetListener(&fListener);
        // Drops the output gathered before Play, so the peak below belongs to this player alone.
        compat::testing::TakeMixerOutput();
        player->Play();
        Frames(20);
        // 20 frames are 0.2 s; the tolerance lets the reported position be one 10 ms frame off.
        EXPECT_NEAR(player->GetPosition(), 0.2f, 0.011f);
        EXPECT_NEAR(player->GetLevel(), 0.5f, 0.05f);
        EXPECT_FALSE(player->IsFinished());
        EXPECT_NEAR(Peak(compat::testing::TakeMixerOutput()), 0.5f, 0.05f);
        // Runs past the end whatever the length: 0.5 s gives 50 + 5 = 55 frames on top of the 20
        // already played, and 1.008 s gives 100 + 5 = 105.
        Frames(static_cast<int>(c.length * 100) + 5);
        EXPECT_TRUE(player->IsFinished());
        // The rest of the sound falls in this window, and taking it leaves the next five frames to
        // show pure silence.
        EXPECT_EQ(Peak(compat::testing::TakeMixerOutput()) > 0.0f, true);
        Frames(5);
        EXPECT_EQ(Peak(compat::testing::TakeMixerOutput()), 0.0f);
        // Only streams give the end notice.
        EXPECT_EQ(fListener.ids.size(), c.stream ? 1u : 0u);
        // The cases share one listener, so its notices must not carry over into the next count.
        fListener.ids.clear();
        delete player;
    }
}

// The volume is clamped to 0..1, multiplied by 255 and cut to a whole step: 0.5 gives 127.5, so
// 127, and 0.25 gives 63.75, so 63. The mixer's gain is then step / 255, which is why 0.5 is heard
// as 0.498.
TEST_F(SoundTest, VolumeMapsZeroToOneOnto255Steps)
{
    const struct
    {
        float volume;
        int expected;
    } cases[] = {{1.0f, 255}, {1.7f, 255}, {-1.0f, 0}, {0.5f, 127}, {0.25f, 63}, {0.0f, 0},
                 // A scene's volume factor past the float range times a master
                 // volume of 0 is no number: silence.
                 {std::numeric_limits<float>::quiet_NaN(), 0}};
    LISoundPlayer* player = fpManager->CreateSample(LString(u"s"), LString(u"//sounds/test/tone_half_s.wav"));
    ASSERT_NE(player, nullptr);
    compat::testing::TakeMixerOutput();
    player->Play();
    Frames(10);
    // The peak at the starting volume. Later peaks are divided by it, so the checks do not depend
    // on how loud the file is; the assertion below keeps that divisor away from zero.
    const float full = Peak(compat::testing::TakeMixerOutput());
    ASSERT_GT(full, 0.4f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume);
        // Set before Play, and while playing.
        player->SetVolume(c.volume);
        // Play starts the sample from its beginning. Each case uses 16 frames, so without the
        // restart the half-second sound would be over before the later cases.
        player->Play();
        Frames(10);
        // This window covers the same first ten frames as the reference, so the ratio can be
        // checked tightly. The second window covers a later stretch of the tone and needs a wider
        // tolerance.
        EXPECT_NEAR(Peak(compat::testing::TakeMixerOutput()) / full, c.expected / 255.0f, 1e-4f);
        // Going to full volume first makes the next call a real change on a playing sound, not a
        // repeat of the value already set.
        player->SetVolume(1.0f);
        player->SetVolume(c.volume);
        // The frame in which the change takes effect is discarded, so the following window
        // measures the settled level.
        Frames(1);
        compat::testing::TakeMixerOutput();
        Frames(5);
        EXPECT_NEAR(Peak(compat::testing::TakeMixerOutput()) / full, c.expected / 255.0f, 0.02f);
    }
    delete player;
}

TEST_F(SoundTest, PauseResumesAndStopRestartsAStream)
{
    LISoundPlayer* player = fpManager->CreateStream(LString(u"s"), LString(u"//sounds/test/tone_1s.ogg"));
    ASSERT_NE(player, nullptr);
    player->Play();
    Frames(30);
    player->Pause();
    EXPECT_NEAR(player->GetPosition(), 0.3f, 0.001f);
    // Time passes but the position must hold at 0.3 s. Play then goes on from there, and 20 frames
    // bring it to 0.5 s.
    Frames(30);
    compat::testing::TakeMixerOutput();
    EXPECT_NEAR(player->GetPosition(), 0.3f, 0.001f);
    player->Play();
    Frames(20);
    EXPECT_NEAR(player->GetPosition(), 0.5f, 0.001f);
    player->Stop();
    // Takes the sound played between resuming and Stop; what is captured after this shows whether
    // Stop silenced the stream.
    EXPECT_EQ(Peak(compat::testing::TakeMixerOutput()) > 0.4f, true);
    Frames(5);
    EXPECT_EQ(Peak(compat::testing::TakeMixerOutput()), 0.0f);
    player->Play();
    // Ten frames after Stop and Play the position is 0.1 s, not 0.6 s: Stop rewinds, where Pause
    // does not.
    Frames(10);
    EXPECT_NEAR(player->GetPosition(), 0.1f, 0.001f);
    player->SetPosition(0.75f);
    // Read without a frame in between, so a seek must show in the position at once.
    EXPECT_NEAR(player->GetPosition(), 0.75f, 0.001f);
    EXPECT_TRUE(LogLines().empty());
    delete player;
}

TEST_F(SoundTest, ALoopingStreamNeverEnds)
{
    LISoundPlayer* player = fpManager->CreateStream(LString(u"loop"), LString(u"//sounds/test/tone_1s.ogg"));
    ASSERT_NE(player, nullptr);
    player->SetListener(&fListener);
    player->SetLoop(true);
    player->Play();
    // 3.5 s of a 1 s sound are three full rounds and a half, hence position 0.5 and no notice from
    // the three ends passed.
    Frames(350);
    EXPECT_TRUE(fListener.ids.empty());
    EXPECT_NEAR(player->GetPosition(), 0.5f, 0.001f);
    EXPECT_GT(player->GetLevel(), 0.4f);
    // Looping off again: this pass is the last.
    player->SetLoop(false);
    // Half a second of the round is left, so 60 frames cover the end and the pass that reports it.
    Frames(60);
    EXPECT_THAT(fListener.ids, ElementsAre("loop"));
    delete player;
}

TEST_F(SoundTest, OnlyTheHeldListenerCanBeRemoved)
{
    LISoundPlayer* player = fpManager->CreateStream(LString(u"kept"), LString(u"//sounds/test/tone_half_s.wav"));
    ASSERT_NE(player, nullptr);
    Listener other;
    player->SetListener(&other);
    // A player holds one listener: this call replaces the first, and removing the replaced one
    // must leave the new one in place.
    player->SetListener(&fListener);
    player->RemoveListener(&other);
    player->Play();
    Frames(60);
    EXPECT_THAT(fListener.ids, ElementsAre("kept"));
    EXPECT_TRUE(other.ids.empty());

    // Without a listener the end passes silently and the pass goes on.
    player->RemoveListener(&fListener);
    LaterListener later;
    LFrameManager::Get()->AddListener(&later, 1.0f);
    // Play on a finished stream starts it over, so a second end comes within these 60 frames. The
    // notice count stays at the 1 from the first round.
    player->Play();
    Frames(60);
    EXPECT_EQ(fListener.ids.size(), 1u);
    // All 60 calls arrive, whereas a pass in which a notice is given stops before this listener.
    EXPECT_EQ(later.calls, 60);
    EXPECT_TRUE(player->IsFinished());
    LFrameManager::Get()->RemoveListener(&later);
    delete player;
}

TEST_F(SoundTest, SamplesIgnoreLoopPositionAndListeners)
{
    LISoundPlayer* player = fpManager->CreateSample(LString(u"s"), LString(u"//sounds/test/tone_half_s.wav"));
    ASSERT_NE(player, nullptr);
    Listener other;
    player->SetListener(&fListener);
    player->RemoveListener(&other);
    player->SetLoop(true);
    player->SetPosition(0.3f);
    player->Play();
    // The 0.3 set above would show here if samples took a position.
    EXPECT_EQ(player->GetPosition(), 0.0f);
    // 0.6 s outlasts the 0.5 s sample, so a loop that took effect would leave it unfinished.
    Frames(60);
    EXPECT_TRUE(player->IsFinished());
    EXPECT_TRUE(fListener.ids.empty());
    EXPECT_EQ(player->GetLevel(), 0.0f);
    // Checked before the delete, because deleting a sample writes the frame manager's line for an
    // absent listener.
    EXPECT_TRUE(LogLines().empty());
    delete player;
}

// The listener deletes the player that tells it; nothing of the player is
// used after the notice.
TEST_F(SoundTest, AListenerMayDeleteThePlayerThatTellsIt)
{
    LISoundPlayer* player = fpManager->CreateStream(LString(u"gone"), LString(u"//sounds/test/tone_half_s.wav"));
    ASSERT_NE(player, nullptr);
    LaterListener later;
    LFrameManager::Get()->AddListener(&later, 1.0f);
    player->SetListener(&fListener);
    // From here the listener owns the player, so this test has no delete of its own.
    fListener.playerToDelete = player;
    player->Play();
    Frames(60);
    EXPECT_THAT(fListener.ids, ElementsAre("gone"));
    EXPECT_EQ(fListener.playerToDelete, nullptr);
    // The pass that gave the notice ended there, so this listener misses one of the 60.
    EXPECT_EQ(later.calls, 60 - 1);
    // The deleted player's stream had already left the frame manager.
    EXPECT_EQ(RemoveErrors(), 1);
    LFrameManager::Get()->RemoveListener(&later);
}

TEST_F(SoundTest, StopAndDeleteInEitherOrder)
{
    // Stop takes a stream player out of the frame manager, and deleting takes
    // any player out, whether or not it is in; the frame manager's line for
    // an absent one is expected.
    const struct
    {
        bool stream;
        bool stop;
        int frames;
        // How the counts arise: a stream deleted while playing is still held, so 0. After Stop, or
        // after its end at 0.5 s, it has already left, so the delete asks in vain and gives 1. A
        // sample is not held at all: its delete gives 1, and Stop adds nothing.
        int removeErrors;
    } cases[] = {
        {true, false, 10, 0}, {true, true, 10, 1}, {true, false, 70, 1},
        {false, false, 10, 1}, {false, true, 10, 1}, {false, true, 70, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stream ? "stream" : "sample") + (c.stop ? " stopped" : "") + " after " +
                     std::to_string(c.frames));
        testlog::Clear();
        LString path(u"//sounds/test/tone_half_s.wav");
        LISoundPlayer* player = c.stream ? fpManager->CreateStream(LString(u"s"), path)
                                         : fpManager->CreateSample(LString(u"s"), path);
        ASSERT_NE(player, nullptr);
        player->Play();
        Frames(c.frames);
        if (c.stop)
            player->Stop();
        delete player;
        // Drops what was heard before the delete, so the two frames below can show that no sound
        // outlives its player.
        compat::testing::TakeMixerOutput();
        Frames(2);
        EXPECT_EQ(RemoveErrors(), c.removeErrors);
        // The total must match as well, so a line of any other kind fails the case.
        EXPECT_EQ(LogLines().size(), static_cast<std::size_t>(c.removeErrors));
        EXPECT_EQ(Peak(compat::testing::TakeMixerOutput()), 0.0f);
    }
}

TEST_F(SoundTest, PlayersLeftAtShutDownMakeNoNewFrameManager)
{
    LISoundPlayer* stream = fpManager->CreateStream(LString(u"s"), LString(u"//sounds/test/tone_half_s.wav"));
    LISoundPlayer* sample = fpManager->CreateSample(LString(u"t"), LString(u"//sounds/test/tone_half_s.wav"));
    ASSERT_TRUE(stream != nullptr && sample != nullptr);
    stream->Play();
    // Takes the service away from the cleaner, so ShutDown leaves it alive for the two players;
    // the test deletes it last.
    ASSERT_TRUE(LCleaner::Get()->RemoveInstance(fpManager));
    ShutDown();
    ASSERT_EQ(LFrameManager::GetExisting(), nullptr);
    // These calls and the deletes below run with the frame manager gone. They have to look for an
    // existing one and must not ask for it in a way that creates it.
    stream->Pause();
    stream->Stop();
    stream->Close();
    delete stream;
    delete sample;
    EXPECT_EQ(LFrameManager::GetExisting(), nullptr);
    delete fpManager;
}

TEST_F(SoundTest, UnreadableFilesGiveTheFailureLineAndNoPlayer)
{
    const char* kSource = "vexa/Sound/LSoundManagerFMOD.cpp";
    EXPECT_EQ(fpManager->CreateStream(LString(u"s"), LString(u"//sounds/test/missing.ogg")), nullptr);
    // This file and the next are images, so they fail as sounds, while the first path stands for a
    // missing file.
    EXPECT_EQ(fpManager->CreateSample(LString(u"s"), LString(u"//textures/test/gradient24_top.tga")), nullptr);
    EXPECT_EQ(fpManager->CreateStream(LString(u"s"), LString(u"//textures/test/gradient3x2.bmp")), nullptr);
    // No frame manager exists yet: the deleted players make none (and so
    // write no line for leaving it).
    std::vector<std::string> lines = LogLines();
    // Exactly one line for each failed call, in call order, which the indexed checks below rely
    // on.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_THAT(lines[0], MatchesRegex(testlog::LinePattern("ERROR: ", kSource,
                                                            "CreateStream failure: //sounds/test/missing.ogg")));
    EXPECT_THAT(lines[1], MatchesRegex(testlog::LinePattern(
                              "ERROR: ", kSource, "CreateSample failure: //textures/test/gradient24_top.tga")));
    EXPECT_THAT(lines[2], MatchesRegex(testlog::LinePattern(
                              "ERROR: ", kSource, "CreateStream failure: //textures/test/gradient3x2.bmp")));
    EXPECT_EQ(LFrameManager::GetExisting(), nullptr);
}

TEST_F(SoundTest, TheServiceIsMadeOnceAndAgainAfterShutDown)
{
    EXPECT_EQ(LISoundManager::Get(), fpManager);
    LSoundManagerFMODCreator creator;
    EXPECT_EQ(Narrow(creator.GetId()), "soundmanager");
    EXPECT_THAT(Narrow(creator.ToString()), MatchesRegex("\\[LSoundManagerFMODCreator <[0-9a-f]+>\\]"));
    EXPECT_THAT(Narrow(fpManager->ToString()), MatchesRegex("\\[LSoundManagerFMOD <[0-9a-f]+>\\]"));
    EXPECT_EQ(compat::testing::MixerRate(), 44100);
    // What the cleaner does at shut-down; deleting the service closes the
    // mixer. There is no destroyed flag, so the next call makes a new one.
    ASSERT_TRUE(LCleaner::Get()->RemoveInstance(fpManager));
    // Possible because the cleaner no longer holds the service; otherwise it would be deleted a
    // second time at shut-down. fpManager must not be used after this.
    delete fpManager;
    EXPECT_EQ(compat::testing::MixerRate(), 0);
    LISoundManager* again = LISoundManager::Get();
    // A new object may land on the old address, so the test asks for a service and a reopened
    // mixer, not for a different pointer.
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(compat::testing::MixerRate(), 44100);
}

// Without the creator the service cannot be made; the accessor says so and
// tries again on its next call.
class SoundServiceTest : public ServiceTest
{
};

TEST_F(SoundServiceTest, AServiceThatCannotBeMadeIsReportedAndTriedAgain)
{
    EXPECT_EQ(LISoundManager::Get(), nullptr);
    std::vector<std::string> lines = LogLines();
    // Guards back() below. Just the last line is compared, so other lines may come before it.
    ASSERT_FALSE(lines.empty());
    EXPECT_THAT(lines.back(), MatchesRegex(testlog::LinePattern("ERROR: ", "vexa/Sound/LISoundManager.cpp",
                                                                "LISoundManager creation failure.")));
    EXPECT_EQ(compat::testing::MixerRate(), 0);

    // The creator arrives after the failed call, so success below shows that the failure was not
    // remembered.
    LRegistry::Get()->AddCreator(LNEW LSoundManagerFMODCreator());
    testlog::Clear();
    EXPECT_NE(LISoundManager::Get(), nullptr);
    EXPECT_TRUE(LogLines().empty());
}

} // namespace VEXA_FILE_NAMESPACE
