/*
 * Puts a C-style movie interface over Movie: a BINK holds the public numbers, its pMovie does the
 * decoding, timing and sound. A player opens a movie, starts its clock with BinkPause, then
 * repeats BinkWait, BinkDoFrame, BinkCopyToBuffer and BinkNextFrame; FrameNum carries the position
 * between these calls. The chosen sound system is shared by the whole process and consulted when a
 * movie is opened, so it must be set before BinkOpen.
 */
#include "bink/bink.h"

#include "bink/movie.h"
#include "d3d9/errors.h"
#include "d3d9/textures.h"

namespace compat {
namespace bink {
namespace {

bool sSoundChosen = false;
UINT sFrameRate = 0;
UINT sFrameRateDiv = 0;

} // namespace

bool SoundSystemChosen()
{
    return sSoundChosen;
}

} // namespace bink
} // namespace compat

using compat::bink::Movie;

int BinkOpenDirectSound(unsigned long)
{
    return 1;
}

int BinkSetSoundSystem(BINKSNDSYSOPEN apOpen, unsigned long aParameter)
{
    if (apOpen == nullptr)
        return 0;
    // An opener that answers 0 clears an earlier choice, so movies opened later get no sound.
    compat::bink::sSoundChosen = apOpen(aParameter) != 0;
    return compat::bink::sSoundChosen ? 1 : 0;
}

HBINK BinkOpen(const char* apName, UINT aFlags)
{
    HBINK bink = new BINK();
    // Movie::Open fills the BINK only when it succeeds; after a failure its fields are unset and
    // must not be read.
    if (Movie::Open(apName, aFlags, *bink) == nullptr) {
        delete bink;
        return nullptr;
    }
    return bink;
}

void BinkClose(HBINK apBink)
{
    if (apBink == nullptr)
        return;
    delete apBink->pMovie;
    delete apBink;
}

int BinkPause(HBINK apBink, int aPause)
{
    if (apBink == nullptr)
        return 0;
    return apBink->pMovie->Pause(aPause != 0) ? 1 : 0;
}

namespace {

// The clock time at which frame aFrame falls due.
std::uint64_t FrameTime(HBINK apBink, UINT aFrame)
{
    if (apBink->FrameRate == 0 || aFrame == 0)
        return 0;
    // Widened to 64 bits before multiplying. At 30000/1001, frame 31 gives 30 x 1000 x 1001 /
    // 30000 = 1001 ms.
    return static_cast<std::uint64_t>(aFrame - 1) * 1000u * apBink->FrameRateDiv / apBink->FrameRate;
}

} // namespace

void BinkGoto(HBINK apBink, UINT aFrame, int)
{
    if (apBink == nullptr)
        return;
    if (aFrame < 1)
        aFrame = 1;
    if (aFrame > apBink->Frames)
        aFrame = apBink->Frames;
    apBink->FrameNum = aFrame;
    apBink->pMovie->SetElapsed(FrameTime(apBink, aFrame));
}

UINT BinkGetKeyFrame(HBINK apBink, UINT aFrame, int)
{
    if (apBink == nullptr)
        return 0;
    return apBink->pMovie->KeyFrameAtOrBefore(aFrame);
}

void BinkSetFrameRate(UINT aRate, UINT aRateDiv)
{
    compat::bink::sFrameRate = aRate;
    compat::bink::sFrameRateDiv = aRateDiv;
}

UINT BinkGetTrackID(HBINK apBink, UINT aIndex)
{
    (void)apBink;
    return aIndex;
}

void BinkSetVolume(HBINK apBink, UINT aTrackId, int aVolume)
{
    if (apBink != nullptr)
        apBink->pMovie->SetVolume(aTrackId, aVolume);
}

int BinkWait(HBINK apBink)
{
    if (apBink == nullptr)
        return 1;
    // Frame FrameNum is due once the clock reaches its time:
    // elapsed x rate >= (FrameNum - 1) x 1000 x divider.
    std::uint64_t elapsed = apBink->pMovie->Elapsed();
    std::uint64_t due = static_cast<std::uint64_t>(apBink->FrameNum - 1) * 1000u * apBink->FrameRateDiv;
    // Multiplying both sides avoids a rounded division: at 25/1, frame 3 needs 2000, so 79 ms
    // (1975) waits and 80 ms (2000) is due.
    return elapsed * apBink->FrameRate >= due ? 0 : 1;
}

int BinkDoFrame(HBINK apBink)
{
    if (apBink == nullptr)
        return 0;
    apBink->pMovie->DecodeTo(apBink->FrameNum);
    return 0;
}

void BinkNextFrame(HBINK apBink)
{
    if (apBink == nullptr)
        return;
    if (apBink->FrameNum < apBink->Frames) {
        ++apBink->FrameNum;
        return;
    }
    // The clock returns to 0 with the frame number; otherwise every frame of the next pass would
    // already be due.
    apBink->FrameNum = 1;
    apBink->pMovie->SetElapsed(0);
}

int BinkDX9SurfaceType(IDirect3DSurface9* apSurface)
{
    D3DSURFACE_DESC desc;
    if (apSurface == nullptr || apSurface->GetDesc(&desc) != D3D_OK)
        return -1;
    switch (desc.Format) {
    case D3DFMT_R8G8B8:
        return BINKSURFACE24;
    case D3DFMT_X8R8G8B8:
        return BINKSURFACE32;
    case D3DFMT_A8R8G8B8:
        return BINKSURFACE32A;
    case D3DFMT_R5G6B5:
        return BINKSURFACE565;
    default:
        return -1;
    }
}

int BinkCopyToBuffer(HBINK apBink, void* apDest, int aPitch, UINT aHeight, UINT aX, UINT aY, UINT aFlags)
{
    if (apBink == nullptr)
        return -1;
    // The low byte picks the format; BINKCOPYALL lies in the top bit and is masked off.
    return apBink->pMovie->CopyTo(apDest, aPitch, aHeight, aX, aY, static_cast<int>(aFlags & 0xFFu));
}
