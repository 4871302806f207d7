// One sound track of a movie as a source of the sound library's mixer: it
// reads the file on its own (a second demuxer), decodes as the mixer reaches
// it and converts to stereo floats at the track's own rate. Positions count
// samples from the track's start.
#pragma once

#include "fmod3/mixer.h"

#include <cstdint>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;

namespace compat {
namespace bink {

class Track : public fmod3::Source
{
public:
    // Null when the stream at aStreamIndex of the file is no decodable sound.
    static Track* Open(const char* apPath, int aStreamIndex);
    ~Track() override;

    int Rate() const override { return fRate; }
    const float* Fetch(std::int64_t aIndex) override;

private:
    Track() = default;
    // Decodes the next block into fBuffer; false at the end.
    bool DecodeBlock();
    bool Rewind();

    AVFormatContext* fpFormat = nullptr;
    AVCodecContext* fpCodec = nullptr;
    SwrContext* fpResampler = nullptr;
    AVPacket* fpPacket = nullptr;
    AVFrame* fpFrame = nullptr;
    int fStream = -1;
    int fRate = 0;
    bool fMono = false;
    bool fEnded = false;
    bool fDraining = false;
    // Decoded samples [fStart, fStart + fCount), stereo; the previous
    // block's last frame is kept in front for the interpolation. Decoding
    // runs on the device's thread, so its blocks come from the mixer's
    // allocator.
    fmod3::MixerVector<float> fBuffer;
    std::int64_t fStart = 0;
    std::int64_t fCount = 0;
    std::int64_t fNext = 0;
};

} // namespace bink
} // namespace compat
