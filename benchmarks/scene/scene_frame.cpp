// The case scene's frame: milliseconds per frame of the sample scene
// "case01/riverbank" at its viewpoint "vp01" (background, ambient movies,
// depth mesh, the player skinned with his stencil shadow, the 2-D layer),
// drawn as the application's frame draws it, beside an empty frame (clear
// and present only), and their ratio; the scene's own work per frame
// (update, skinning, shadow volumes) in microseconds; and the time of
// LoadScene of "case01/riverbank" without the player's shadow cache (the
// volumes are built and the cache written) and with it.
//
//   bench_scene_scene_frame [frames]       (SDL_VIDEODRIVER=offscreen headless)
#include "BenchSupport.h"
#include "GameStart.h"
#include "testing.h"
#include "Gdi/LDisplayManager.h"
#include "Render/LCamera.h"
#include "Render/LGraphicsDX9.h"
#include "Render/LIRasterizer.h"
#include "Render/LNodeManager.h"
#include "scene/QZCharacter.h"
#include "scene/QZLighting.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "stdlib/LFrameManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point aStart)
{
    return std::chrono::duration<double>(Clock::now() - aStart).count();
}

// Median of aRounds timings of aWork, in seconds.
double Median(int aRounds, const std::function<void()>& aWork)
{
    std::vector<double> times;
    for (int i = 0; i < aRounds; ++i) {
        const Clock::time_point start = Clock::now();
        aWork();
        times.push_back(Seconds(start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

std::set<std::string> Files(const std::string& aFolder)
{
    std::set<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(aFolder))
        out.insert(entry.path().string());
    return out;
}

void EmptyFrame()
{
    LGraphicsDX9* graphics = LGraphicsDX9::Get();
    graphics->BeginScene();
    LIRasterizer::Get()->Clear();
    graphics->Present();
}

// The application's frame around the scene.
void SceneFrame()
{
    LGraphicsDX9* graphics = LGraphicsDX9::Get();
    graphics->BeginScene();
    LIRasterizer* rasterizer = LIRasterizer::Get();
    rasterizer->Clear();
    rasterizer->SetAlphaBlendEnable(true);
    LFrameManager::Get()->NotifyListeners();
    QZSceneManager::Get()->Update();
    QZSceneManager::Get()->Render();
    LNodeManager::Get()->Render();
    LDisplayManager::Get()->Render();
    graphics->Present();
}

int Run(int aFrames)
{
    const std::string folder = bench::MakeRunFolder(/*aCopyMeshes=*/true, /*aMovies=*/true);
    if (folder.empty() || chdir(folder.c_str()) != 0)
        return 2;
    LPlatformPCDX9* platform = bench::StartGame();
    if (platform == nullptr)
        return 3;
    LIRasterizer::Get()->SetClearColor(LColor(1.0f, 0.0f, 0.0f, 0.0f));
    LIRasterizer::Get()->SetCullMode(0);

    // LoadScene without and with the cache: the shadow caches (*.kvsv, the
    // sample data ships them) are removed from the copy of meshes/ before
    // every load without them, and that load writes them again.
    const std::string meshes = folder + "/data/meshes";
    auto caches = [&meshes] {
        std::set<std::string> out;
        for (const std::string& file : Files(meshes))
            if (fs::path(file).extension() == ".kvsv")
                out.insert(file);
        return out;
    };
    QZSceneManager* manager = QZSceneManager::Get();
    const LString id(u"case01/riverbank");
    const int loads = bench::Count(5);
    const double without = Median(loads, [&] {
        for (const std::string& file : caches())
            fs::remove(file);
        manager->UnloadScene();
        manager->LoadScene(id, true, true);
    });
    if (caches().empty()) {
        std::fprintf(stderr, "the scene wrote no shadow cache\n");
        return 4;
    }
    const double with = Median(loads, [&] {
        manager->UnloadScene();
        manager->LoadScene(id, true, true);
    });
    QZScene* scene = manager->GetCurrentScene();
    if (scene == nullptr || !scene->IsEntered() || scene->GetPlayer() == nullptr) {
        std::fprintf(stderr, "the scene did not load and enter\n");
        return 5;
    }

    for (int i = 0; i < bench::Count(20); ++i) {
        EmptyFrame();
        SceneFrame();
    }
    const double empty = Median(aFrames, EmptyFrame);
    const double frame = Median(aFrames, SceneFrame);

    // The scene's own work, apart from drawing.
    QZCharacter* player = scene->GetPlayer();
    LCharacter* engine = player;
    const LLightDesc* light = scene->GetLighting() != nullptr ? scene->GetLighting()->GetShadowCaster() : nullptr;
    const double update = Median(aFrames, [&] { scene->Update(); });
    const double skinning = Median(aFrames, [&] { engine->SkinElements(); });
    const double volumes = Median(aFrames, [&] { engine->UpdateShadows(light, scene->GetCamera()); });

    std::printf("frame of case01/riverbank vp01: ours %.3f ms, empty clear-and-present frame %.3f ms, ratio %.2f\n",
                frame * 1e3, empty * 1e3, frame / empty);
    std::printf("scene work per frame: update %.1f us, skinning %.1f us, shadow volumes %.1f us\n", update * 1e6,
                skinning * 1e6, volumes * 1e6);
    std::printf("LoadScene case01/riverbank: without the shadow cache %.2f ms, with it %.2f ms, ratio %.2f\n",
                without * 1e3, with * 1e3, with / without);

    manager->UnloadScene();
    delete platform;
    chdir("/");
    fs::remove_all(folder);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::max(5, std::atoi(argv[1])) : bench::Count(200, 5);
    // Times the drawing itself, not the display's pace.
    compat::testing::PacePresents(false);
    return Run(frames);
}
