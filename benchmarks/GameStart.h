// Shared by the benchmark programs that run the game layer: the program's
// start-up up to its window, done in process on the data folder under the
// working folder.
#pragma once

#include "Entry.h"
#include "stdlib/LPlatformPCDX9.h"

#include <cstdlib>

namespace bench {

// Registers the program's creators, mounts the data roots under the working
// folder and starts the platform with the program's parameters (800 x 600,
// 32 bits, full screen; without a display an offscreen window and, unless
// one is named, no sound device). The platform, which the caller deletes,
// or null when it cannot be started.
inline LPlatformPCDX9* StartGame()
{
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (std::getenv("SDL_AUDIODRIVER") == nullptr)
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    RegisterCreators();
    MountDataRoots();
    LPlatformParams params = GameWindowParams();
    auto* platform = dynamic_cast<LPlatformPCDX9*>(LIPlatform::Get());
    return platform != nullptr && platform->Init(params) ? platform : nullptr;
}

} // namespace bench
