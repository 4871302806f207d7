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

// The seconds the presents spent in their parts since the last
// TakePresentParts: the scaling of the back buffer into the window, the
// swap (the copy to the display), and the pacing's wait after it.
struct PresentParts
{
    double fScaling = 0.0;
    double fSwap = 0.0;
    double fWait = 0.0;
};
// While on, a present first waits for the frame's drawing to end and then
// for the scaling to end before it swaps, so that each part is timed on its
// own (a frame takes longer so), and the pacing's wait is timed. Off by
// default: nothing is timed.
void TimePresentParts(bool aOn);
PresentParts TakePresentParts();
// Waits until all the drawing asked of the device so far is done.
void FinishDrawing();

// While off, the device takes clears, draws and presents without doing
// them (the game's frames run, nothing is rasterised; every call still
// checks its arguments and sets its state), so that a test can run through
// long stretches of a session cheaply and draw only the frames whose pixels
// it reads. On by default.
void DrawFrames(bool aDraw);
// Whether a clear or a draw was left undone since the back buffer was made
// or last cleared whole while drawing: its pixels are then not the frame's.
bool DrawingSkipped();

// While on, the OpenGL context of a device that ends under the offscreen
// driver is set back to the state a new context starts in and kept, and the
// next device made takes it instead of making a context (most of what
// making a device costs): for programs that make a device for each test.
// Off by default; turning it off deletes the context kept.
void KeepContexts(bool aOn);
// How many devices took a kept context since the program started.
int KeptContextsTaken();

// While on (the default), presents with OpenGL in software on an X display
// scale on the processor and send the picture to the X server themselves;
// off, they scale and swap through OpenGL as everywhere else. The window
// shows the same pixels either way.
void PresentDirectly(bool aOn);
// How many presents since the program started went to the X server directly.
int DirectPresents();

// The presented pixel (x, y) of the window, top row first, as 0xRRGGBB,
// read from the window's surface through the current device's context (what
// a present through OpenGL showed: one sent to the X server directly is read
// from the server's screen instead).
uint32_t PresentedPixel(HWND apWindow, int aX, int aY);

} // namespace testing

namespace d3d9 {

// Inside the stand-in: whether this creation is one of the refused ones.
bool TakeRefusedBufferCreation();
// Inside the stand-in: the MaxVertexIndex to report.
unsigned int MaxVertexIndex();
// Inside the stand-in: whether presents may go to the X server directly, and
// the note of one that did.
bool PresentsDirectly();
void NoteDirectPresent();
// Inside the stand-in: whether clears, draws and presents are carried out;
// a clear or draw left undone is noted.
bool DrawsFrames();
void NoteSkippedDrawing();
// Inside the stand-in: whether presents time their scaling and swap, and
// where the parts' seconds are summed.
bool TimesPresentParts();
compat::testing::PresentParts& PresentPartsSum();
// Inside the stand-in: the back buffer was cleared whole while drawing, or
// made anew; no drawing left undone is missing from it.
void ForgetSkippedDrawing();

} // namespace d3d9
} // namespace compat
