// Frames drawn only where a test reads their pixels. Drawing the 800 x 600
// picture in the software renderer is most of what a test that runs the game
// frame by frame costs, and most frames are never looked at. A fixture that
// runs its frames lazily turns the device's drawing off (compat's
// DrawFrames: every call still does all but touch the pixels) and runs the
// frames whose pixels are read through Drawn. A pixel read of a frame that
// was not drawn fails the test (GraphicsTest::Pixel): drawing it afterwards
// would take another pass of the frame, which can change what is read.
// Ended after every test (TestMain.cpp).
#pragma once

#include <functional>

namespace lazydrawing {

// Frames run from now on are not drawn.
void Start();

// Whether a frame run now is not drawn: frames are run lazily, and not from
// inside Drawn.
bool On();

// Runs aFrame with drawing on: a frame whose pixels the test reads next.
void Drawn(const std::function<void()>& aFrame);

// Drawing on again.
void End();

} // namespace lazydrawing
