// Bilinear scaling of a 32-bit picture (four 8-bit channels) on the
// processor, with the software rasteriser's own arithmetic: its filtered
// copy of a texture places each window pixel's centre on the picture with
// 8 bits of fraction (the picture's edge pixels repeated beyond it) and
// rounds each of the two blends, across and then down, to 8 bits. So the
// result is the same, pixel for pixel, as OpenGL's linear-filtered copy
// there, at a fraction of its cost (the rasteriser shades every window pixel
// as a fragment).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace compat::d3d9 {

class Scaler
{
public:
    ~Scaler();

    // Prepares copies of aSourceWidth x aSourceHeight into aWidth x aHeight;
    // cheap when the sizes are those of the last call.
    void Prepare(int aSourceWidth, int aSourceHeight, int aWidth, int aHeight);
    // Scales apSource (top row first, aSourceWidth pixels a row, no gap) into
    // the rows of apDestination (top row first, aPitch pixels apart). The
    // fourth channel of every written pixel is 255; aSwapFirstAndThird
    // exchanges the first and third channels on the way (a picture read as
    // R, G, B, A for a window of B, G, R, X). Half of the rows are done on a
    // second thread; both halves are done when this returns.
    void Scale(const uint32_t* apSource, uint32_t* apDestination, std::ptrdiff_t aPitch,
        bool aSwapFirstAndThird = false);

private:
    // One position along an axis: the first of the two source pixels and
    // the second one's weight in 256ths (256 at the far edge, so that the
    // second pixel is always inside the picture).
    struct Tap
    {
        int fFirst;
        uint32_t fWeight;
    };
    static void MakeTaps(std::vector<Tap>& oTaps, int aSourceSize, int aSize);
    // Rows [aFirst, aEnd) of the scaled picture; aRows holds two rows of
    // scratch.
    void ScaleRows(int aFirst, int aEnd, std::vector<uint32_t>& aRows) const;
    // One source row blended across into a row of the scaled width.
    void Across(const uint32_t* apRow, uint32_t* opOut) const;
    // Two rows blended across, blended down with the weight aWeight.
    void Down(const uint32_t* apUpper, const uint32_t* apLower, uint32_t aWeight, uint32_t* opOut) const;
    void Work();

    int fSourceWidth = 0, fSourceHeight = 0, fWidth = 0, fHeight = 0;
    std::vector<Tap> fAcross, fDown;
    // Per scaled column, the weights of its two source pixels, four lanes
    // each (one per channel), as the vector blend takes them.
    std::vector<uint16_t> fAcrossWeights;
    std::vector<uint32_t> fRows, fWorkerRows;
    bool fSwap = false;
    const uint32_t* fpSource = nullptr;
    uint32_t* fpDestination = nullptr;
    std::ptrdiff_t fPitch = 0;

    // The second thread, started by the first Scale: it takes the rows from
    // fSplit on each time fRound moves on.
    std::thread fWorker;
    std::mutex fMutex;
    std::condition_variable fWake, fDone;
    unsigned fRound = 0, fFinished = 0;
    int fSplit = 0;
    bool fQuit = false;
};

} // namespace compat::d3d9
