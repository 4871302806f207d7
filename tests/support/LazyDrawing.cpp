/*
 * Switches the device's drawing by two shared values: the lazy mode and the depth of nested Drawn
 * calls.
 */
#include "LazyDrawing.h"

#include "testing.h"

namespace lazydrawing {

namespace {

bool sLazy = false;
// Frames run through Drawn, one inside another.
int sDrawnDepth = 0;

} // namespace

void Start()
{
    sLazy = true;
    compat::testing::DrawFrames(false);
}

bool On()
{
    return sLazy && sDrawnDepth == 0;
}

void Drawn(const std::function<void()>& aFrame)
{
    ++sDrawnDepth;
    compat::testing::DrawFrames(true);
    aFrame();
    // Only the outermost call restores the mode, so the rest of an enclosing frame is still drawn.
    if (--sDrawnDepth == 0)
        compat::testing::DrawFrames(!sLazy);
}

void End()
{
    sLazy = false;
    compat::testing::DrawFrames(true);
}

} // namespace lazydrawing
