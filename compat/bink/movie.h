// The decoder behind one open movie: its video stream, decoded one frame at
// a time in order (going back starts again from the beginning), the last
// decoded frame kept for copying, the movie's clock, and its sound tracks.
#pragma once

#include "bink/bink.h"

#include <cstdint>
#include <string>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace compat {
namespace bink {

class Track;

class Movie
{
public:
    // Fills aoBink; false when the file cannot be played.
    static Movie* Open(const char* apPath, UINT aFlags, BINK& aoBink);
    ~Movie();

    // Decodes frames until frame aFrame (1-based) is the current one; false
    // when the file ends before it (the last decoded frame stays).
    bool DecodeTo(UINT aFrame);
    // Converts the current frame into the buffer.
    int CopyTo(void* apDest, int aPitch, UINT aHeight, UINT aX, UINT aY, int aType);
    UINT KeyFrameAtOrBefore(UINT aFrame);

    // The movie's clock in milliseconds: it runs only while not paused.
    std::uint64_t Elapsed() const;
    void SetElapsed(std::uint64_t aMilliseconds);
    bool Pause(bool aPause);
    bool Paused() const { return fPaused; }

    // Sound tracks: ids are their indices.
    UINT TrackCount() const { return static_cast<UINT>(fTracks.size()); }
    void SetVolume(UINT aTrack, int aVolume);

private:
    Movie() = default;
    bool Rewind();
    bool DecodeNext();
    // Starts or stops the sound tracks at the clock's time.
    void StartSound();
    void StopSound();
    // Scans the video packets once for their key-frame marks.
    void ScanKeyFrames();

    std::string fPath;
    AVFormatContext* fpFormat = nullptr;
    AVCodecContext* fpCodec = nullptr;
    AVPacket* fpPacket = nullptr;
    AVFrame* fpFrame = nullptr;
    AVFrame* fpDecoded = nullptr;
    SwsContext* fpScaler = nullptr;
    int fStream = -1;
    int fWidth = 0;
    int fHeight = 0;
    // Frames decoded since the start; the current frame's number.
    UINT fDecodedCount = 0;
    bool fDraining = false;
    bool fEnded = false;
    // The current frame converted, for the format it was converted to.
    std::vector<std::uint8_t> fConverted;
    int fConvertedType = -1;
    UINT fConvertedFrame = 0;
    bool fKeyFramesScanned = false;
    std::vector<bool> fKeyFrames;

    bool fPaused = true;
    std::uint64_t fElapsedBefore = 0;
    std::uint32_t fRunStart = 0;

    struct SoundTrack
    {
        Track* track;
        int volume;
        int channel;
    };
    std::vector<SoundTrack> fTracks;
};

} // namespace bink
} // namespace compat
