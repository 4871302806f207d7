// Shared by the benchmark programs that run the game layer: the run folder
// with its data folder, and the program's start-up up to its window, done in
// process on the data folder under the working folder.
#pragma once

#include "Entry.h"
#include "stdlib/LPlatformPCDX9.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench {

// A new temporary run folder, its path (empty when it cannot be made): its
// data/ links the sample data's folders and has a game/ folder of its own.
// With aCopyMeshes meshes/ is a copy instead, so that the shadow caches a
// scene writes stay in the run folder; without aMovies there is no movies/
// (the menu follows the intro at once).
inline std::string MakeRunFolder(bool aCopyMeshes, bool aMovies)
{
    namespace fs = std::filesystem;
    std::string base = fs::temp_directory_path().string() + "/vexa-bench-XXXXXX";
    if (mkdtemp(base.data()) == nullptr)
        return std::string();
    fs::create_directories(base + "/data/game");
    for (const auto& entry : fs::directory_iterator(std::string(VEXA_SOURCE_DIR) + "/data")) {
        const std::string name = entry.path().filename().string();
        if (aCopyMeshes && name == "meshes")
            fs::copy(entry.path(), base + "/data/meshes", fs::copy_options::recursive);
        else if ((aMovies || name != "movies") && name != "game")
            fs::create_directory_symlink(entry.path(), base + "/data/" + name);
    }
    return base;
}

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
