/*
 * Scales a 32-bit picture in two blends, first across the source rows it needs and then down
 * between two of those rows. Prepare must come before Scale: it turns the sizes into taps, which
 * name the source pixels and weights for each scaled column and row. Scale stores the job in the
 * object's fields, lets a worker thread do the lower rows while the caller does the upper ones,
 * and waits for both, so one object serves one call at a time. The vector loops round exactly as
 * Blend does, so the scalar loops can finish a row's leftover pixels without a seam.
 */
#include "d3d9/scaler.h"

#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace compat::d3d9 {

namespace {

// A pixel's four channels spread into the 16-bit lanes of a 64-bit word, so
// that one multiply blends all four without carries between them.
inline uint64_t Spread(uint32_t aPixel)
{
    uint64_t pixel = aPixel;
    // The second and fourth channels move up 24 bits into the free upper half: 0x44332211 becomes
    // 0x0044002200330011.
    return (pixel & 0x00FF00FFull) | ((pixel & 0xFF00FF00ull) << 24);
}

inline uint32_t Gather(uint64_t aLanes)
{
    return uint32_t((aLanes & 0x00FF00FFull) | ((aLanes >> 24) & 0xFF00FF00ull));
}

// (a * (256 - w) + b * w + 128) / 256 in each channel: at most 255 * 256 +
// 128, which fits a 16-bit lane.
inline uint32_t Blend(uint32_t aFirst, uint32_t aSecond, uint32_t aWeight)
{
    // The weight must lie in 0 to 256. With 10, 20 and weight 64 a channel gives (1920 + 1280 +
    // 128) >> 8 = 13, which is 12.5 rounded up. The mask drops the bits that the shift moves down
    // from the neighbouring lane.
    return Gather(
        ((Spread(aFirst) * (256 - aWeight) + Spread(aSecond) * aWeight + 0x0080008000800080ull) >> 8)
        & 0x00FF00FF00FF00FFull);
}

inline uint32_t SwapFirstAndThird(uint32_t aPixel)
{
    return (aPixel & 0xFF00FF00u) | ((aPixel >> 16) & 0xFFu) | ((aPixel & 0xFFu) << 16);
}

} // namespace

Scaler::~Scaler()
{
    if (!fWorker.joinable())
        return;
    {
        // The flag is set under the mutex so that the worker cannot miss it between testing its
        // condition and going to sleep.
        std::lock_guard<std::mutex> lock(fMutex);
        fQuit = true;
    }
    fWake.notify_one();
    fWorker.join();
}

void Scaler::MakeTaps(std::vector<Tap>& oTaps, int aSourceSize, int aSize)
{
    oTaps.resize(size_t(aSize));
    for (int i = 0; i < aSize; ++i)
    {
        // The pixel's centre on the source in 256ths, less half a pixel: the
        // first pixel's index and the blend's weight.
        int64_t position = (int64_t(2 * i + 1) * aSourceSize * 256) / (2 * int64_t(aSize)) - 128;
        // Scaling 4 pixels to 8, pixel 0 has position -64 and so index -1, pixel 1 has position 64
        // (index 0, weight 64), and pixel 7 has position 832 (index 3, weight 64), which ends as
        // index 2 with weight 256.
        int first = int(position >> 8);
        uint32_t weight = uint32_t(position & 255);
        if (first < 0)
            first = 0, weight = 0;
        // A one-pixel source stays at index 0 with weight 0, because there is no earlier pixel to
        // step back to.
        if (first >= aSourceSize - 1)
            first = aSourceSize - 1, weight = 0;
        // At the far edge the blend takes all of the last pixel as its
        // second, so that it never reads beyond the picture.
        if (first == aSourceSize - 1 && first > 0)
            first = aSourceSize - 2, weight = 256;
        oTaps[size_t(i)] = Tap{first, weight};
    }
}

void Scaler::Prepare(int aSourceWidth, int aSourceHeight, int aWidth, int aHeight)
{
    if (aSourceWidth == fSourceWidth && aSourceHeight == fSourceHeight && aWidth == fWidth && aHeight == fHeight)
        return;
    fSourceWidth = aSourceWidth;
    fSourceHeight = aSourceHeight;
    fWidth = aWidth;
    fHeight = aHeight;
    MakeTaps(fAcross, aSourceWidth, aWidth);
    MakeTaps(fDown, aSourceHeight, aHeight);
    // Eight 16-bit weights fill one 128-bit vector per column, so Across can index them by column.
    fAcrossWeights.resize(size_t(aWidth) * 8);
    for (int x = 0; x < aWidth; ++x)
        for (int lane = 0; lane < 4; ++lane)
        {
            fAcrossWeights[size_t(x) * 8 + size_t(lane)] = uint16_t(256 - fAcross[size_t(x)].fWeight);
            fAcrossWeights[size_t(x) * 8 + 4 + size_t(lane)] = uint16_t(fAcross[size_t(x)].fWeight);
        }
    // Each thread has its own pair of scratch rows, so the two halves share no memory that they
    // write.
    fRows.assign(size_t(aWidth) * 2, 0);
    fWorkerRows.assign(size_t(aWidth) * 2, 0);
}

void Scaler::Across(const uint32_t* apRow, uint32_t* opOut) const
{
    int x = 0;
    // A one-pixel-wide source has no second pixel to read.
    if (fSourceWidth < 2)
    {
        for (; x < fWidth; ++x)
            opOut[x] = apRow[0];
        return;
    }
#if defined(__SSE2__)
    // Two scaled pixels at a time: each one's two source pixels widened to
    // 16-bit lanes, weighted, and the halves added.
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    const __m128i* weights = reinterpret_cast<const __m128i*>(fAcrossWeights.data());
    for (; x + 2 <= fWidth; x += 2)
    {
        // Eight bytes are the tap's pixel and the one after it; MakeTaps keeps both inside the
        // row.
        const __m128i first = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(apRow + fAcross[size_t(x)].fFirst));
        const __m128i second
            = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(apRow + fAcross[size_t(x) + 1].fFirst));
        const __m128i one = _mm_mullo_epi16(_mm_unpacklo_epi8(first, zero), _mm_loadu_si128(weights + x));
        const __m128i two = _mm_mullo_epi16(_mm_unpacklo_epi8(second, zero), _mm_loadu_si128(weights + x + 1));
        // The low halves hold both columns' first pixels and the high halves their second ones, so
        // a single addition completes both blends.
        __m128i sum = _mm_add_epi16(_mm_unpacklo_epi64(one, two), _mm_unpackhi_epi64(one, two));
        sum = _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(opOut + x), _mm_packus_epi16(sum, sum));
    }
#endif
    for (; x < fWidth; ++x)
    {
        const Tap tap = fAcross[size_t(x)];
        const uint32_t* pixel = apRow + tap.fFirst;
        opOut[x] = Blend(pixel[0], pixel[1], tap.fWeight);
    }
}

void Scaler::Down(const uint32_t* apUpper, const uint32_t* apLower, uint32_t aWeight, uint32_t* opOut) const
{
    int x = 0;
#if defined(__SSE2__)
    // Four pixels at a time, in two halves of 16-bit lanes.
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    // The weights are the same for the whole row here, unlike in Across, so one vector of each is
    // enough.
    const __m128i upperWeight = _mm_set1_epi16(short(256 - aWeight)), lowerWeight = _mm_set1_epi16(short(aWeight));
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u)), kept = _mm_set1_epi32(int(0xFF00FF00u));
    for (; x + 4 <= fWidth; x += 4)
    {
        const __m128i upper = _mm_loadu_si128(reinterpret_cast<const __m128i*>(apUpper + x));
        const __m128i lower = _mm_loadu_si128(reinterpret_cast<const __m128i*>(apLower + x));
        __m128i low = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(upper, zero), upperWeight),
            _mm_mullo_epi16(_mm_unpacklo_epi8(lower, zero), lowerWeight));
        __m128i high = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(upper, zero), upperWeight),
            _mm_mullo_epi16(_mm_unpackhi_epi8(lower, zero), lowerWeight));
        low = _mm_srli_epi16(_mm_add_epi16(low, half), 8);
        high = _mm_srli_epi16(_mm_add_epi16(high, half), 8);
        __m128i out = _mm_packus_epi16(low, high);
        if (fSwap)
        {
            // The first and third channels are isolated, then shifted 16 bits both ways within
            // each pixel, which exchanges them. It happens only in this pass, so each pixel is
            // swapped once.
            const __m128i swapped = _mm_andnot_si128(kept, out);
            out = _mm_or_si128(_mm_and_si128(out, kept),
                _mm_or_si128(_mm_slli_epi32(swapped, 16), _mm_srli_epi32(swapped, 16)));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(opOut + x), _mm_or_si128(out, opaque));
    }
#endif
    for (; x < fWidth; ++x)
    {
        const uint32_t out = Blend(apUpper[x], apLower[x], aWeight);
        opOut[x] = (fSwap ? SwapFirstAndThird(out) : out) | 0xFF000000u;
    }
}

void Scaler::ScaleRows(int aFirst, int aEnd, std::vector<uint32_t>& aRows) const
{
    // Two source rows blended across, kept while the next scaled rows use
    // them again.
    uint32_t* upper = aRows.data();
    uint32_t* lower = upper + fWidth;
    int upperRow = -1, lowerRow = -1;
    const size_t sourceWidth = size_t(fSourceWidth);
    for (int y = aFirst; y < aEnd; ++y)
    {
        const Tap tap = fDown[size_t(y)];
        // A one-row source is blended with itself, since there is no second row to read.
        const int second = fSourceHeight < 2 ? tap.fFirst : tap.fFirst + 1;
        if (upperRow != tap.fFirst)
        {
            if (lowerRow == tap.fFirst)
            {
                // When the tap moves from rows 0 and 1 to rows 1 and 2, row 1 is already in the
                // lower buffer. Swapping keeps it, and only row 2 is blended across below.
                std::swap(upper, lower);
                std::swap(upperRow, lowerRow);
            }
            else
            {
                Across(fpSource + size_t(tap.fFirst) * sourceWidth, upper);
                upperRow = tap.fFirst;
            }
        }
        if (lowerRow != second)
        {
            Across(fpSource + size_t(second) * sourceWidth, lower);
            lowerRow = second;
        }
        Down(upper, lower, tap.fWeight, fpDestination + y * fPitch);
    }
}

void Scaler::Scale(const uint32_t* apSource, uint32_t* apDestination, std::ptrdiff_t aPitch, bool aSwapFirstAndThird)
{
    if (fWidth <= 0 || fHeight <= 0 || fSourceWidth <= 0 || fSourceHeight <= 0)
        return;
    // These fields are written without the lock because the worker is idle: the previous call
    // waited for it to finish. Taking the mutex afterwards makes them visible to it.
    fSwap = aSwapFirstAndThird;
    fpSource = apSource;
    fpDestination = apDestination;
    fPitch = aPitch;
    {
        std::lock_guard<std::mutex> lock(fMutex);
        fSplit = fHeight / 2;
        ++fRound;
    }
    // A new thread needs no wake-up, since it finds fRound already ahead of fFinished.
    if (!fWorker.joinable())
        fWorker = std::thread(&Scaler::Work, this);
    else
        fWake.notify_one();
    // With 5 rows the caller takes 2 and the worker 3; with 1 row the worker does it alone.
    ScaleRows(0, fHeight / 2, fRows);
    std::unique_lock<std::mutex> lock(fMutex);
    // The worker uses the caller's pointers until this wait ends, so returning sooner would let it
    // touch buffers that may be gone.
    fDone.wait(lock, [&] { return fFinished == fRound; });
}

void Scaler::Work()
{
    std::unique_lock<std::mutex> lock(fMutex);
    for (;;)
    {
        // The condition compares counters, so a wake-up sent before the wait began is not lost and
        // a spurious one starts nothing.
        fWake.wait(lock, [&] { return fQuit || fFinished != fRound; });
        if (fQuit)
            return;
        const int split = fSplit;
        // The rows are scaled without the lock, so that the caller can take it and wait on fDone.
        lock.unlock();
        ScaleRows(split, fHeight, fWorkerRows);
        lock.lock();
        // fRound cannot have moved on meanwhile, as Scale starts no new round before this one is
        // finished.
        fFinished = fRound;
        fDone.notify_one();
    }
}

} // namespace compat::d3d9
