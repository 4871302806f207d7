// The two kinds of sound the FSOUND calls play: a sample, decoded whole when
// it is loaded, and a stream, decoded a block at a time as the mixer reaches
// it. Both are read by libsndfile (its content decides the format) and kept
// as stereo floats at the file's own rate (mono is doubled; of more channels
// the first two are kept).
#pragma once

#include "fmod3/fmod.h"
#include "fmod3/mixer.h"

#include <cstdint>
#include <vector>

typedef struct sf_private_tag SNDFILE;

struct FSOUND_SAMPLE : public compat::fmod3::Source
{
    // Null when the file cannot be opened or holds no sound.
    static FSOUND_SAMPLE* Load(const char* apPath);

    int Rate() const override { return fRate; }
    const float* Fetch(std::int64_t aIndex) override;
    std::int64_t Following(std::int64_t aIndex) const override { return Frames() - aIndex; }
    std::int64_t Frames() const { return static_cast<std::int64_t>(fFrames.size() / 2); }

    int fRate = 0;
    std::vector<float> fFrames;
};

struct FSOUND_STREAM : public compat::fmod3::Source
{
    // Null when the file cannot be opened or holds no sound.
    static FSOUND_STREAM* Open(const char* apPath);
    ~FSOUND_STREAM() override;

    int Rate() const override { return fRate; }
    const float* Fetch(std::int64_t aIndex) override;
    std::int64_t Following(std::int64_t aIndex) const override { return fBufferStart + fBufferFrames - aIndex; }
    bool Wrap(std::int64_t aEnd, double& aoPosition) override;
    void Ended(double aPosition) override;

    // Time in milliseconds of a frame position.
    int Milliseconds(double aPosition) const;
    // The current position: the channel's while it plays, else the kept one.
    double Position() const;

    SNDFILE* fpFile = nullptr;
    int fRate = 0;
    int fFileChannels = 0;
    // The length in frames; the file's own count until decoding finds the
    // true end.
    std::int64_t fLength = 0;
    double fPosition = 0.0;
    int fChannel = -1;
    int fLoopCount = 0;
    FSOUND_STREAMCALLBACK fpEndCallback = nullptr;
    void* fpEndData = nullptr;

    // Decoded frames [fBufferStart, fBufferStart + fBufferFrames), stereo.
    // The next block is decoded into fSpare and the two swap: both, and
    // fRead, get their full size when the stream opens, because decoding
    // runs on the device's thread, which must not allocate (the program's
    // allocator serves one thread).
    std::vector<float> fBuffer;
    std::vector<float> fSpare;
    std::vector<float> fRead;
    std::int64_t fBufferStart = 0;
    std::int64_t fBufferFrames = 0;
    // The next frame the decoder will give without seeking.
    std::int64_t fFileFrame = 0;
};
