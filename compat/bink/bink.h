// The movie library's calls that the movie back end makes. A movie is opened
// by its content (any container and codec the FFmpeg libraries read), opens
// paused on its first frame, and numbers its frames from 1. Frames fall due
// on the movie's own clock, which runs only while the movie is not paused
// (on the timer's clock, so the manual clock of compat/testing.h drives it
// in tests), at the file's frame rate. Sound tracks play through the sound
// library's mixer once a sound system is chosen.
#pragma once

#include "win32/basetypes.h"

class IDirect3DSurface9;

namespace compat {
namespace bink {
class Movie;
} // namespace bink
} // namespace compat

struct BINK
{
    UINT Width;
    UINT Height;
    UINT Frames;
    // The frame that BinkDoFrame decodes, 1 .. Frames.
    UINT FrameNum;
    // Frames per second = FrameRate / FrameRateDiv.
    UINT FrameRate;
    UINT FrameRateDiv;
    // The flags given to BinkOpen, without BINKALPHA when the movie has no
    // alpha plane.
    UINT OpenFlags;
    UINT NumTracks;
    compat::bink::Movie* pMovie;
};
typedef BINK* HBINK;

// Open flag: decode the alpha plane.
#define BINKALPHA 0x00100000u
// Copy flag: copy the whole frame (every copy does).
#define BINKCOPYALL 0x80000000u

// Destination formats of BinkCopyToBuffer, as BinkDX9SurfaceType names them.
#define BINKSURFACE24 1   // bytes B, G, R
#define BINKSURFACE32 3   // bytes B, G, R, unused
#define BINKSURFACE32A 4  // bytes B, G, R, A
#define BINKSURFACE565 10 // 16-bit words, red in the top 5 bits

typedef int (*BINKSNDSYSOPEN)(unsigned long aParameter);
// The sound system that plays movie sound: the sound library's mixer.
int BinkOpenDirectSound(unsigned long aParameter);
// Movies opened afterwards play their sound tracks; 1 on success.
int BinkSetSoundSystem(BINKSNDSYSOPEN apOpen, unsigned long aParameter);

// apName is 8-bit (Latin-1) text, found whatever its letter case as the
// platform's file services find it. Null when the file cannot be opened or
// holds no video it can decode.
HBINK BinkOpen(const char* apName, UINT aFlags);
void BinkClose(HBINK apBink);
// 1 pauses the clock and the sound, 0 runs them; the answer is the new state.
int BinkPause(HBINK apBink, int aPause);
// Makes aFrame the next frame to decode, due at once.
void BinkGoto(HBINK apBink, UINT aFrame, int aFlags);
// The nearest key frame at or before aFrame.
UINT BinkGetKeyFrame(HBINK apBink, UINT aFrame, int aFlags);
// Remembered only: movies keep their file's rate.
void BinkSetFrameRate(UINT aRate, UINT aRateDiv);
// The id of the sound track at aIndex (0 .. NumTracks - 1).
UINT BinkGetTrackID(HBINK apBink, UINT aIndex);
// aVolume 0 (silent) .. 32768 (full).
void BinkSetVolume(HBINK apBink, UINT aTrackId, int aVolume);
// 0 when frame FrameNum is due, 1 while it is not.
int BinkWait(HBINK apBink);
// Decodes frame FrameNum.
int BinkDoFrame(HBINK apBink);
// Advances FrameNum (after the last frame, back to 1).
void BinkNextFrame(HBINK apBink);
// The copy format of a surface's pixel format; -1 for one it cannot take.
int BinkDX9SurfaceType(IDirect3DSurface9* apSurface);
// Copies the last decoded frame into the buffer at (aX, aY), converted to
// the format in the flags' low bits, clipped to aPitch and aHeight. 0 when
// copied (no frame is ever skipped), negative on a bad argument.
int BinkCopyToBuffer(HBINK apBink, void* apDest, int aPitch, UINT aHeight, UINT aX, UINT aY, UINT aFlags);
