#include "fmod3/fmod.h"

#include "testing.h"
#include "winmm/timeapi.h"

#include "SampleData.h"

#include "memory/LHeap.h"
#include "memory/LMemoryManager.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

std::string SoundPath(const char* apName)
{
    return sampledata::FixtureFolder() + "/sounds/test/" + apName;
}

// The generated test sounds: sine tones of amplitude 0.5.
struct Tone
{
    const char* name;
    int rate;
    unsigned int frames;
    int lengthMs;
    double frequency;
};

const Tone kTones[] = {
    {"tone_1s.ogg", 44100, 44100, 1000, 440.0},
    // Layer II frames hold 1152 samples: 42 of them for one second.
    {"tone_1s.mp2", 48000, 48384, 1008, 660.0},
    {"tone_half_s.wav", 22050, 11025, 500, 880.0},
};

// Frequency of the left channel from its rising zero crossings.
double Frequency(const std::vector<float>& aStereo, int aRate, std::size_t aFirst, std::size_t aCount)
{
    int crossings = 0;
    std::size_t first = 0, last = 0;
    for (std::size_t i = aFirst + 1; i < aFirst + aCount && 2 * i < aStereo.size(); ++i) {
        if (aStereo[2 * (i - 1)] < 0.0f && aStereo[2 * i] >= 0.0f) {
            if (crossings == 0)
                first = i;
            last = i;
            ++crossings;
        }
    }
    if (crossings < 2)
        return 0.0;
    return (crossings - 1) * static_cast<double>(aRate) / static_cast<double>(last - first);
}

float Peak(const std::vector<float>& aStereo, std::size_t aFirst, std::size_t aCount)
{
    float peak = 0.0f;
    for (std::size_t i = 2 * aFirst; i < 2 * (aFirst + aCount) && i < aStereo.size(); ++i)
        peak = std::max(peak, std::fabs(aStereo[i]));
    return peak;
}

struct EndRecord
{
    int calls = 0;
    DWORD at = 0;
};

signed char RecordEnd(FSOUND_STREAM*, void* apBuffer, int aLength, void* apUserData)
{
    EndRecord* record = static_cast<EndRecord*>(apUserData);
    EXPECT_EQ(apBuffer, nullptr);
    EXPECT_EQ(aLength, 0);
    ++record->calls;
    record->at = timeGetTime();
    return 0;
}

// Runs the mixer on the manual clock and records its output.
class MixerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        compat::testing::SetManualTime(0);
        compat::testing::RunMixerOnManualClock(true);
        ASSERT_EQ(FSOUND_Init(44100, 32, 0), 1);
        compat::testing::CaptureMixerOutput(true);
    }
    void TearDown() override
    {
        FSOUND_Close();
        compat::testing::CaptureMixerOutput(false);
        compat::testing::RunMixerOnManualClock(false);
        compat::testing::UseSystemTime();
    }
    // Advances the manual clock in steps of 10 ms, as frames would.
    static void Run(int aMilliseconds)
    {
        for (int t = 0; t < aMilliseconds; t += 10)
            compat::testing::AdvanceManualTime(10);
    }
};

TEST_F(MixerTest, FilesDecodeToTheirLengthAndRate)
{
    for (const Tone& tone : kTones) {
        SCOPED_TRACE(tone.name);
        FSOUND_STREAM* stream = FSOUND_Stream_Open(SoundPath(tone.name).c_str(), FSOUND_LOOP_NORMAL, 0, 0);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(FSOUND_Stream_GetLengthMs(stream), tone.lengthMs);
        EXPECT_EQ(FSOUND_Stream_GetTime(stream), 0);
        FSOUND_Stream_Close(stream);

        FSOUND_SAMPLE* sample = FSOUND_Sample_Load(FSOUND_FREE, SoundPath(tone.name).c_str(), FSOUND_LOOP_OFF, 0, 0);
        ASSERT_NE(sample, nullptr);
        int frequency = 0;
        EXPECT_EQ(FSOUND_Sample_GetDefaults(sample, &frequency, nullptr, nullptr, nullptr), 1);
        EXPECT_EQ(frequency, tone.rate);
        EXPECT_EQ(FSOUND_Sample_GetLength(sample), tone.frames);
        FSOUND_Sample_Free(sample);
    }
}

TEST_F(MixerTest, NamesAreFoundWhateverTheirLetterCaseAsLatin1Text)
{
    // The data's names need not match the case of the files on disk, and
    // names are 8-bit text: byte E9 is the e with an acute accent.
    {
        std::ifstream in(SoundPath("tone_half_s.wav"), std::ios::binary);
        std::ofstream("caf\xC3\xA9.wav", std::ios::binary) << in.rdbuf();
    }
    const std::string folder = sampledata::FixtureFolder();
    const struct
    {
        std::string name;
        unsigned int frames;
        int lengthMs;
    } cases[] = {
        {folder + "/SOUNDS/Test/Tone_1s.OGG", 44100, 1000},
        {folder + "/sounds/TEST/TONE_HALF_S.wav", 11025, 500},
        {"CAF\xE9.Wav", 11025, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FSOUND_STREAM* stream = FSOUND_Stream_Open(c.name.c_str(), FSOUND_LOOP_NORMAL, 0, 0);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(FSOUND_Stream_GetLengthMs(stream), c.lengthMs);
        FSOUND_Stream_Close(stream);
        FSOUND_SAMPLE* sample = FSOUND_Sample_Load(FSOUND_FREE, c.name.c_str(), FSOUND_LOOP_OFF, 0, 0);
        ASSERT_NE(sample, nullptr);
        EXPECT_EQ(FSOUND_Sample_GetLength(sample), c.frames);
        FSOUND_Sample_Free(sample);
    }
    // Another accented letter is another name: only ASCII letters match in
    // either case.
    EXPECT_EQ(FSOUND_Stream_Open("CAF\xC9.wav", FSOUND_LOOP_NORMAL, 0, 0), nullptr);
    std::remove("caf\xC3\xA9.wav");
}

TEST_F(MixerTest, StreamsPlayTheirToneAtTheMixerRateAndEndOnce)
{
    for (const Tone& tone : kTones) {
        SCOPED_TRACE(tone.name);
        FSOUND_STREAM* stream = FSOUND_Stream_Open(SoundPath(tone.name).c_str(), FSOUND_LOOP_NORMAL, 0, 0);
        ASSERT_NE(stream, nullptr);
        FSOUND_Stream_SetLoopCount(stream, 0);
        EndRecord end;
        compat::testing::TakeMixerOutput();
        DWORD start = timeGetTime();
        int channel = FSOUND_Stream_Play(FSOUND_FREE, stream);
        ASSERT_GE(channel, 0);
        FSOUND_Stream_SetEndCallback(stream, RecordEnd, &end);
        Run(tone.lengthMs + 300);

        EXPECT_EQ(end.calls, 1);
        EXPECT_NEAR(static_cast<double>(end.at - start), tone.lengthMs, 12.0);
        EXPECT_EQ(FSOUND_Stream_GetTime(stream), FSOUND_Stream_GetLengthMs(stream));
        EXPECT_EQ(FSOUND_IsPlaying(channel), 0);

        std::vector<float> out = compat::testing::TakeMixerOutput();
        std::size_t played = static_cast<std::size_t>(tone.lengthMs) * 44100 / 1000;
        EXPECT_NEAR(Frequency(out, 44100, 0, played - 500), tone.frequency, tone.frequency * 0.01);
        // Away from the edges, where lossy coders ring.
        EXPECT_NEAR(Peak(out, played / 10, played * 8 / 10), 0.5f, 0.05f);
        // Both sides carry the tone, and nothing follows the end.
        EXPECT_NEAR(out[2 * 1000], out[2 * 1000 + 1], 1e-6f);
        EXPECT_EQ(Peak(out, played + 600, 44100 / 10), 0.0f);
        FSOUND_Stream_Close(stream);
    }
}

TEST_F(MixerTest, VolumeScalesTheOutputAndTheLevels)
{
    FSOUND_SAMPLE* sample = FSOUND_Sample_Load(FSOUND_FREE, SoundPath("tone_1s.ogg").c_str(), FSOUND_LOOP_OFF, 0, 0);
    ASSERT_NE(sample, nullptr);
    int channel = FSOUND_PlaySound(FSOUND_FREE, sample);
    ASSERT_GE(channel, 0);
    FSOUND_SetVolume(channel, 127);
    compat::testing::TakeMixerOutput();
    Run(100);
    std::vector<float> out = compat::testing::TakeMixerOutput();
    EXPECT_NEAR(Peak(out, 0, out.size() / 2), 0.5f * 127 / 255, 0.02f);
    float left = -1.0f, right = -1.0f;
    EXPECT_EQ(FSOUND_GetCurrentLevels(channel, &left, &right), 1);
    EXPECT_NEAR(left, 0.5f * 127 / 255, 0.02f);
    EXPECT_NEAR(right, left, 1e-6f);
    // 100 ms at the sample's own rate.
    EXPECT_NEAR(static_cast<double>(FSOUND_GetCurrentPosition(channel)), 4410.0, 2.0);

    FSOUND_SetVolume(channel, 0);
    Run(50);
    out = compat::testing::TakeMixerOutput();
    EXPECT_EQ(Peak(out, 0, out.size() / 2), 0.0f);
    FSOUND_Sample_Free(sample);
}

TEST_F(MixerTest, StoppedStreamsKeepTheirTimeAndLoopingStreamsNeverEnd)
{
    FSOUND_STREAM* stream = FSOUND_Stream_Open(SoundPath("tone_1s.ogg").c_str(), FSOUND_LOOP_NORMAL, 0, 0);
    ASSERT_NE(stream, nullptr);
    EndRecord end;
    FSOUND_Stream_SetEndCallback(stream, RecordEnd, &end);
    FSOUND_Stream_Play(FSOUND_FREE, stream);
    Run(300);
    FSOUND_Stream_Stop(stream);
    EXPECT_NEAR(FSOUND_Stream_GetTime(stream), 300, 1);
    Run(300);
    EXPECT_NEAR(FSOUND_Stream_GetTime(stream), 300, 1);

    FSOUND_Stream_SetTime(stream, 900);
    FSOUND_Stream_SetLoopCount(stream, -1);
    int channel = FSOUND_Stream_Play(FSOUND_FREE, stream);
    Run(2500);
    EXPECT_EQ(end.calls, 0);
    EXPECT_EQ(FSOUND_IsPlaying(channel), 1);
    // 900 + 2500 ms into a 1-second loop.
    EXPECT_NEAR(FSOUND_Stream_GetTime(stream), 400, 1);
    std::vector<float> out = compat::testing::TakeMixerOutput();
    EXPECT_GT(Peak(out, out.size() / 2 - 4410, 4410), 0.45f);
    FSOUND_Stream_Close(stream);
}

TEST_F(MixerTest, ChannelNumbersOfEndedSoundsReachNothing)
{
    FSOUND_SAMPLE* first = FSOUND_Sample_Load(FSOUND_FREE, SoundPath("tone_half_s.wav").c_str(), FSOUND_LOOP_OFF, 0, 0);
    FSOUND_SAMPLE* second = FSOUND_Sample_Load(FSOUND_FREE, SoundPath("tone_1s.ogg").c_str(), FSOUND_LOOP_OFF, 0, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    int old = FSOUND_PlaySound(FSOUND_FREE, first);
    Run(600);
    EXPECT_EQ(FSOUND_IsPlaying(old), 0);
    int current = FSOUND_PlaySound(FSOUND_FREE, second);
    ASSERT_GE(current, 0);
    EXPECT_NE(current, old);
    EXPECT_EQ(FSOUND_StopSound(old), 0);
    EXPECT_EQ(FSOUND_SetVolume(old, 0), 0);
    EXPECT_EQ(FSOUND_IsPlaying(current), 1);
    EXPECT_EQ(FSOUND_StopSound(current), 1);
    EXPECT_EQ(FSOUND_IsPlaying(current), 0);
    FSOUND_Sample_Free(first);
    FSOUND_Sample_Free(second);
}

// Streams and samples outlive a close of the mixer, and so do the channel
// numbers their owners kept: none of them reaches a sound of the reopened one.
TEST_F(MixerTest, ChannelNumbersFromBeforeAReopenReachNothing)
{
    FSOUND_STREAM* stream = FSOUND_Stream_Open(SoundPath("tone_1s.ogg").c_str(), FSOUND_LOOP_NORMAL, 0, 0);
    FSOUND_SAMPLE* sample = FSOUND_Sample_Load(FSOUND_FREE, SoundPath("tone_1s.ogg").c_str(), FSOUND_LOOP_OFF, 0, 0);
    ASSERT_NE(stream, nullptr);
    ASSERT_NE(sample, nullptr);
    const int oldStream = FSOUND_Stream_Play(FSOUND_FREE, stream);
    const int oldSample = FSOUND_PlaySound(FSOUND_FREE, sample);
    ASSERT_GE(oldStream, 0);
    ASSERT_GE(oldSample, 0);
    FSOUND_Close();
    ASSERT_EQ(FSOUND_Init(44100, 32, 0), 1);

    const int first = FSOUND_PlaySound(FSOUND_FREE, sample);
    const int second = FSOUND_PlaySound(FSOUND_FREE, sample);
    for (int old : {oldStream, oldSample}) {
        EXPECT_NE(first, old);
        EXPECT_NE(second, old);
        EXPECT_EQ(FSOUND_IsPlaying(old), 0);
        EXPECT_EQ(FSOUND_SetVolume(old, 0), 0);
    }
    EXPECT_EQ(FSOUND_StopSound(oldSample), 0);
    FSOUND_Stream_Stop(stream);
    EXPECT_EQ(FSOUND_IsPlaying(first), 1);
    EXPECT_EQ(FSOUND_IsPlaying(second), 1);
    FSOUND_Stream_Close(stream);
    FSOUND_Sample_Free(sample);
}

// The device's thread mixes while the program runs, and the memory manager
// that serves every allocation of the program keeps no lock: mixing, decoding
// included, allocates nothing. Here the mixing runs on this thread with a
// fresh heap charged for whatever it would allocate.
TEST_F(MixerTest, MixingAllocatesNothing)
{
    compat::testing::CaptureMixerOutput(false);
    FSOUND_STREAM* stream = FSOUND_Stream_Open(SoundPath("tone_1s.ogg").c_str(), FSOUND_LOOP_NORMAL, 0, 0);
    FSOUND_SAMPLE* sample = FSOUND_Sample_Load(FSOUND_FREE, SoundPath("tone_half_s.wav").c_str(), FSOUND_LOOP_OFF, 0, 0);
    ASSERT_NE(stream, nullptr);
    ASSERT_NE(sample, nullptr);
    EndRecord end;
    FSOUND_Stream_SetEndCallback(stream, RecordEnd, &end);
    // A second pass starts the decoding over from the file's start.
    FSOUND_Stream_SetLoopCount(stream, 1);
    ASSERT_GE(FSOUND_Stream_Play(FSOUND_FREE, stream), 0);
    ASSERT_GE(FSOUND_PlaySound(FSOUND_FREE, sample), 0);
    Run(10);

    const int heap = LMemoryManager::CreateHeap(u"mixing", 0);
    ASSERT_GE(heap, 0);
    ASSERT_TRUE(LMemoryManager::PushHeap(heap));
    Run(2100);
    LMemoryManager::PopHeap();
    EXPECT_EQ(end.calls, 1);
    EXPECT_EQ(LMemoryManager::GetHeap(heap)->GetPeakBytes(), 0);
    FSOUND_Stream_Close(stream);
    FSOUND_Sample_Free(sample);
}

TEST_F(MixerTest, AllChannelsBusyRefusesAnotherSound)
{
    FSOUND_SAMPLE* sample = FSOUND_Sample_Load(FSOUND_FREE, SoundPath("tone_half_s.wav").c_str(), FSOUND_LOOP_OFF, 0, 0);
    ASSERT_NE(sample, nullptr);
    for (int i = 0; i < 32; ++i)
        EXPECT_GE(FSOUND_PlaySound(FSOUND_FREE, sample), 0);
    EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, sample), -1);
    // Freeing a playing sample stops its channels first.
    FSOUND_Sample_Free(sample);
    Run(50);
    std::vector<float> out = compat::testing::TakeMixerOutput();
    EXPECT_EQ(Peak(out, out.size() / 2 - 441, 441), 0.0f);
}

TEST_F(MixerTest, UnreadableFilesOpenNothing)
{
    const std::string empty = "empty.ogg";
    std::ofstream(empty).close();
    const std::string noise = "noise.mp2";
    {
        std::ofstream out(noise, std::ios::binary);
        for (int i = 0; i < 4000; ++i)
            out.put(static_cast<char>((i * 7919) & 0xFF));
    }
    // A WAV header that claims a vast data chunk over a few bytes.
    const std::string cut = "cut.wav";
    {
        std::ifstream in(SoundPath("tone_half_s.wav"), std::ios::binary);
        std::string bytes(64, '\0');
        in.read(&bytes[0], 64);
        bytes[40] = bytes[41] = bytes[42] = '\xFF';
        bytes[43] = '\x7F';
        std::ofstream(cut, std::ios::binary) << bytes;
    }
    for (const std::string& path : {std::string("missing.ogg"), empty, noise}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(FSOUND_Stream_Open(path.c_str(), FSOUND_LOOP_NORMAL, 0, 0), nullptr);
        EXPECT_EQ(FSOUND_Sample_Load(FSOUND_FREE, path.c_str(), FSOUND_LOOP_OFF, 0, 0), nullptr);
    }
    FSOUND_SAMPLE* sample = FSOUND_Sample_Load(FSOUND_FREE, cut.c_str(), FSOUND_LOOP_OFF, 0, 0);
    if (sample != nullptr) {
        EXPECT_LE(FSOUND_Sample_GetLength(sample), 12u);
        FSOUND_Sample_Free(sample);
    }
    EXPECT_EQ(FSOUND_Stream_Open(nullptr, FSOUND_LOOP_NORMAL, 0, 0), nullptr);
}

TEST_F(MixerTest, AStreamOfUnknownLengthPlaysToItsEndAndThenKnowsIt)
{
    // Bytes after the last Ogg page: the decoder cannot find the stream's
    // last position and gives the largest frame count it has as the length.
    const std::string path = "trailing_bytes.ogg";
    {
        std::ifstream in(SoundPath("tone_1s.ogg"), std::ios::binary);
        std::ofstream out(path, std::ios::binary);
        out << in.rdbuf() << "junk";
    }
    FSOUND_STREAM* stream = FSOUND_Stream_Open(path.c_str(), FSOUND_LOOP_NORMAL, 0, 0);
    ASSERT_NE(stream, nullptr);
    FSOUND_Stream_SetLoopCount(stream, 0);
    // Until its end is found the stream is as long as a time can be: it is
    // not finished (its time is not its length).
    EXPECT_GT(FSOUND_Stream_GetLengthMs(stream), 24 * 24 * 3600 * 1000);
    EXPECT_EQ(FSOUND_Stream_GetTime(stream), 0);
    FSOUND_Stream_SetTime(stream, 500);
    EXPECT_EQ(FSOUND_Stream_GetTime(stream), 500);
    FSOUND_Stream_SetTime(stream, 0);

    EndRecord end;
    DWORD start = timeGetTime();
    const int channel = FSOUND_Stream_Play(FSOUND_FREE, stream);
    ASSERT_GE(channel, 0);
    FSOUND_Stream_SetEndCallback(stream, RecordEnd, &end);
    // A time set far into it puts its channel past 2^32 frames.
    FSOUND_Stream_SetTime(stream, FSOUND_Stream_GetLengthMs(stream) / 2);
    EXPECT_EQ(FSOUND_GetCurrentPosition(channel), 4294967295u);
    FSOUND_Stream_SetTime(stream, 0);
    EXPECT_EQ(FSOUND_GetCurrentPosition(channel), 0u);
    Run(300);
    EXPECT_NEAR(FSOUND_Stream_GetTime(stream), 300, 1);
    Run(1000);
    EXPECT_EQ(end.calls, 1);
    EXPECT_NEAR(static_cast<double>(end.at - start), 1000.0, 12.0);
    // Played to its end, it knows its length.
    EXPECT_EQ(FSOUND_Stream_GetLengthMs(stream), 1000);
    EXPECT_EQ(FSOUND_Stream_GetTime(stream), 1000);
    FSOUND_Stream_Close(stream);
    std::remove(path.c_str());
}

TEST_F(MixerTest, ASampleThatDecodesPastTheCapIsRefusedAndStillStreams)
{
    // Silence compresses to almost nothing: a small FLAC file that would
    // decode into more than 64 MiB of stereo floats (8 Mi frames).
    const std::string path = "silence.flac";
    SF_INFO info{};
    info.samplerate = 384000;
    info.channels = 1;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    std::vector<short> zeros(1 << 16, 0);
    for (int block = 0; block <= 128; ++block)
        ASSERT_EQ(sf_writef_short(file, zeros.data(), 1 << 16), 1 << 16);
    sf_close(file);

    EXPECT_EQ(FSOUND_Sample_Load(FSOUND_FREE, path.c_str(), FSOUND_LOOP_OFF, 0, 0), nullptr);
    FSOUND_STREAM* stream = FSOUND_Stream_Open(path.c_str(), FSOUND_LOOP_NORMAL, 0, 0);
    ASSERT_NE(stream, nullptr);
    FSOUND_Stream_Close(stream);
}

// Without the manual clock the mixer plays into a device; with no sound card
// that is the dummy driver, which still takes the sound in real time.
TEST(MixerDeviceTest, SoundsEndAfterTheirLengthInRealTime)
{
    ASSERT_EQ(FSOUND_Init(44100, 32, 0), 1);
    EXPECT_TRUE(compat::testing::MixerHasDevice());
    FSOUND_SAMPLE* sample = FSOUND_Sample_Load(FSOUND_FREE, SoundPath("tone_half_s.wav").c_str(), FSOUND_LOOP_OFF, 0, 0);
    ASSERT_NE(sample, nullptr);
    auto start = std::chrono::steady_clock::now();
    int channel = FSOUND_PlaySound(FSOUND_FREE, sample);
    ASSERT_GE(channel, 0);
    while (FSOUND_IsPlaying(channel) && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_EQ(FSOUND_IsPlaying(channel), 0);
    EXPECT_GE(elapsed.count(), 400);
    EXPECT_LT(elapsed.count(), 2000);
    FSOUND_Sample_Free(sample);
    FSOUND_Close();
}

} // namespace VEXA_FILE_NAMESPACE
