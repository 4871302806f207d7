/*
 * Turns the FSOUND calls into operations on mixer channels and on the stream and sample objects
 * that those channels play. A stream keeps its own position and channel number, with -1 for no
 * channel, so the calls here copy the position back whenever they take it off its channel. The
 * mixer's thread reads the same objects, so changes to a stream are made under the mixer's lock.
 */
#include "fmod3/fmod.h"

#include "fmod3/mixer.h"
#include "fmod3/sources.h"

#include <algorithm>
#include <mutex>

using compat::fmod3::MixerLock;

namespace {

// Recursive because the mixer functions called under it take the same lock again on the same
// thread.
typedef std::lock_guard<std::recursive_mutex> Lock;

} // namespace

signed char FSOUND_Init(int aMixRate, int aMaxSoftwareChannels, unsigned int)
{
    // An already open mixer is closed first, which stops its channels. A rate of 0 or less becomes
    // 44100, and the channel count is held within 1..4096.
    return compat::fmod3::OpenMixer(aMixRate, aMaxSoftwareChannels) ? 1 : 0;
}

void FSOUND_Close()
{
    // Called without the lock: closing waits for the device's thread, which may itself be waiting
    // for that lock.
    compat::fmod3::CloseMixer();
}

FSOUND_STREAM* FSOUND_Stream_Open(const char* apName, unsigned int, int, int)
{
    return FSOUND_STREAM::Open(apName);
}

signed char FSOUND_Stream_Close(FSOUND_STREAM* apStream)
{
    if (apStream == nullptr)
        return 0;
    {
        Lock lock(MixerLock());
        // Waits for a block being mixed to finish; afterwards no channel points at the stream, so
        // it can be deleted.
        compat::fmod3::StopSource(apStream);
    }
    delete apStream;
    return 1;
}

int FSOUND_Stream_Play(int aChannel, FSOUND_STREAM* apStream)
{
    if (apStream == nullptr)
        return -1;
    Lock lock(MixerLock());
    if (apStream->fChannel != -1) {
        // Read before the stop, since a stopped channel's number no longer finds a position. The
        // stream then goes on from there under a new number.
        apStream->fPosition = apStream->Position();
        compat::fmod3::StopChannel(apStream->fChannel);
    }
    // When no channel can be had this stores -1, which also marks the stream as not playing; its
    // position is kept for another try.
    apStream->fChannel = compat::fmod3::StartChannel(aChannel, apStream, apStream->fPosition, 255);
    return apStream->fChannel;
}

signed char FSOUND_Stream_Stop(FSOUND_STREAM* apStream)
{
    if (apStream == nullptr)
        return 0;
    Lock lock(MixerLock());
    if (apStream->fChannel != -1) {
        apStream->fPosition = apStream->Position();
        compat::fmod3::StopChannel(apStream->fChannel);
        apStream->fChannel = -1;
    }
    return 1;
}

signed char FSOUND_Stream_SetTime(FSOUND_STREAM* apStream, int aMilliseconds)
{
    if (apStream == nullptr)
        return 0;
    Lock lock(MixerLock());
    double frames = static_cast<double>(std::max(0, aMilliseconds)) * apStream->fRate / 1000.0;
    // Cut to a whole frame, then held to the length: at 44100 Hz, 1 ms is 44.1 frames and becomes
    // 44.
    frames = std::min(static_cast<double>(static_cast<std::int64_t>(frames)),
                      static_cast<double>(apStream->fLength));
    apStream->fPosition = frames;
    // A playing channel advances its own position, so setting the stream's alone would not move
    // the sound.
    if (apStream->fChannel != -1)
        compat::fmod3::SetChannelPosition(apStream->fChannel, frames);
    return 1;
}

int FSOUND_Stream_GetTime(FSOUND_STREAM* apStream)
{
    if (apStream == nullptr)
        return 0;
    Lock lock(MixerLock());
    return apStream->Milliseconds(apStream->Position());
}

int FSOUND_Stream_GetLengthMs(FSOUND_STREAM* apStream)
{
    if (apStream == nullptr)
        return 0;
    Lock lock(MixerLock());
    return apStream->Milliseconds(static_cast<double>(apStream->fLength));
}

signed char FSOUND_Stream_SetLoopCount(FSOUND_STREAM* apStream, int aCount)
{
    if (apStream == nullptr)
        return 0;
    Lock lock(MixerLock());
    apStream->fLoopCount = aCount < 0 ? -1 : aCount;
    return 1;
}

signed char FSOUND_Stream_SetEndCallback(FSOUND_STREAM* apStream, FSOUND_STREAMCALLBACK apCallback,
                                         void* apUserData)
{
    if (apStream == nullptr)
        return 0;
    Lock lock(MixerLock());
    // Both change under one lock, so the mixer's thread never pairs the new function with the old
    // data.
    apStream->fpEndCallback = apCallback;
    apStream->fpEndData = apUserData;
    return 1;
}

FSOUND_SAMPLE* FSOUND_Sample_Load(int aIndex, const char* apName, unsigned int, int, int)
{
    if (aIndex != FSOUND_FREE)
        return nullptr;
    return FSOUND_SAMPLE::Load(apName);
}

void FSOUND_Sample_Free(FSOUND_SAMPLE* apSample)
{
    if (apSample == nullptr)
        return;
    {
        Lock lock(MixerLock());
        // One sample may be playing on several channels at once; this clears them all before the
        // delete.
        compat::fmod3::StopSource(apSample);
    }
    delete apSample;
}

unsigned int FSOUND_Sample_GetLength(FSOUND_SAMPLE* apSample)
{
    return apSample != nullptr ? static_cast<unsigned int>(apSample->Frames()) : 0u;
}

signed char FSOUND_Sample_GetDefaults(FSOUND_SAMPLE* apSample, int* apFrequency, int* apVolume, int* apPan,
                                      int* apPriority)
{
    if (apSample == nullptr)
        return 0;
    if (apFrequency != nullptr)
        *apFrequency = apSample->fRate;
    if (apVolume != nullptr)
        *apVolume = 255;
    if (apPan != nullptr)
        *apPan = 128;
    if (apPriority != nullptr)
        *apPriority = 128;
    return 1;
}

int FSOUND_PlaySound(int aChannel, FSOUND_SAMPLE* apSample)
{
    if (apSample == nullptr)
        return -1;
    return compat::fmod3::StartChannel(aChannel, apSample, 0.0, 255);
}

signed char FSOUND_StopSound(int aChannel)
{
    Lock lock(MixerLock());
    compat::fmod3::Source* source = compat::fmod3::ChannelSource(aChannel);
    if (source == nullptr)
        return 0;
    // A stream must also forget its channel and keep its place, so that a later play resumes
    // there; a sample needs neither.
    if (auto* stream = dynamic_cast<FSOUND_STREAM*>(source)) {
        stream->fPosition = stream->Position();
        stream->fChannel = -1;
    }
    return compat::fmod3::StopChannel(aChannel) ? 1 : 0;
}

signed char FSOUND_IsPlaying(int aChannel)
{
    return compat::fmod3::IsChannelPlaying(aChannel) ? 1 : 0;
}

signed char FSOUND_SetVolume(int aChannel, int aVolume)
{
    return compat::fmod3::SetChannelVolume(aChannel, aVolume) ? 1 : 0;
}

unsigned int FSOUND_GetCurrentPosition(int aChannel)
{
    double position = 0.0;
    if (!compat::fmod3::ChannelPosition(aChannel, position))
        return 0u;
    // A stream's channel may stand beyond 2^32 frames (a time set far into a
    // stream whose end is not known yet): the largest count stands for it.
    constexpr double kMost = 4294967295.0;
    // Compared before converting, because converting a double outside the unsigned range is
    // undefined.
    return position < kMost ? static_cast<unsigned int>(position) : 4294967295u;
}

signed char FSOUND_GetCurrentLevels(int aChannel, float* apLeft, float* apRight)
{
    // A stale channel number leaves these untouched, so the caller then gets zeros along with the
    // 0 result.
    float left = 0.0f;
    float right = 0.0f;
    bool valid = compat::fmod3::ChannelLevels(aChannel, left, right);
    if (apLeft != nullptr)
        *apLeft = left;
    if (apRight != nullptr)
        *apRight = right;
    return valid ? 1 : 0;
}
