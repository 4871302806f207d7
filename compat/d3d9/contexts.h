// Inside the Direct3D 9 stand-in only: the OpenGL contexts of the devices.
// Making a context is most of what making a device costs (the software
// renderer sets up its drawing modules and buffers). While contexts are
// kept (compat::testing::KeepContexts, for programs that make a device
// again and again on the offscreen driver), the context of a device that
// ends is set back to the state a new context starts in, for every state
// the stand-in sets, and the next device takes it instead of making one.
#pragma once

#include <SDL.h>

namespace compat::d3d9 {

// A context current on the window: the one kept, or a new one; null when
// none can be made.
SDL_GLContext MakeContext(SDL_Window* apWindow);
// Ends a device's context, which is current on its window (null when the
// window is gone): keeps it for the next device when contexts are kept,
// else deletes it. Either way no context is current afterwards.
void EndContext(SDL_Window* apWindow, SDL_GLContext apContext);

} // namespace compat::d3d9
