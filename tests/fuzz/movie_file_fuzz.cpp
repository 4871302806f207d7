// Movie files: the bytes as a file, opened with its alpha plane and its sound
// tracks, run on the manual clock frame by frame with every frame copied in
// each destination format (clipped to a small buffer), then sent back to a
// key frame in its middle.
#include "FuzzSupport.h"

#include "bink/bink.h"
#include "fmod3/fmod.h"
#include "testing.h"

#include <vector>

namespace {

const char* const kPath = "input.movie";
// At most this many frames are decoded per input.
constexpr int kFrames = 12;
constexpr UINT kSide = 64;

void CopyEveryWay(HBINK apBink, std::vector<unsigned char>& aBuffer)
{
    for (UINT type : {BINKSURFACE24, BINKSURFACE32, BINKSURFACE32A, BINKSURFACE565})
        BinkCopyToBuffer(apBink, aBuffer.data(), static_cast<int>(kSide * 4), kSide, 3, 2, type | BINKCOPYALL);
}

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    static const bool sSound = [] {
        compat::testing::SetManualTime(0);
        compat::testing::RunMixerOnManualClock(true);
        return FSOUND_Init(44100, 32, 0) != 0 && BinkSetSoundSystem(BinkOpenDirectSound, 0) != 0;
    }();
    (void)sSound;
    if (!fuzz::WriteFile(kPath, apData, aSize))
        return;
    HBINK bink = BinkOpen(kPath, BINKALPHA);
    if (bink == nullptr)
        return;
    static std::vector<unsigned char> buffer(kSide * kSide * 4);
    for (UINT i = 0; i < bink->NumTracks; ++i)
        BinkSetVolume(bink, BinkGetTrackID(bink, i), 16384);
    BinkPause(bink, 0);
    for (int step = 0; step < 4 * kFrames; ++step) {
        if (BinkWait(bink) == 0) {
            BinkDoFrame(bink);
            CopyEveryWay(bink, buffer);
            if (bink->FrameNum == bink->Frames || step >= 3 * kFrames)
                break;
            BinkNextFrame(bink);
        }
        compat::testing::AdvanceManualTime(50);
    }
    BinkPause(bink, 1);
    BinkGoto(bink, BinkGetKeyFrame(bink, bink->Frames / 2 + 1, 1), 0);
    if (BinkWait(bink) == 0) {
        BinkDoFrame(bink);
        CopyEveryWay(bink, buffer);
    }
    BinkClose(bink);
}

} // namespace

VEXA_FUZZ_TARGET(Step)
