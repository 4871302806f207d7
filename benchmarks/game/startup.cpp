// Time from the program's start to the main menu's first drawn frame, the
// logo movie absent (the menu follows the intro at once), run in process
// on the sample data with the program's stand-ins: registration, mounts,
// window and device, fonts, cursors, the game singletons, the menu's layout
// and title music. Each round is a fresh process (the engine's singletons
// run once per process), so the program runs itself once per round and the
// figure is the median. The baseline is the goal for this path: 1 s.
//
//   bench_game_startup [rounds]       (SDL_VIDEODRIVER=offscreen headless)
#include "BenchSupport.h"
#include "GameStart.h"
#include "Entry.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LIDisplayObject.h"
#include "QZScreenManager.h"
#include "menu/QZMainMenu.h"
#include "stdlib/LFrameListener.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LPlatformPCDX9.h"
#include "stdlib/LPlatformWindow.h"
#include "testing.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point gStart;
double gMenuSeconds = -1.0;

// Drawn after everything else: the first time the menu is the top screen,
// the frame holding it is drawn; the window is closed.
class MenuWatch : public LIDisplayObject
{
public:
    MenuWatch() { SetId(LString(u"menuwatch")); }
    bool Render(LRenderer*) override
    {
        if (gMenuSeconds < 0.0 && QZScreenManager::Get()->GetTopScreen() == QZMainMenu::Get()) {
            gMenuSeconds = std::chrono::duration<double>(Clock::now() - gStart).count();
            auto* platform = dynamic_cast<LPlatformPCDX9*>(LIPlatform::Get());
            compat::testing::RequestClose(platform->GetWindow()->GetHandle());
        }
        return true;
    }
};

class AddWatch : public LFrameListener
{
public:
    void OnFrame() override
    {
        if (!fAdded) {
            fAdded = true;
            MenuWatch* watch = new MenuWatch();
            watch->SetRelativeZ(1.0e7f);
            LDisplayManager::Get()->AddMember(watch);
        }
    }
    bool fAdded = false;
};

int RunOnce()
{
    const std::string folder = bench::MakeRunFolder(/*aCopyMeshes=*/false, /*aMovies=*/false);
    if (folder.empty() || chdir(folder.c_str()) != 0)
        return 2;
    AddWatch adder;
    gStart = Clock::now();
    LFrameManager::Get()->AddListener(&adder, 0.0f);
    GameMain(nullptr, "", 1);
    std::filesystem::remove_all(folder);
    if (gMenuSeconds < 0.0)
        return 3;
    std::printf("%.6f\n", gMenuSeconds);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (std::getenv("SDL_AUDIODRIVER") == nullptr && std::getenv("SDL_VIDEODRIVER") != nullptr
        && std::string(std::getenv("SDL_VIDEODRIVER")) == "offscreen")
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (argc > 1 && std::string(argv[1]) == "--once")
        return RunOnce();

    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : bench::Count(5);
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        const std::string command = std::string("\"") + argv[0] + "\" --once";
        FILE* child = popen(command.c_str(), "r");
        double seconds = -1.0;
        if (child == nullptr || std::fscanf(child, "%lf", &seconds) != 1 || pclose(child) != 0 || seconds < 0.0) {
            std::fprintf(stderr, "round %d failed\n", i + 1);
            return 1;
        }
        times.push_back(seconds);
    }
    std::sort(times.begin(), times.end());
    const double ours = times[times.size() / 2];
    const double baseline = 1.0;
    std::printf("start to the main menu's first frame (median of %d runs): ours %.1f ms, baseline (goal) %.1f ms, "
                "ratio %.3f\n",
                rounds, ours * 1000.0, baseline * 1000.0, ours / baseline);
    return 0;
}
