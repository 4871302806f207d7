#include "fmod3/sources.h"

#include "crt/path.h"

#include <sndfile.h>

#include <algorithm>
#include <climits>

namespace {

// Frames decoded per block of a stream.
constexpr std::int64_t kBlockFrames = 4096;
// Interleaved values read per decoder call, whatever the channel count, so a
// file that claims many channels cannot make a large buffer on its own.
constexpr std::int64_t kReadValues = 8192;
// A sample is decoded whole into memory (stereo floats, 8 bytes a frame): a
// few kilobytes of compressed silence could otherwise claim gigabytes. The
// cap, 64 MiB, holds over three minutes at 44.1 kHz; longer sounds are
// streamed.
constexpr std::int64_t kMaxSampleFrames = 8 * 1024 * 1024;

SNDFILE* OpenFile(const char* apPath, SF_INFO& aoInfo)
{
    if (apPath == nullptr)
        return nullptr;
    aoInfo = SF_INFO();
    // The name is 8-bit text as the platform's file services take it, found
    // whatever its letter case: the data's names need not match the files'.
    SNDFILE* file = sf_open(crt::ResolveAnsiPath(apPath).c_str(), SFM_READ, &aoInfo);
    if (file == nullptr)
        return nullptr;
    if (aoInfo.channels <= 0 || aoInfo.samplerate <= 0 || aoInfo.samplerate > 384000) {
        sf_close(file);
        return nullptr;
    }
    return file;
}

// Reads up to aFrames frames and appends them as stereo to aOut; the number
// of frames read.
std::int64_t ReadStereo(SNDFILE* apFile, int aChannels, std::int64_t aFrames, std::vector<float>& aRead,
                        std::vector<float>& aOut)
{
    std::int64_t perCall = std::max<std::int64_t>(1, kReadValues / aChannels);
    aRead.resize(static_cast<std::size_t>(perCall * aChannels));
    std::int64_t total = 0;
    while (total < aFrames) {
        sf_count_t got = sf_readf_float(apFile, aRead.data(), std::min(perCall, aFrames - total));
        if (got <= 0)
            break;
        // The output grows once per call and is written through pointers:
        // a call per value would cost more than the decoding.
        const std::size_t at = aOut.size();
        aOut.resize(at + static_cast<std::size_t>(2 * got));
        float* out = aOut.data() + at;
        const float* in = aRead.data();
        if (aChannels == 1) {
            for (sf_count_t i = 0; i < got; ++i, out += 2)
                out[0] = out[1] = in[i];
        } else if (aChannels == 2) {
            std::copy(in, in + 2 * got, out);
        } else {
            for (sf_count_t i = 0; i < got; ++i, out += 2, in += aChannels) {
                out[0] = in[0];
                out[1] = in[1];
            }
        }
        total += got;
    }
    return total;
}

} // namespace

FSOUND_SAMPLE* FSOUND_SAMPLE::Load(const char* apPath)
{
    SF_INFO info;
    SNDFILE* file = OpenFile(apPath, info);
    if (file == nullptr)
        return nullptr;
    if (info.frames > kMaxSampleFrames) {
        sf_close(file);
        return nullptr;
    }
    FSOUND_SAMPLE* sample = new FSOUND_SAMPLE();
    sample->fRate = info.samplerate;
    // The buffer grows with what is decoded, never by the header's count,
    // and a file that decodes to more than its header said stops at the cap.
    std::vector<float> read;
    bool tooLong = false;
    while (ReadStereo(file, info.channels, kBlockFrames, read, sample->fFrames) > 0) {
        if (sample->Frames() > kMaxSampleFrames) {
            tooLong = true;
            break;
        }
    }
    sf_close(file);
    if (tooLong || sample->fFrames.empty()) {
        delete sample;
        return nullptr;
    }
    sample->fFrames.shrink_to_fit();
    return sample;
}

const float* FSOUND_SAMPLE::Fetch(std::int64_t aIndex)
{
    if (aIndex < 0 || aIndex >= Frames())
        return nullptr;
    return &fFrames[static_cast<std::size_t>(2 * aIndex)];
}

FSOUND_STREAM* FSOUND_STREAM::Open(const char* apPath)
{
    SF_INFO info;
    SNDFILE* file = OpenFile(apPath, info);
    if (file == nullptr)
        return nullptr;
    FSOUND_STREAM* stream = new FSOUND_STREAM();
    stream->fpFile = file;
    stream->fRate = info.samplerate;
    stream->fFileChannels = info.channels;
    stream->fLength = info.frames > 0 ? info.frames : 0;
    stream->fBuffer.reserve(static_cast<std::size_t>(2 * kBlockFrames));
    stream->fSpare.reserve(static_cast<std::size_t>(2 * kBlockFrames));
    // A file whose first block gives nothing holds no sound.
    if (stream->Fetch(0) == nullptr) {
        delete stream;
        return nullptr;
    }
    return stream;
}

FSOUND_STREAM::~FSOUND_STREAM()
{
    if (fpFile != nullptr)
        sf_close(fpFile);
}

const float* FSOUND_STREAM::Fetch(std::int64_t aIndex)
{
    if (aIndex < 0)
        return nullptr;
    if (aIndex >= fBufferStart && aIndex < fBufferStart + fBufferFrames)
        return &fBuffer[static_cast<std::size_t>(2 * (aIndex - fBufferStart))];
    const std::int64_t bufferEnd = fBufferStart + fBufferFrames;
    // At most kBlockFrames frames go in: no allocation.
    std::vector<float>& next = fSpare;
    next.clear();
    std::int64_t start = aIndex;
    if (fBufferFrames > 0 && fFileFrame == bufferEnd && aIndex >= bufferEnd - 1 &&
        aIndex < bufferEnd + kBlockFrames - 1) {
        // Reading on: the last frame stays, for the interpolation that
        // spans the two blocks.
        start = bufferEnd - 1;
        next.push_back(fBuffer[static_cast<std::size_t>(2 * (fBufferFrames - 1))]);
        next.push_back(fBuffer[static_cast<std::size_t>(2 * (fBufferFrames - 1) + 1)]);
    } else if (fFileFrame != aIndex) {
        if (fLength > 0 && aIndex >= fLength)
            return nullptr;
        if (sf_seek(fpFile, aIndex, SEEK_SET) != aIndex)
            return nullptr;
        fFileFrame = aIndex;
    }
    std::int64_t kept = static_cast<std::int64_t>(next.size() / 2);
    std::int64_t got = ReadStereo(fpFile, fFileChannels, kBlockFrames - kept, fRead, next);
    if (got <= 0) {
        // The true end of the sound.
        if (aIndex >= fFileFrame)
            fLength = fFileFrame;
        return nullptr;
    }
    fFileFrame += got;
    if (fFileFrame > fLength)
        fLength = fFileFrame;
    fBuffer.swap(fSpare);
    fBufferStart = start;
    fBufferFrames = kept + got;
    if (aIndex >= fBufferStart + fBufferFrames)
        return nullptr;
    return &fBuffer[static_cast<std::size_t>(2 * (aIndex - fBufferStart))];
}

bool FSOUND_STREAM::Wrap(std::int64_t aEnd, double& aoPosition)
{
    // The true end is known here (decoding found it), so the next pass
    // starts exactly where the last one overran.
    std::int64_t length = std::min(fLength, aEnd);
    if (fLoopCount == 0 || length <= 0)
        return false;
    if (fLoopCount > 0)
        --fLoopCount;
    aoPosition = std::max(0.0, aoPosition - static_cast<double>(length));
    return true;
}

void FSOUND_STREAM::Ended(double aPosition)
{
    // The time of a stream that played to its end equals its length.
    fLength = std::min(fLength, static_cast<std::int64_t>(aPosition));
    fPosition = static_cast<double>(fLength);
    fChannel = -1;
    if (fpEndCallback != nullptr)
        fpEndCallback(this, nullptr, 0, fpEndData);
}

int FSOUND_STREAM::Milliseconds(double aPosition) const
{
    // The length may be any frame count a header gives (libsndfile gives its
    // largest for a stream whose end it cannot find), far past an int of
    // milliseconds and past what a double converts back exactly: the
    // position is held in floating point to the frames of the longest time
    // an int holds before it becomes an integer.
    const std::int64_t most = std::min<std::int64_t>(fLength, std::int64_t{INT_MAX} * fRate / 1000);
    const double frames = aPosition > 0.0 ? std::min(aPosition, static_cast<double>(most)) : 0.0;
    return static_cast<int>(static_cast<std::int64_t>(frames) * 1000 / fRate);
}

double FSOUND_STREAM::Position() const
{
    double position = fPosition;
    if (fChannel != -1)
        compat::fmod3::ChannelPosition(fChannel, position);
    return position;
}
