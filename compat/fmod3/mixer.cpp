#include "fmod3/mixer.h"

#include "fmod3/fmod.h"
#include "fmod3/testing.h"
#include "winmm/clock_listener.h"

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace compat {
namespace fmod3 {
namespace {

// A handle is the channel index in the low bits and the channel's reuse count
// above, always positive.
constexpr int kIndexBits = 12;
constexpr int kIndexMask = (1 << kIndexBits) - 1;
constexpr int kSerialMask = 0x7FFFF;
constexpr int kBlockFrames = 1024;
// The record of a test's output stops growing after this much sound.
constexpr std::size_t kCaptureLimitFrames = 44100 * 120;

struct Channel
{
    Source* source = nullptr;
    double position = 0.0;
    int volume = 255;
    int serial = 0;
    float levelLeft = 0.0f;
    float levelRight = 0.0f;
};

struct Mixer
{
    bool open = false;
    int rate = 0;
    std::vector<Channel> channels;
    SDL_AudioDeviceID device = 0;
    bool startedAudio = false;
    bool manualClock = false;
    bool noDevice = false;
    std::uint64_t manualMilliseconds = 0;
    std::uint64_t manualFrames = 0;
    bool capture = false;
    MixerVector<float> captured; // grows on the device's thread
    std::vector<float> scratch;

    // A program that ends without closing the sound system leaves the
    // device's thread running while the statics go: stop it before the
    // channels it mixes are destroyed.
    ~Mixer()
    {
        if (device != 0)
            SDL_CloseAudioDevice(device);
    }
};

Mixer& State()
{
    // The lock is made first, so that it is destroyed after the mixer.
    MixerLock();
    static Mixer sMixer;
    return sMixer;
}

Channel* Find(int aHandle)
{
    Mixer& mixer = State();
    if (aHandle < 0)
        return nullptr;
    std::size_t index = static_cast<std::size_t>(aHandle & kIndexMask);
    if (index >= mixer.channels.size())
        return nullptr;
    Channel& channel = mixer.channels[index];
    if (channel.source == nullptr || channel.serial != (aHandle >> kIndexBits))
        return nullptr;
    return &channel;
}

// Adds the frame (aLeft, aRight), interpolated a fraction aFraction of the
// way toward aNext when there is one, times aGain, into aOut[0..1], and keeps
// the peaks of what it added.
inline void AddFrame(float aLeft, float aRight, const float* aNext, double aFraction, float aGain, float* aOut,
                     float& aoPeakLeft, float& aoPeakRight)
{
    float outLeft = aLeft;
    float outRight = aRight;
    if (aNext != nullptr) {
        outLeft = aLeft + static_cast<float>((aNext[0] - aLeft) * aFraction);
        outRight = aRight + static_cast<float>((aNext[1] - aRight) * aFraction);
    }
    outLeft *= aGain;
    outRight *= aGain;
    aOut[0] += outLeft;
    aOut[1] += outRight;
    // std::max's comparison, written out: this runs for every frame.
    const float absLeft = std::fabs(outLeft);
    const float absRight = std::fabs(outRight);
    aoPeakLeft = aoPeakLeft < absLeft ? absLeft : aoPeakLeft;
    aoPeakRight = aoPeakRight < absRight ? absRight : aoPeakRight;
}

// Adds aFrames frames of the channel into aOut (stereo interleaved).
void MixChannel(Channel& aChannel, float* aOut, int aFrames, int aOutRate)
{
    Source* source = aChannel.source;
    const double step = static_cast<double>(source->Rate()) / aOutRate;
    const float gain = aChannel.volume / 255.0f;
    float peakLeft = 0.0f;
    float peakRight = 0.0f;
    bool wrapped = false;
    // The frames [runStart, runEnd) the source last gave, at run: read
    // without a call while the source's buffer stays as it is (no Fetch
    // since), which is what a Fetch in it would return.
    const float* run = nullptr;
    std::int64_t runStart = 0;
    std::int64_t runEnd = 0;
    for (int n = 0; n < aFrames; ++n) {
        std::int64_t index = static_cast<std::int64_t>(aChannel.position);
        double fraction = aChannel.position - static_cast<double>(index);
        // Frames whose interpolation partner lies in the run too, one after
        // another without the checks below: the same sums, frame by frame.
        if (run != nullptr && index >= runStart && index + 1 < runEnd) {
            double position = aChannel.position;
            do {
                const float* first = run + 2 * (index - runStart);
                AddFrame(first[0], first[1], fraction > 0.0 ? first + 2 : nullptr, fraction, gain, aOut + 2 * n,
                         peakLeft, peakRight);
                position += step;
                ++n;
                index = static_cast<std::int64_t>(position);
                fraction = position - static_cast<double>(index);
            } while (n < aFrames && index + 1 < runEnd);
            aChannel.position = position;
            wrapped = false;
            --n;
            continue;
        }
        float left;
        float right;
        // The frame after this one, to interpolate toward; none on a frame's
        // own position or past the end.
        const float* next = nullptr;
        if (index >= runStart && index + (fraction > 0.0 ? 1 : 0) < runEnd) {
            const float* first = run + 2 * (index - runStart);
            left = first[0];
            right = first[1];
            if (fraction > 0.0)
                next = first + 2;
        } else {
            run = nullptr;
            runStart = runEnd = 0;
            const float* first = source->Fetch(index);
            if (first == nullptr) {
                // One wrap per output frame: a source that gives nothing at
                // the start of its next pass has ended for good.
                double position = aChannel.position;
                if (index > 0 && !wrapped && source->Wrap(index, position)) {
                    aChannel.position = position;
                    wrapped = true;
                    --n;
                    continue;
                }
                // The end: the channel becomes free before the source hears
                // of it, so the source may start it again from its notice.
                aChannel.source = nullptr;
                source->Ended(static_cast<double>(index));
                break;
            }
            // Read before the next Fetch, which may refill the buffer.
            left = first[0];
            right = first[1];
            run = first;
            runStart = index;
            if (fraction > 0.0) {
                next = source->Fetch(index + 1);
                run = next;
                runStart = index + 1;
            }
            runEnd = run != nullptr ? runStart + source->Following(runStart) : 0;
        }
        AddFrame(left, right, next, fraction, gain, aOut + 2 * n, peakLeft, peakRight);
        aChannel.position += step;
        wrapped = false;
    }
    aChannel.levelLeft = std::min(peakLeft, 1.0f);
    aChannel.levelRight = std::min(peakRight, 1.0f);
}

// Mixes aFrames frames into aOut; the caller holds the lock.
void Mix(float* aOut, int aFrames)
{
    Mixer& mixer = State();
    std::fill(aOut, aOut + 2 * aFrames, 0.0f);
    for (Channel& channel : mixer.channels) {
        if (channel.source != nullptr)
            MixChannel(channel, aOut, aFrames, mixer.rate);
    }
    // std::clamp's comparisons, written out: this runs for every sample.
    for (int i = 0; i < 2 * aFrames; ++i)
        aOut[i] = aOut[i] < -1.0f ? -1.0f : (1.0f < aOut[i] ? 1.0f : aOut[i]);
    if (mixer.capture && mixer.captured.size() < 2 * kCaptureLimitFrames)
        mixer.captured.insert(mixer.captured.end(), aOut, aOut + 2 * aFrames);
}

void DeviceCallback(void*, Uint8* apStream, int aLength)
{
    float* out = reinterpret_cast<float*>(apStream);
    int frames = aLength / static_cast<int>(2 * sizeof(float));
    std::lock_guard<std::recursive_mutex> lock(MixerLock());
    Mixer& mixer = State();
    if (!mixer.open || mixer.manualClock) {
        std::fill(out, out + 2 * frames, 0.0f);
        return;
    }
    Mix(out, frames);
}

// Mixes exactly the sound of the elapsed manual time.
void OnManualClock(DWORD aElapsed)
{
    std::lock_guard<std::recursive_mutex> lock(MixerLock());
    Mixer& mixer = State();
    if (!mixer.open || !mixer.manualClock)
        return;
    mixer.manualMilliseconds += aElapsed;
    std::uint64_t target = mixer.manualMilliseconds * static_cast<std::uint64_t>(mixer.rate) / 1000u;
    mixer.scratch.resize(2 * kBlockFrames);
    while (mixer.manualFrames < target) {
        int frames = static_cast<int>(std::min<std::uint64_t>(kBlockFrames, target - mixer.manualFrames));
        Mix(mixer.scratch.data(), frames);
        mixer.manualFrames += static_cast<std::uint64_t>(frames);
    }
}

// While it lives, the process's standard error goes nowhere. The sound
// system's libraries write their complaints about a missing sound card there
// (ALSA's "cannot find card" lines); a missing card is normal here, and the
// mixer falls back to the dummy driver without a word.
class QuietStandardError
{
public:
    QuietStandardError()
    {
        std::fflush(stderr);
        int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nowhere < 0)
            return;
        fSaved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (fSaved >= 0)
            dup2(nowhere, STDERR_FILENO);
        close(nowhere);
    }
    ~QuietStandardError()
    {
        if (fSaved < 0)
            return;
        std::fflush(stderr);
        dup2(fSaved, STDERR_FILENO);
        close(fSaved);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int fSaved = -1;
};

SDL_AudioDeviceID OpenDevice(int aRate)
{
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = aRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBlockFrames;
    want.callback = DeviceCallback;
    // No changes allowed: SDL converts to whatever the device takes.
    return SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
}

} // namespace

std::recursive_mutex& MixerLock()
{
    static std::recursive_mutex sLock;
    return sLock;
}

bool OpenMixer(int aRate, int aChannels)
{
    CloseMixer();
    {
        std::lock_guard<std::recursive_mutex> lock(MixerLock());
        Mixer& mixer = State();
        mixer.rate = aRate > 0 ? aRate : 44100;
        // The reuse counts carry over, so numbers handed out before the
        // close never match a channel of the reopened mixer.
        std::vector<Channel> channels(static_cast<std::size_t>(std::clamp(aChannels, 1, kIndexMask + 1)));
        for (std::size_t i = 0; i < channels.size() && i < mixer.channels.size(); ++i)
            channels[i].serial = mixer.channels[i].serial;
        mixer.channels.swap(channels);
        mixer.manualMilliseconds = 0;
        mixer.manualFrames = 0;
        mixer.open = true;
    }
    SetManualClockListener(OnManualClock);
    {
        std::lock_guard<std::recursive_mutex> lock(MixerLock());
        if (State().noDevice)
            return true;
    }

    // The system's device first; when none opens (no sound card), the dummy
    // driver, which takes the sound at the rate it plays.
    SDL_AudioDeviceID device = 0;
    bool started = false;
    {
        QuietStandardError quiet;
        started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (started)
            device = OpenDevice(State().rate);
        if (device == 0 && started)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (device == 0) {
        // Over whatever the environment names; reset once the driver is up.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (started)
            device = OpenDevice(State().rate);
        if (device == 0 && started) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            started = false;
        }
    }
    std::lock_guard<std::recursive_mutex> lock(MixerLock());
    State().device = device;
    State().startedAudio = started;
    if (device != 0)
        SDL_PauseAudioDevice(device, 0);
    return device != 0;
}

void CloseMixer()
{
    SDL_AudioDeviceID device = 0;
    bool started = false;
    {
        std::lock_guard<std::recursive_mutex> lock(MixerLock());
        Mixer& mixer = State();
        for (Channel& channel : mixer.channels) {
            channel.source = nullptr;
            ++channel.serial;
        }
        mixer.open = false;
        device = mixer.device;
        started = mixer.startedAudio;
        mixer.device = 0;
        mixer.startedAudio = false;
    }
    // Closing waits for the device's thread, which may be waiting for the lock.
    if (device != 0)
        SDL_CloseAudioDevice(device);
    if (started)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerIsOpen()
{
    std::lock_guard<std::recursive_mutex> lock(MixerLock());
    return State().open;
}

int MixerRateHz()
{
    std::lock_guard<std::recursive_mutex> lock(MixerLock());
    return State().open ? State().rate : 0;
}

int StartChannel(int aChannel, Source* apSource, double aPosition, int aVolume)
{
    std::lock_guard<std::recursive_mutex> lock(MixerLock());
    Mixer& mixer = State();
    if (!mixer.open || apSource == nullptr)
        return -1;
    int index = -1;
    if (aChannel == FSOUND_FREE) {
        for (std::size_t i = 0; i < mixer.channels.size(); ++i) {
            if (mixer.channels[i].source == nullptr) {
                index = static_cast<int>(i);
                break;
            }
        }
    } else if (aChannel >= 0 && static_cast<std::size_t>(aChannel & kIndexMask) < mixer.channels.size()) {
        index = aChannel & kIndexMask;
    }
    if (index < 0)
        return -1;
    Channel& channel = mixer.channels[static_cast<std::size_t>(index)];
    channel.serial = (channel.serial + 1) & kSerialMask;
    if (channel.serial == 0)
        channel.serial = 1;
    channel.source = apSource;
    channel.position = std::max(0.0, aPosition);
    channel.volume = std::clamp(aVolume, 0, 255);
    channel.levelLeft = 0.0f;
    channel.levelRight = 0.0f;
    return (channel.serial << kIndexBits) | index;
}

bool StopChannel(int aHandle)
{
    std::lock_guard<std::recursive_mutex> lock(MixerLock());
    Channel* channel = Find(aHandle);
    if (channel == nullptr)
        return false;
    channel->source = nullptr;
    channel->levelLeft = 0.0f;
    channel->levelRight = 0.0f;
    return true;
}

void StopSource(Source* apSource)
{
    std::lock_guard<std::recursive_mutex> lock(MixerLock());
    for (Channel& channel : State().channels) {
        if (channel.source == apSource)
            channel.source = nullptr;
    }
}

bool IsChannelPlaying(int aHandle)
{
    std::lock_guard<std::recursive_mutex> lock(MixerLock());
    return Find(aHandle) != nullptr;
}

bool ChannelPosition(int aHandle, double& aoPosition)
{
    std::lock_guard<std::recursive_mutex> lock(MixerLock());
    Channel* channel = Find(aHandle);
    if (channel == nullptr)
        return false;
    aoPosition = channel->position;
    return true;
}

bool SetChannelPosition(int aHandle, double aPosition)
{
    std::lock_guard<std::recursive_mutex> lock(MixerLock());
    Channel* channel = Find(aHandle);
    if (channel == nullptr)
        return false;
    channel->position = std::max(0.0, aPosition);
    return true;
}

bool SetChannelVolume(int aHandle, int aVolume)
{
    std::lock_guard<std::recursive_mutex> lock(MixerLock());
    Channel* channel = Find(aHandle);
    if (channel == nullptr)
        return false;
    channel->volume = std::clamp(aVolume, 0, 255);
    return true;
}

bool ChannelLevels(int aHandle, float& aoLeft, float& aoRight)
{
    std::lock_guard<std::recursive_mutex> lock(MixerLock());
    Channel* channel = Find(aHandle);
    if (channel == nullptr)
        return false;
    aoLeft = channel->levelLeft;
    aoRight = channel->levelRight;
    return true;
}

Source* ChannelSource(int aHandle)
{
    std::lock_guard<std::recursive_mutex> lock(MixerLock());
    Channel* channel = Find(aHandle);
    return channel != nullptr ? channel->source : nullptr;
}

} // namespace fmod3

namespace testing {

void RunMixerOnManualClock(bool aOn)
{
    std::lock_guard<std::recursive_mutex> lock(fmod3::MixerLock());
    fmod3::Mixer& mixer = fmod3::State();
    if (aOn && !mixer.manualClock) {
        mixer.manualMilliseconds = 0;
        mixer.manualFrames = 0;
    }
    mixer.manualClock = aOn;
}

void OpenNoSoundDevice(bool aOn)
{
    std::lock_guard<std::recursive_mutex> lock(fmod3::MixerLock());
    fmod3::State().noDevice = aOn;
}

void CaptureMixerOutput(bool aOn)
{
    std::lock_guard<std::recursive_mutex> lock(fmod3::MixerLock());
    fmod3::State().capture = aOn;
    fmod3::State().captured.clear();
}

std::vector<float> TakeMixerOutput()
{
    std::lock_guard<std::recursive_mutex> lock(fmod3::MixerLock());
    fmod3::MixerVector<float>& captured = fmod3::State().captured;
    std::vector<float> out(captured.begin(), captured.end());
    captured.clear();
    return out;
}

int MixerRate()
{
    return fmod3::MixerRateHz();
}

bool MixerHasDevice()
{
    std::lock_guard<std::recursive_mutex> lock(fmod3::MixerLock());
    return fmod3::State().device != 0;
}

} // namespace testing
} // namespace compat
