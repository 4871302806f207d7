#include "bink/bink.h"
#include "fmod3/fmod.h"

#include "testing.h"

#include "SampleData.h"
#include "memory/LHeap.h"
#include "memory/LMemoryManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

// The generated test movies: 40 x 24, 10 frames at 5 per second, frame k
// (from 0) filled with kColours[k]; the alpha one has alpha 64 in its lower
// half.
constexpr UINT kWidth = 40, kHeight = 24, kFrames = 10;
const std::array<std::array<std::uint8_t, 3>, 10> kColours = {{
    {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255},
    {255, 0, 255}, {255, 255, 255}, {128, 64, 32}, {32, 64, 128}, {0, 0, 0},
}};

std::string MoviePath(const char* apName)
{
    return sampledata::FixtureFolder() + "/movies/test/" + apName;
}

// A copy of the current frame as B, G, R, A bytes.
std::vector<std::uint8_t> Copy(HBINK apBink)
{
    std::vector<std::uint8_t> pixels(kWidth * kHeight * 4, 0);
    EXPECT_EQ(BinkCopyToBuffer(apBink, pixels.data(), kWidth * 4, kHeight, 0, 0, BINKSURFACE32A), 0);
    return pixels;
}

// The frame (from 0) whose colour the top-left pixel shows, or -1.
int FrameShown(const std::vector<std::uint8_t>& aPixels)
{
    for (std::size_t k = 0; k < kColours.size(); ++k) {
        if (aPixels[2] == kColours[k][0] && aPixels[1] == kColours[k][1] && aPixels[0] == kColours[k][2])
            return static_cast<int>(k);
    }
    return -1;
}

class MovieTest : public ::testing::Test
{
protected:
    void SetUp() override { compat::testing::SetManualTime(1000); }
    void TearDown() override { compat::testing::UseSystemTime(); }
};

TEST_F(MovieTest, MoviesOpenPausedWithTheirSizeFramesRateAndAlpha)
{
    const struct
    {
        const char* name;
        bool alpha;
        UINT tracks;
    } cases[] = {{"colours.bik", false, 1}, {"colours_alpha.bik", true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HBINK bink = BinkOpen(MoviePath(c.name).c_str(), BINKALPHA);
        ASSERT_NE(bink, nullptr);
        EXPECT_EQ(bink->Width, kWidth);
        EXPECT_EQ(bink->Height, kHeight);
        EXPECT_EQ(bink->Frames, kFrames);
        EXPECT_EQ(bink->FrameNum, 1u);
        EXPECT_EQ(bink->FrameRate / bink->FrameRateDiv, 5u);
        EXPECT_EQ((bink->OpenFlags & BINKALPHA) != 0, c.alpha);
        EXPECT_EQ(bink->NumTracks, c.tracks);
        // Paused, the first frame is due and nothing after it.
        EXPECT_EQ(BinkWait(bink), 0);
        BinkDoFrame(bink);
        EXPECT_EQ(FrameShown(Copy(bink)), 0);
        BinkNextFrame(bink);
        compat::testing::AdvanceManualTime(5000);
        EXPECT_EQ(BinkWait(bink), 1);
        BinkClose(bink);
    }
}

TEST_F(MovieTest, ARateThatIsNoWholeNumberKeepsItsDivider)
{
    HBINK bink = BinkOpen(MoviePath("colours_odd_rate.bik").c_str(), BINKALPHA);
    ASSERT_NE(bink, nullptr);
    EXPECT_EQ(bink->FrameRate, 15u);
    EXPECT_EQ(bink->FrameRateDiv, 2u);
    EXPECT_EQ(bink->Frames, kFrames);
    EXPECT_EQ(bink->NumTracks, 0u);
    // Frame 2 falls due 2/15 second (133.3 ms) after frame 1.
    BinkPause(bink, 0);
    BinkDoFrame(bink);
    BinkNextFrame(bink);
    compat::testing::AdvanceManualTime(133);
    EXPECT_EQ(BinkWait(bink), 1);
    compat::testing::AdvanceManualTime(1);
    EXPECT_EQ(BinkWait(bink), 0);
    BinkClose(bink);
}

TEST_F(MovieTest, FramesFallDueAtTheRateOnlyWhileRunning)
{
    HBINK bink = BinkOpen(MoviePath("colours.bik").c_str(), 0);
    ASSERT_NE(bink, nullptr);
    EXPECT_EQ(BinkPause(bink, 0), 0);
    std::vector<int> shownAt(kFrames, -1);
    for (int t = 0; t <= 2500; t += 10) {
        if (t == 700)
            BinkPause(bink, 1);
        if (t == 1000)
            BinkPause(bink, 0);
        if (BinkWait(bink) == 0) {
            BinkDoFrame(bink);
            int frame = FrameShown(Copy(bink));
            ASSERT_EQ(frame, static_cast<int>(bink->FrameNum) - 1) << "at " << t;
            shownAt[bink->FrameNum - 1] = t;
            if (bink->FrameNum == bink->Frames)
                break;
            BinkNextFrame(bink);
        }
        compat::testing::AdvanceManualTime(10);
    }
    // 200 ms a frame, with the 300 ms pause in between.
    const std::vector<int> expected = {0, 200, 400, 600, 1100, 1300, 1500, 1700, 1900, 2100};
    EXPECT_EQ(shownAt, expected);
    BinkClose(bink);
}

TEST_F(MovieTest, GotoAndKeyFramesReachAnyFrameBothWays)
{
    HBINK bink = BinkOpen(MoviePath("colours_alpha.bik").c_str(), BINKALPHA);
    ASSERT_NE(bink, nullptr);
    // Key frames are 1, 5 and 9.
    const struct
    {
        UINT frame;
        UINT key;
    } cases[] = {{7, 5}, {3, 1}, {10, 9}, {1, 1}, {5, 5}};
    for (const auto& c : cases) {
        const UINT frame = c.frame;
        SCOPED_TRACE(frame);
        BinkGoto(bink, frame, 0);
        EXPECT_EQ(bink->FrameNum, frame);
        EXPECT_EQ(BinkWait(bink), 0);
        BinkDoFrame(bink);
        EXPECT_EQ(FrameShown(Copy(bink)), static_cast<int>(frame) - 1);
        EXPECT_EQ(BinkGetKeyFrame(bink, frame, 1), c.key);
    }
    BinkGoto(bink, 10, 0);
    BinkNextFrame(bink);
    EXPECT_EQ(bink->FrameNum, 1u);
    BinkClose(bink);
}

TEST_F(MovieTest, CopiesConvertToTheSurfaceFormatAndClip)
{
    HBINK bink = BinkOpen(MoviePath("colours_alpha.bik").c_str(), BINKALPHA);
    ASSERT_NE(bink, nullptr);
    BinkGoto(bink, 8, 0);
    BinkDoFrame(bink); // (128, 64, 32)
    const struct
    {
        int type;
        int bytes;
        std::vector<std::uint8_t> top;
        std::vector<std::uint8_t> bottom;
    } cases[] = {
        {BINKSURFACE32A, 4, {32, 64, 128, 255}, {32, 64, 128, 64}},
        {BINKSURFACE24, 3, {32, 64, 128}, {32, 64, 128}},
        // 565: red 128 >> 3 = 16, green 64 >> 2 = 16, blue 32 >> 3 = 4.
        {BINKSURFACE565, 2, {(16 << 5 | 4) & 0xFF, (16 << 11 | 16 << 5) >> 8}, {(16 << 5 | 4) & 0xFF, (16 << 11 | 16 << 5) >> 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // A 50 x 30 surface, the frame copied at (20, 10): what lies
        // outside the surface is cut off.
        const int width = 50, height = 30, pitch = width * c.bytes;
        std::vector<std::uint8_t> surface(static_cast<std::size_t>(pitch) * height, 0xAB);
        ASSERT_EQ(BinkCopyToBuffer(bink, surface.data(), pitch, height, 20, 10, c.type | BINKCOPYALL), 0);
        auto pixel = [&](int x, int y) {
            auto at = surface.begin() + y * pitch + x * c.bytes;
            return std::vector<std::uint8_t>(at, at + c.bytes);
        };
        EXPECT_EQ(pixel(20, 10), c.top);
        EXPECT_EQ(pixel(49, 10 + 11), c.top);
        EXPECT_EQ(pixel(20, 29), c.bottom);
        EXPECT_EQ(pixel(19, 10), std::vector<std::uint8_t>(c.bytes, 0xAB));
        EXPECT_EQ(pixel(20, 9), std::vector<std::uint8_t>(c.bytes, 0xAB));
    }
    std::vector<std::uint8_t> buffer(16);
    EXPECT_LT(BinkCopyToBuffer(bink, buffer.data(), 16, 1, 0, 0, 99), 0);
    BinkClose(bink);
}

TEST_F(MovieTest, SoundTracksPlayThroughTheMixerAtTheirVolume)
{
    compat::testing::RunMixerOnManualClock(true);
    ASSERT_EQ(FSOUND_Init(44100, 32, 0), 1);
    ASSERT_EQ(BinkSetSoundSystem(BinkOpenDirectSound, 0), 1);
    compat::testing::CaptureMixerOutput(true);
    HBINK bink = BinkOpen(MoviePath("colours.bik").c_str(), 0);
    ASSERT_NE(bink, nullptr);
    ASSERT_EQ(bink->NumTracks, 1u);
    auto peak = [] {
        std::vector<float> out = compat::testing::TakeMixerOutput();
        float value = 0.0f;
        for (float sample : out)
            value = std::max(value, std::fabs(sample));
        return value;
    };
    compat::testing::AdvanceManualTime(200);
    EXPECT_EQ(peak(), 0.0f); // paused
    BinkPause(bink, 0);
    compat::testing::AdvanceManualTime(300);
    EXPECT_NEAR(peak(), 0.5f, 0.05f);
    BinkSetVolume(bink, BinkGetTrackID(bink, 0), 16384);
    compat::testing::AdvanceManualTime(300);
    EXPECT_NEAR(peak(), 0.25f, 0.03f);
    BinkPause(bink, 1);
    compat::testing::AdvanceManualTime(100);
    EXPECT_EQ(peak(), 0.0f);
    BinkClose(bink);
    FSOUND_Close();
    compat::testing::CaptureMixerOutput(false);
    compat::testing::RunMixerOnManualClock(false);
}

TEST_F(MovieTest, SoundInLongDecodedFramesPlaysWholeWithoutAGap)
{
    // The track is stereo FLAC decoded in frames of 16384 samples, 2 seconds
    // of a 440 Hz tone of amplitude 0.5, alike on both sides.
    compat::testing::RunMixerOnManualClock(true);
    ASSERT_EQ(FSOUND_Init(44100, 32, 0), 1);
    ASSERT_EQ(BinkSetSoundSystem(BinkOpenDirectSound, 0), 1);
    compat::testing::CaptureMixerOutput(true);
    HBINK bink = BinkOpen(MoviePath("colours_long_sound_frames.bik").c_str(), 0);
    ASSERT_NE(bink, nullptr);
    ASSERT_EQ(bink->NumTracks, 1u);
    BinkPause(bink, 0);
    for (int t = 0; t < 2500; t += 10)
        compat::testing::AdvanceManualTime(10);
    const std::vector<float> out = compat::testing::TakeMixerOutput();
    ASSERT_EQ(out.size(), 2u * 44100 * 25 / 10);
    // A lost or repeated piece would break the period of the tone: the
    // rising zero crossings are evenly spaced from start to end.
    std::size_t crossings = 0, previous = 0, longest = 0, lastSound = 0;
    float peak = 0.0f;
    for (std::size_t i = 1; i < out.size() / 2; ++i) {
        EXPECT_EQ(out[2 * i], out[2 * i + 1]) << i;
        if (out[2 * i - 2] < 0.0f && out[2 * i] >= 0.0f) {
            if (crossings > 0)
                longest = std::max(longest, i - previous);
            previous = i;
            ++crossings;
        }
        if (std::fabs(out[2 * i]) > 0.01f)
            lastSound = i;
        peak = std::max(peak, std::fabs(out[2 * i]));
    }
    EXPECT_NEAR(static_cast<double>(crossings), 880.0, 1.0);
    EXPECT_LE(longest, 101u);
    EXPECT_NEAR(static_cast<double>(lastSound), 88200.0, 120.0);
    EXPECT_NEAR(peak, 0.5f, 0.01f);
    BinkClose(bink);
    FSOUND_Close();
    compat::testing::CaptureMixerOutput(false);
    compat::testing::RunMixerOnManualClock(false);
}

// The device's thread mixes the sound tracks while the program runs, and the
// memory manager that serves every allocation of the program keeps no lock:
// decoding a track as it plays, going back to its start and reaching its end
// allocate nothing. Here the mixing runs on this thread, on the manual clock,
// with a fresh heap charged for whatever it would allocate.
TEST_F(MovieTest, MixingSoundTracksAllocatesNothing)
{
    compat::testing::RunMixerOnManualClock(true);
    ASSERT_EQ(FSOUND_Init(44100, 32, 0), 1);
    ASSERT_EQ(BinkSetSoundSystem(BinkOpenDirectSound, 0), 1);
    HBINK bink = BinkOpen(MoviePath("colours.bik").c_str(), 0);
    ASSERT_NE(bink, nullptr);
    BinkPause(bink, 0);
    compat::testing::AdvanceManualTime(10);

    const int heap = LMemoryManager::CreateHeap(u"movie mixing", 0);
    ASSERT_GE(heap, 0);
    auto mix = [heap](int aMilliseconds) {
        ASSERT_TRUE(LMemoryManager::PushHeap(heap));
        for (int t = 0; t < aMilliseconds; t += 10)
            compat::testing::AdvanceManualTime(10);
        LMemoryManager::PopHeap();
    };
    // The level of the next 100 ms, mixed outside the heap.
    auto peak = [] {
        compat::testing::CaptureMixerOutput(true);
        compat::testing::AdvanceManualTime(100);
        float value = 0.0f;
        for (float sample : compat::testing::TakeMixerOutput())
            value = std::max(value, std::fabs(sample));
        compat::testing::CaptureMixerOutput(false);
        return value;
    };
    mix(800);
    EXPECT_NEAR(peak(), 0.5f, 0.05f);
    // Back to the first frame: the track decodes again from its start.
    BinkGoto(bink, 1, 0);
    mix(800);
    EXPECT_NEAR(peak(), 0.5f, 0.05f);
    // On to the end of the track and past it.
    mix(1500);
    EXPECT_EQ(peak(), 0.0f);
    EXPECT_EQ(LMemoryManager::GetHeap(heap)->GetPeakBytes(), 0);
    BinkClose(bink);
    FSOUND_Close();
    compat::testing::RunMixerOnManualClock(false);
}

TEST_F(MovieTest, TheDevicesThreadDecodesTracksWithoutTheProgramsAllocator)
{
    // The mixer on the audio device's own thread, as in the game: the
    // program's allocator serves the main thread only, so while the main
    // thread waits, no block may be charged to the heap it has pushed.
    ASSERT_EQ(FSOUND_Init(44100, 32, 0), 1);
    ASSERT_EQ(BinkSetSoundSystem(BinkOpenDirectSound, 0), 1);
    compat::testing::CaptureMixerOutput(true);
    HBINK bink = BinkOpen(MoviePath("colours.bik").c_str(), 0);
    ASSERT_NE(bink, nullptr);
    BinkPause(bink, 0);
    const int index = LMemoryManager::CreateHeap(u"mixer thread", 0);
    ASSERT_GT(index, 0);
    // The heap pushed while the main thread waits, half a second at least
    // and on until the device's thread has played the track loud (on a
    // loaded machine it may start late), for at most 30 seconds; the output
    // is taken between the waits, with the heap popped.
    float peak = 0.0f;
    const auto start = std::chrono::steady_clock::now();
    for (auto waited = std::chrono::steady_clock::duration();
         (peak <= 0.25f || waited < std::chrono::milliseconds(500)) && waited < std::chrono::seconds(30);
         waited = std::chrono::steady_clock::now() - start) {
        ASSERT_TRUE(LMemoryManager::PushHeap(index));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        LMemoryManager::PopHeap();
        for (float sample : compat::testing::TakeMixerOutput())
            peak = std::max(peak, std::fabs(sample));
    }
    EXPECT_EQ(LMemoryManager::GetHeap(index)->GetPeakBytes(), 0);
    EXPECT_GT(peak, 0.25f); // the track did play meanwhile
    BinkClose(bink);
    FSOUND_Close();
    compat::testing::CaptureMixerOutput(false);
}

TEST_F(MovieTest, NamesAreFoundWhateverTheirLetterCase)
{
    // The data's names need not match the case of the files on disk; the
    // sound track is read from the same file.
    compat::testing::RunMixerOnManualClock(true);
    ASSERT_EQ(FSOUND_Init(44100, 32, 0), 1);
    ASSERT_EQ(BinkSetSoundSystem(BinkOpenDirectSound, 0), 1);
    compat::testing::CaptureMixerOutput(true);
    HBINK bink = BinkOpen((sampledata::FixtureFolder() + "/MOVIES/Test/Colours.BIK").c_str(), 0);
    ASSERT_NE(bink, nullptr);
    EXPECT_EQ(bink->Frames, kFrames);
    BinkDoFrame(bink);
    EXPECT_EQ(FrameShown(Copy(bink)), 0);
    BinkPause(bink, 0);
    compat::testing::AdvanceManualTime(300);
    float peak = 0.0f;
    for (float sample : compat::testing::TakeMixerOutput())
        peak = std::max(peak, std::fabs(sample));
    EXPECT_GT(peak, 0.4f);
    BinkClose(bink);
    FSOUND_Close();
    compat::testing::CaptureMixerOutput(false);
    compat::testing::RunMixerOnManualClock(false);
}

TEST_F(MovieTest, FilesWithoutAPlayableVideoOpenNothing)
{
    std::ofstream("empty.bik").close();
    {
        std::ofstream out("noise.bik", std::ios::binary);
        for (int i = 0; i < 5000; ++i)
            out.put(static_cast<char>((i * 7919 + 13) & 0xFF));
    }
    // The first kilobyte of a movie: a container whose video never arrives.
    {
        std::ifstream in(MoviePath("colours.bik"), std::ios::binary);
        std::string head(1024, '\0');
        in.read(&head[0], 1024);
        std::ofstream("cut.bik", std::ios::binary) << head;
    }
    const std::string sound = sampledata::FixtureFolder() + "/sounds/test/tone_half_s.wav";
    for (const std::string& path : {std::string("missing.bik"), std::string("empty.bik"), std::string("noise.bik"),
                                    std::string("cut.bik"), sound}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(BinkOpen(path.c_str(), BINKALPHA), nullptr);
    }
    EXPECT_EQ(BinkOpen(nullptr, 0), nullptr);
}

} // namespace VEXA_FILE_NAMESPACE
