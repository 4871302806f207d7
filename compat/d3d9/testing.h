// Test support for the Direct3D 9 device (reached through compat/testing.h):
// refused buffer creations, and what the window shows after a present.
#pragma once

#include "win32/types.h"

#include <cstdint>

namespace compat {
namespace testing {

// The next aCount vertex or index buffer creations fail with
// D3DERR_OUTOFVIDEOMEMORY, as on a device whose memory is used up.
void RefuseBufferCreations(int aCount);
// The MaxVertexIndex the device capabilities report from now on (the
// default is 0xFFFFFFFF), as on hardware with a smaller index range.
void SetMaxVertexIndex(unsigned int aValue);

// Whether presents wait for the display's pace (on by default; they never
// wait on the manual clock). Benchmarks turn it off to time the drawing.
void PacePresents(bool aPaced);
// How many presents have waited for their turn since the program started.
int PresentWaits();

// Whether the device leaves the pixels alone (off by default): clears, draws
// and the copy of a present to the window are skipped, while everything else
// the calls do (their checks, the state they set, the programs and buffers
// they use) is done as ever. Tests turn it on for the frames whose pixels
// they never read, sparing the software renderer its work.
void SkipDrawing(bool aSkip);
// Whether a clear or a draw was skipped since the back buffer was made or
// last cleared whole with drawing on: its pixels are then not the frame's.
bool DrawingSkipped();

// The presented pixel (x, y) of the window, top row first, as 0xRRGGBB,
// read from the window's surface through the current device's context.
uint32_t PresentedPixel(HWND apWindow, int aX, int aY);

} // namespace testing

namespace d3d9 {

// Inside the stand-in: whether this creation is one of the refused ones.
bool TakeRefusedBufferCreation();
// Inside the stand-in: the MaxVertexIndex to report.
unsigned int MaxVertexIndex();
// Inside the stand-in: whether clears, draws and presents leave the pixels
// alone; a skipped clear or draw is noted.
bool SkipsDrawing();
void NoteSkippedDrawing();
// Inside the stand-in: the back buffer was cleared whole with drawing on, or
// made anew; no skipped drawing is missing from it.
void ForgetSkippedDrawing();

} // namespace d3d9
} // namespace compat
