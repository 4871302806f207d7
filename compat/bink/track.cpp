/*
 * Decodes one sound stream of a media file into stereo float samples that a caller fetches by
 * position. Open builds the FFmpeg chain of demuxer, decoder and resampler, or gives up with null.
 * Fetch drives the rest: it has DecodeBlock make blocks until the wanted position is in the
 * buffer, and DecodeBlock asks ReceiveFrame for a frame once the last one is used up. Decoding
 * only moves forward, so a position before the buffer sends Fetch through Rewind and a new decode
 * from the start. Fetch, DecodeBlock and Rewind share the buffer's window and fNext, the position
 * of the next sample to decode.
 */
#include "bink/track.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <algorithm>

namespace compat {
namespace bink {
namespace {

// Most samples converted into one block.
constexpr int kBlockFrames = 4096;

} // namespace

Track* Track::Open(const char* apPath, int aStreamIndex)
{
    Track* track = new Track();
    track->fStream = aStreamIndex;
    bool ok = avformat_open_input(&track->fpFormat, apPath, nullptr, nullptr) == 0 &&
              avformat_find_stream_info(track->fpFormat, nullptr) >= 0 && aStreamIndex >= 0 &&
              static_cast<unsigned>(aStreamIndex) < track->fpFormat->nb_streams;
    const AVCodec* codec = nullptr;
    if (ok) {
        // The demuxer can drop the other streams' packets, so reading for sound does not hand out
        // the video as well.
        for (unsigned i = 0; i < track->fpFormat->nb_streams; ++i)
            track->fpFormat->streams[i]->discard = static_cast<int>(i) == aStreamIndex ? AVDISCARD_DEFAULT
                                                                                       : AVDISCARD_ALL;
        AVCodecParameters* parameters = track->fpFormat->streams[aStreamIndex]->codecpar;
        codec = parameters->codec_type == AVMEDIA_TYPE_AUDIO ? avcodec_find_decoder(parameters->codec_id) : nullptr;
        ok = codec != nullptr && (track->fpCodec = avcodec_alloc_context3(codec)) != nullptr &&
             avcodec_parameters_to_context(track->fpCodec, parameters) >= 0;
    }
    if (ok) {
        track->fpCodec->thread_count = 1;
        ok = avcodec_open2(track->fpCodec, codec, nullptr) == 0 && track->fpCodec->sample_rate > 0 &&
             track->fpCodec->sample_rate <= 384000 && track->fpCodec->ch_layout.nb_channels > 0;
    }
    if (ok) {
        // A mono track stays mono here and is doubled onto both sides at full
        // level, as the sound library plays mono files; others become stereo.
        AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        track->fMono = track->fpCodec->ch_layout.nb_channels == 1;
        track->fRate = track->fpCodec->sample_rate;
        track->fInFormat = track->fpCodec->sample_fmt;
        track->fInChannels = track->fpCodec->ch_layout.nb_channels;
        ok = swr_alloc_set_opts2(&track->fpResampler, track->fMono ? &mono : &stereo, AV_SAMPLE_FMT_FLT,
                                 track->fRate, &track->fpCodec->ch_layout, track->fpCodec->sample_fmt,
                                 track->fRate, 0, nullptr) == 0 &&
             swr_init(track->fpResampler) == 0;
    }
    if (ok) {
        track->fpPacket = av_packet_alloc();
        track->fpFrame = av_frame_alloc();
        ok = track->fpPacket != nullptr && track->fpFrame != nullptr;
    }
    if (ok) {
        // Planar formats have one pointer per channel, packed ones a single pointer to interleaved
        // samples. The size is set once here, so DecodeBlock only overwrites the entries.
        const bool planar = av_sample_fmt_is_planar(static_cast<AVSampleFormat>(track->fInFormat)) != 0;
        track->fPlanes.resize(planar ? static_cast<std::size_t>(track->fInChannels) : 1u);
        track->fBuffer.reserve(static_cast<std::size_t>(2 * (kBlockFrames + 1)));
        track->fSpare.reserve(static_cast<std::size_t>(2 * (kBlockFrames + 1)));
    }
    // A failed step skips those after it, so a half-built track ends here. The destructor's free
    // functions accept pointers that are still null.
    if (!ok) {
        delete track;
        return nullptr;
    }
    return track;
}

Track::~Track()
{
    av_frame_free(&fpFrame);
    av_packet_free(&fpPacket);
    swr_free(&fpResampler);
    avcodec_free_context(&fpCodec);
    avformat_close_input(&fpFormat);
}

bool Track::Rewind()
{
    if (av_seek_frame(fpFormat, fStream, 0, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    // The decoder and the resampler may hold state from the old position; both are reset so that
    // none of it reaches the restarted sound.
    avcodec_flush_buffers(fpCodec);
    swr_init(fpResampler);
    av_frame_unref(fpFrame);
    fFrameDone = 0;
    fFrameLeft = 0;
    fEnded = false;
    fDraining = false;
    fBuffer.clear();
    fStart = 0;
    // With a count of 0 the next DecodeBlock keeps no sample in front, so the old sound is not
    // joined to the new start.
    fCount = 0;
    fNext = 0;
    return true;
}

// Asks the decoder for a frame first and feeds it a packet only when it answers EAGAIN, so it has
// room for the packet. Once fEnded is set, calls return false until Rewind clears it.
bool Track::ReceiveFrame()
{
    while (!fEnded) {
        int result = avcodec_receive_frame(fpCodec, fpFrame);
        if (result == 0) {
            // The resampler reads as many planes as it was set up for.
            if (fpFrame->nb_samples <= 0 || fpFrame->format != fInFormat ||
                fpFrame->ch_layout.nb_channels != fInChannels) {
                av_frame_unref(fpFrame);
                continue;
            }
            fFrameDone = 0;
            fFrameLeft = fpFrame->nb_samples;
            return true;
        }
        if (result == AVERROR_EOF) {
            fEnded = true;
            return false;
        }
        if (result != AVERROR(EAGAIN))
            return false;
        if (fDraining) {
            fEnded = true;
            return false;
        }
        result = av_read_frame(fpFormat, fpPacket);
        if (result < 0) {
            // A failed read counts as the end of the file. The null packet makes the decoder give
            // out the frames it still holds before it answers AVERROR_EOF.
            fDraining = true;
            avcodec_send_packet(fpCodec, nullptr);
            continue;
        }
        if (fpPacket->stream_index == fStream)
            avcodec_send_packet(fpCodec, fpPacket);
        av_packet_unref(fpPacket);
    }
    return false;
}

bool Track::DecodeBlock()
{
    const std::size_t sampleBytes =
        static_cast<std::size_t>(av_get_bytes_per_sample(static_cast<AVSampleFormat>(fInFormat)));
    // Bytes from one sample to the next within a plane: packed 16-bit stereo gives 2 * 2 = 4,
    // planar 16-bit stereo gives 2.
    const std::size_t step = fPlanes.size() == 1 ? sampleBytes * static_cast<std::size_t>(fInChannels) : sampleBytes;
    for (;;) {
        if (fFrameLeft == 0 && !ReceiveFrame())
            return false;
        // A frame of 10000 samples is converted in three calls, as 4096, 4096 and 1808.
        const int count = std::min(fFrameLeft, kBlockFrames);
        for (std::size_t plane = 0; plane < fPlanes.size(); ++plane)
            fPlanes[plane] = fpFrame->extended_data[plane] + static_cast<std::size_t>(fFrameDone) * step;
        fFrameDone += count;
        fFrameLeft -= count;

        // Keep the last decoded frame in front of the new block. Both fit in
        // the room made at opening: no allocation.
        std::vector<float>& next = fSpare;
        next.clear();
        // Two full blocks from the start show the window: the first gives fStart 0, fCount 4096
        // and fNext 4096, the second fStart 4095, fCount 4097 and fNext 8192. The window's end
        // therefore equals fNext after each block.
        std::int64_t start = fNext;
        if (fCount > 0) {
            next.push_back(fBuffer[static_cast<std::size_t>(2 * (fCount - 1))]);
            next.push_back(fBuffer[static_cast<std::size_t>(2 * (fCount - 1) + 1)]);
            start = fNext - 1;
        }
        const std::size_t kept = next.size();
        next.resize(kept + static_cast<std::size_t>(2 * count));
        float* block = next.data() + kept;
        std::uint8_t* out = reinterpret_cast<std::uint8_t*>(block);
        // The rates match, so the resampler gives as many samples as it
        // takes and keeps none back.
        int got = swr_convert(fpResampler, &out, count, fPlanes.data(), count);
        // The frame can go only after the conversion, because fPlanes points into its data.
        if (fFrameLeft == 0)
            av_frame_unref(fpFrame);
        if (got <= 0)
            continue;
        if (fMono) {
            // Doubles the samples in place, from the last to the first: with got 3, sample 2 goes
            // to slots 4 and 5 before sample 1 fills 2 and 3. Going upwards would overwrite
            // samples not yet read.
            for (int i = got - 1; i >= 0; --i)
                block[2 * i] = block[2 * i + 1] = block[i];
        }
        next.resize(kept + static_cast<std::size_t>(2 * got));
        fBuffer.swap(fSpare);
        fStart = start;
        fCount = static_cast<std::int64_t>(fBuffer.size() / 2);
        fNext += got;
        return true;
    }
}

const float* Track::Fetch(std::int64_t aIndex)
{
    if (aIndex < 0)
        return nullptr;
    if (aIndex < fStart && !Rewind())
        return nullptr;
    // Each new block moves the window's end forward, so a far position decodes everything before
    // it on the way.
    while (aIndex >= fStart + fCount) {
        if (!DecodeBlock())
            return nullptr;
    }
    if (aIndex < fStart)
        return nullptr;
    // The pointer leads into memory that later blocks reuse, so the samples must be read before
    // decoding goes on.
    return &fBuffer[static_cast<std::size_t>(2 * (aIndex - fStart))];
}

} // namespace bink
} // namespace compat
