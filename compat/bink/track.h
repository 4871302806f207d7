// One sound track of a movie as a source of the sound library's mixer: it
// reads the file on its own (a second demuxer), decodes as the mixer reaches
// it and converts to stereo floats at the track's own rate. Positions count
// samples from the track's start. Decoding runs on the audio device's thread
// and makes no C++ allocation there: the program's allocator serves one
// thread (FFmpeg's own allocations go through malloc).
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
    std::int64_t Following(std::int64_t aIndex) const override { return fStart + fCount - aIndex; }

private:
    Track() = default;
    // Decodes the next block into fBuffer; false at the end.
    bool DecodeBlock();
    // Takes the next decoded frame the resampler was set up for into
    // fpFrame; false at the end.
    bool ReceiveFrame();
    bool Rewind();

    AVFormatContext* fpFormat = nullptr;
    AVCodecContext* fpCodec = nullptr;
    SwrContext* fpResampler = nullptr;
    AVPacket* fpPacket = nullptr;
    AVFrame* fpFrame = nullptr;
    int fStream = -1;
    int fRate = 0;
    // The decoder's sample format and channel count, as the resampler takes
    // them; a frame in any other is skipped.
    int fInFormat = -1;
    int fInChannels = 0;
    bool fMono = false;
    bool fEnded = false;
    bool fDraining = false;
    // Samples of fpFrame not yet converted: a frame longer than a block is
    // converted a block at a time.
    int fFrameDone = 0;
    int fFrameLeft = 0;
    // The input planes of fpFrame from its first unconverted sample.
    std::vector<const std::uint8_t*> fPlanes;
    // Decoded samples [fStart, fStart + fCount), stereo; the previous
    // block's last frame is kept in front for the interpolation. The next
    // block is made in fSpare and the two swap; both get their full size
    // when the track opens.
    std::vector<float> fBuffer;
    std::vector<float> fSpare;
    std::int64_t fStart = 0;
    std::int64_t fCount = 0;
    std::int64_t fNext = 0;
};

} // namespace bink
} // namespace compat
