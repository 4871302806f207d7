// The software mixer behind the FSOUND calls (and the movie sound tracks):
// a fixed set of channels, each playing one Source with its own volume,
// resampled by linear interpolation to the mixer's rate and summed into
// stereo output for the audio device.
//
// Everything here is guarded by one recursive lock (MixerLock) that the
// device's thread holds while it mixes; callers hold it around any use of a
// channel or a source that a channel may be playing.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace compat {
namespace fmod3 {

// Something a channel can play: stereo frames at the source's own rate.
class Source
{
public:
    virtual ~Source() = default;
    virtual int Rate() const = 0;
    // Frame aIndex as two floats (left, right), valid until the next call;
    // null past the end (a source that learns its length only while
    // decoding notes it here).
    virtual const float* Fetch(std::int64_t aIndex) = 0;
    // How many frames from aIndex on follow one another where the last
    // Fetch(aIndex) gave them, until the next Fetch: the mixer reads those
    // without asking again. One, unless a source says more.
    virtual std::int64_t Following(std::int64_t aIndex) const
    {
        (void)aIndex;
        return 1;
    }
    // The channel reached the end at frame aEnd. True to go on playing from
    // aoPosition (set by the source), false to stop the channel.
    virtual bool Wrap(std::int64_t aEnd, double& aoPosition)
    {
        (void)aEnd;
        (void)aoPosition;
        return false;
    }
    // The channel stopped at the end of the source (not by a stop call).
    virtual void Ended(double aPosition) { (void)aPosition; }
};

std::recursive_mutex& MixerLock();

// Memory that the device's thread takes while it mixes comes straight from
// the C run-time heap: the program's own allocator serves the main thread
// alone and takes no lock.
template <typename T>
struct MixerAllocator
{
    using value_type = T;
    MixerAllocator() = default;
    template <typename U>
    MixerAllocator(const MixerAllocator<U>&) {}
    T* allocate(std::size_t aCount)
    {
        void* block = std::malloc(aCount * sizeof(T));
        if (block == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* apBlock, std::size_t) { std::free(apBlock); }
    template <typename U>
    bool operator==(const MixerAllocator<U>&) const { return true; }
    template <typename U>
    bool operator!=(const MixerAllocator<U>&) const { return false; }
};

template <typename T>
using MixerVector = std::vector<T, MixerAllocator<T>>;

// Opens the mixer with aChannels channels at aRate, on the audio device or
// else on the dummy device. False when no device at all could be opened (the
// mixer is still usable on the manual clock).
bool OpenMixer(int aRate, int aChannels);
void CloseMixer();
bool MixerIsOpen();
int MixerRateHz();

// Starts aSource at source frame aPosition on channel aChannel (FSOUND_FREE
// for the first free one); the channel handle, or -1 when none is free or the
// mixer is closed. A channel that was busy is stopped first.
int StartChannel(int aChannel, Source* apSource, double aPosition, int aVolume);
// Stops the channel; false for a handle that is no longer valid.
bool StopChannel(int aHandle);
// Stops every channel that plays aSource (before the source goes away).
void StopSource(Source* apSource);
bool IsChannelPlaying(int aHandle);
// Reads a playing channel's state; false for a stale handle.
bool ChannelPosition(int aHandle, double& aoPosition);
bool SetChannelPosition(int aHandle, double aPosition);
bool SetChannelVolume(int aHandle, int aVolume);
bool ChannelLevels(int aHandle, float& aoLeft, float& aoRight);
// The source a valid handle plays, or null.
Source* ChannelSource(int aHandle);

} // namespace fmod3
} // namespace compat
