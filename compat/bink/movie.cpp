/*
 * Decodes a movie's video with FFmpeg, converts frames to the caller's pixel format and keeps the
 * clock that its sound follows. Open builds the decoder, proves it on frame 1 and fills the BINK;
 * DecodeTo then moves to a frame by counting decoded frames, and CopyTo converts the latest one.
 * Audio streams are opened separately as Track objects, which the mixer plays from the clock's
 * position. Channel changes are made under the mixer's lock.
 */
#include "bink/movie.h"

#include "bink/track.h"
#include "crt/path.h"
#include "fmod3/fmod.h"
#include "fmod3/mixer.h"
#include "winmm/timeapi.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

namespace compat {
namespace bink {

bool SoundSystemChosen();

namespace {

// Larger frames are refused before the first is decoded.
constexpr int kMaxSide = 4096;

struct CopyFormat
{
    // bytes is the size of one pixel, from which CopyTo derives strides and offsets.
    AVPixelFormat format;
    int bytes;
};

bool FormatOfType(int aType, CopyFormat& aoFormat)
{
    switch (aType) {
    case BINKSURFACE24:
        aoFormat = {AV_PIX_FMT_BGR24, 3};
        return true;
    // Both 32-bit types are written as BGRA; they differ only in whether the reader uses the
    // fourth byte.
    case BINKSURFACE32:
    case BINKSURFACE32A:
        aoFormat = {AV_PIX_FMT_BGRA, 4};
        return true;
    case BINKSURFACE565:
        aoFormat = {AV_PIX_FMT_RGB565LE, 2};
        return true;
    default:
        return false;
    }
}

// The caller owns the returned context and closes it with avformat_close_input.
AVFormatContext* OpenFormat(const char* apPath)
{
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, apPath, nullptr, nullptr) != 0)
        return nullptr;
    if (avformat_find_stream_info(format, nullptr) < 0) {
        avformat_close_input(&format);
        return nullptr;
    }
    return format;
}

} // namespace

Movie* Movie::Open(const char* apPath, UINT aFlags, BINK& aoBink)
{
    if (apPath == nullptr)
        return nullptr;
    Movie* movie = new Movie();
    // The name is 8-bit text as the platform's file services take it, found
    // whatever its letter case: the data's names need not match the files'.
    movie->fPath = crt::ResolveAnsiPath(apPath);
    movie->fpFormat = OpenFormat(movie->fPath.c_str());
    const AVCodec* codec = nullptr;
    bool ok = movie->fpFormat != nullptr &&
              (movie->fStream = av_find_best_stream(movie->fpFormat, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0)) >= 0 &&
              codec != nullptr;
    AVStream* stream = ok ? movie->fpFormat->streams[movie->fStream] : nullptr;
    if (ok) {
        // Only video packets are wanted from this context; each audio track reads the file by its
        // own path and stream index.
        for (unsigned i = 0; i < movie->fpFormat->nb_streams; ++i)
            movie->fpFormat->streams[i]->discard = static_cast<int>(i) == movie->fStream ? AVDISCARD_DEFAULT
                                                                                        : AVDISCARD_ALL;
        ok = (movie->fpCodec = avcodec_alloc_context3(codec)) != nullptr &&
             avcodec_parameters_to_context(movie->fpCodec, stream->codecpar) >= 0;
    }
    if (ok) {
        movie->fpCodec->thread_count = 1;
        ok = avcodec_open2(movie->fpCodec, codec, nullptr) == 0;
    }
    if (ok) {
        movie->fWidth = stream->codecpar->width;
        movie->fHeight = stream->codecpar->height;
        ok = movie->fWidth > 0 && movie->fHeight > 0 && movie->fWidth <= kMaxSide && movie->fHeight <= kMaxSide;
    }
    if (ok) {
        movie->fpPacket = av_packet_alloc();
        movie->fpFrame = av_frame_alloc();
        movie->fpDecoded = av_frame_alloc();
        ok = movie->fpPacket != nullptr && movie->fpFrame != nullptr && movie->fpDecoded != nullptr;
    }
    // A file whose first frame does not decode is no movie.
    if (ok)
        ok = movie->DecodeTo(1);
    // The destructor also serves a half-built movie, since the FFmpeg free functions it calls
    // accept null pointers.
    if (!ok) {
        delete movie;
        return nullptr;
    }

    // Falls back from the average rate to the stream's base rate, then to 1/1, so that neither
    // FrameRate nor FrameRateDiv is ever 0.
    AVRational rate = stream->avg_frame_rate;
    if (rate.num <= 0 || rate.den <= 0)
        rate = stream->r_frame_rate;
    if (rate.num <= 0 || rate.den <= 0)
        rate = AVRational{1, 1};
    // A container that does not state its frame count leaves nb_frames at 0; the video packets are
    // then counted instead, one entry in fKeyFrames for each.
    UINT frames = stream->nb_frames > 0 ? static_cast<UINT>(stream->nb_frames) : 0u;
    if (frames == 0) {
        movie->ScanKeyFrames();
        frames = static_cast<UINT>(movie->fKeyFrames.size());
    }
    const AVPixFmtDescriptor* pixels = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(stream->codecpar->format));
    bool alpha = pixels != nullptr && (pixels->flags & AV_PIX_FMT_FLAG_ALPHA) != 0;

    UINT tracks = 0;
    for (unsigned i = 0; i < movie->fpFormat->nb_streams; ++i) {
        if (movie->fpFormat->streams[i]->codecpar->codec_type != AVMEDIA_TYPE_AUDIO)
            continue;
        ++tracks;
        // An entry is added even when the track is null, so that positions in fTracks match the
        // track ids given to SetVolume. It starts at full volume with -1, meaning no channel.
        Track* track = SoundSystemChosen() ? Track::Open(movie->fPath.c_str(), static_cast<int>(i)) : nullptr;
        movie->fTracks.push_back(SoundTrack{track, 32768, -1});
    }

    aoBink.Width = static_cast<UINT>(movie->fWidth);
    aoBink.Height = static_cast<UINT>(movie->fHeight);
    aoBink.Frames = std::max(frames, 1u);
    aoBink.FrameNum = 1;
    aoBink.FrameRate = static_cast<UINT>(rate.num);
    aoBink.FrameRateDiv = static_cast<UINT>(rate.den);
    aoBink.OpenFlags = alpha ? aFlags : (aFlags & ~BINKALPHA);
    aoBink.NumTracks = tracks;
    aoBink.pMovie = movie;
    // Frame 1 is already decoded but the clock stands at 0; sound first starts when Pause(false)
    // runs it.
    movie->fPaused = true;
    movie->fElapsedBefore = 0;
    return movie;
}

Movie::~Movie()
{
    StopSound();
    for (SoundTrack& sound : fTracks) {
        if (sound.track != nullptr) {
            {
                // The mixer was handed this track's pointer by StartChannel, so the source is
                // stopped under the lock before the track is deleted.
                std::lock_guard<std::recursive_mutex> lock(fmod3::MixerLock());
                fmod3::StopSource(sound.track);
            }
            delete sound.track;
        }
    }
    sws_freeContext(fpScaler);
    av_frame_free(&fpDecoded);
    av_frame_free(&fpFrame);
    av_packet_free(&fpPacket);
    avcodec_free_context(&fpCodec);
    avformat_close_input(&fpFormat);
}

bool Movie::Rewind()
{
    if (av_seek_frame(fpFormat, fStream, 0, AVSEEK_FLAG_BACKWARD) < 0 &&
        avformat_seek_file(fpFormat, -1, INT64_MIN, 0, 0, 0) < 0)
        return false;
    // Flushing drops frames buffered from the old position and lets a drained decoder take packets
    // again. The count returns to 0 because DecodeTo numbers frames from the start of the file.
    avcodec_flush_buffers(fpCodec);
    fDecodedCount = 0;
    fDraining = false;
    fEnded = false;
    return true;
}

bool Movie::DecodeNext()
{
    while (!fEnded) {
        // Frames already waiting in the decoder are taken first; a packet is read only when it
        // asks for more, as one packet need not yield one frame at once.
        int result = avcodec_receive_frame(fpCodec, fpFrame);
        if (result == 0) {
            av_frame_unref(fpDecoded);
            // fpDecoded is replaced only by a complete new frame, so a failed decode leaves the
            // previous picture available to CopyTo.
            av_frame_move_ref(fpDecoded, fpFrame);
            ++fDecodedCount;
            return true;
        }
        // While draining, no more input can come, so even a request for more means the end.
        if (result != AVERROR(EAGAIN) || fDraining) {
            fEnded = true;
            return false;
        }
        result = av_read_frame(fpFormat, fpPacket);
        if (result < 0) {
            fDraining = true;
            // A null packet tells the decoder that input is over, so it hands out the frames it
            // held back for reordering.
            avcodec_send_packet(fpCodec, nullptr);
            continue;
        }
        if (fpPacket->stream_index == fStream)
            avcodec_send_packet(fpCodec, fpPacket);
        av_packet_unref(fpPacket);
    }
    return false;
}

bool Movie::DecodeTo(UINT aFrame)
{
    if (aFrame == 0)
        return false;
    // Going back restarts from the first frame: with 10 decoded, asking for 3 rewinds and decodes
    // three, asking for 14 decodes four more, and asking for 10 does nothing.
    if (fDecodedCount > aFrame && !Rewind())
        return false;
    while (fDecodedCount < aFrame) {
        if (!DecodeNext())
            return false;
    }
    return true;
}

int Movie::CopyTo(void* apDest, int aPitch, UINT aHeight, UINT aX, UINT aY, int aType)
{
    CopyFormat target;
    if (apDest == nullptr || aPitch <= 0 || !FormatOfType(aType, target))
        return -1;
    // Before a frame exists the buffer is left untouched, and the call still counts as a success.
    if (fpDecoded->data[0] == nullptr)
        return 0;
    // Repeated copies of the same frame in the same format reuse fConverted; a new frame or format
    // converts again.
    if (fConvertedType != aType || fConvertedFrame != fDecodedCount) {
        // The source size comes from the frame but the target is the size found at opening, so a
        // stream that changes size midway still fits fConverted.
        fpScaler = sws_getCachedContext(fpScaler, fpDecoded->width, fpDecoded->height,
                                        static_cast<AVPixelFormat>(fpDecoded->format), fWidth, fHeight,
                                        target.format, SWS_POINT | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr,
                                        nullptr, nullptr);
        if (fpScaler == nullptr)
            return -1;
        fConverted.assign(static_cast<std::size_t>(fWidth) * fHeight * target.bytes, 0);
        std::uint8_t* planes[4] = {fConverted.data(), nullptr, nullptr, nullptr};
        int strides[4] = {fWidth * target.bytes, 0, 0, 0};
        sws_scale(fpScaler, fpDecoded->data, fpDecoded->linesize, 0, fpDecoded->height, planes, strides);
        fConvertedType = aType;
        fConvertedFrame = fDecodedCount;
    }
    // The pitch, in whole pixels, serves as the buffer's width: 2560 bytes at 4 per pixel is 640.
    const UINT destWidth = static_cast<UINT>(aPitch / target.bytes);
    // Leaving here also keeps the unsigned subtractions below from wrapping.
    if (aX >= destWidth || aY >= aHeight)
        return 0;
    // A 640-pixel movie placed at aX = 100 in a 640-pixel row copies 540 columns.
    const UINT columns = std::min<UINT>(static_cast<UINT>(fWidth), destWidth - aX);
    const UINT rows = std::min<UINT>(static_cast<UINT>(fHeight), aHeight - aY);
    std::uint8_t* dest = static_cast<std::uint8_t*>(apDest);
    for (UINT row = 0; row < rows; ++row)
        std::memcpy(dest + static_cast<std::size_t>(aY + row) * aPitch + static_cast<std::size_t>(aX) * target.bytes,
                    fConverted.data() + static_cast<std::size_t>(row) * fWidth * target.bytes,
                    static_cast<std::size_t>(columns) * target.bytes);
    return 0;
}

void Movie::ScanKeyFrames()
{
    // Set before the file is opened, so a failed scan is not tried again by KeyFrameAtOrBefore.
    fKeyFramesScanned = true;
    fKeyFrames.clear();
    // A second context reads the packets, leaving the playback position of fpFormat where it was.
    AVFormatContext* format = OpenFormat(fPath.c_str());
    if (format == nullptr)
        return;
    AVPacket* packet = av_packet_alloc();
    while (packet != nullptr && av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == fStream)
            fKeyFrames.push_back((packet->flags & AV_PKT_FLAG_KEY) != 0);
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avformat_close_input(&format);
}

UINT Movie::KeyFrameAtOrBefore(UINT aFrame)
{
    if (!fKeyFramesScanned)
        ScanKeyFrames();
    // Frames past the end start from the last entry. With key frames 1 and 13, frame 20 gives 13
    // and frame 12 gives 1; frame 0 or an empty list falls through to 1.
    UINT frame = std::min<UINT>(aFrame, static_cast<UINT>(fKeyFrames.size()));
    for (; frame >= 1; --frame) {
        if (fKeyFrames[frame - 1])
            return frame;
    }
    return 1;
}

std::uint64_t Movie::Elapsed() const
{
    if (fPaused)
        return fElapsedBefore;
    // The 32-bit difference stays right when timeGetTime wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
    return fElapsedBefore + static_cast<std::uint32_t>(timeGetTime() - fRunStart);
}

void Movie::SetElapsed(std::uint64_t aMilliseconds)
{
    fElapsedBefore = aMilliseconds;
    fRunStart = timeGetTime();
    // A running movie's channels are restarted so that the sound jumps to the new time; a paused
    // one starts there when it is resumed.
    if (!fPaused) {
        StopSound();
        StartSound();
    }
}

bool Movie::Pause(bool aPause)
{
    // Without this, a second Pause(false) would start every track again and lose the earlier
    // channel numbers.
    if (aPause == fPaused)
        return fPaused;
    if (aPause) {
        // Read before fPaused is set, because a paused Elapsed returns the old fElapsedBefore and
        // the time just run would be lost.
        fElapsedBefore = Elapsed();
        fPaused = true;
        StopSound();
    } else {
        // The clock must be running again before StartSound, which takes its position from
        // Elapsed.
        fRunStart = timeGetTime();
        fPaused = false;
        StartSound();
    }
    return fPaused;
}

void Movie::StartSound()
{
    std::lock_guard<std::recursive_mutex> lock(fmod3::MixerLock());
    const std::uint64_t elapsed = Elapsed();
    for (SoundTrack& sound : fTracks) {
        if (sound.track == nullptr)
            continue;
        // Milliseconds become a sample position: 2000 ms at 44100 Hz is sample 88200.
        double position = static_cast<double>(elapsed) * sound.track->Rate() / 1000.0;
        sound.channel = fmod3::StartChannel(FSOUND_FREE, sound.track, position, sound.volume * 255 / 32768);
    }
}

void Movie::StopSound()
{
    std::lock_guard<std::recursive_mutex> lock(fmod3::MixerLock());
    for (SoundTrack& sound : fTracks) {
        if (sound.channel != -1)
            fmod3::StopChannel(sound.channel);
        // Forgetting the channel makes a repeated stop harmless and keeps SetVolume from touching
        // a channel given up here.
        sound.channel = -1;
    }
}

void Movie::SetVolume(UINT aTrack, int aVolume)
{
    if (aTrack >= fTracks.size())
        return;
    SoundTrack& sound = fTracks[aTrack];
    // The volume is kept even with no channel playing, and StartSound applies it later. The
    // mixer's scale ends at 255: 32768 gives 255, 16384 gives 127.
    sound.volume = std::clamp(aVolume, 0, 32768);
    std::lock_guard<std::recursive_mutex> lock(fmod3::MixerLock());
    if (sound.channel != -1)
        fmod3::SetChannelVolume(sound.channel, sound.volume * 255 / 32768);
}

} // namespace bink
} // namespace compat
