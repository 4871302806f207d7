#include "d3d9/pacer.h"

#include "d3d9/testing.h"
#include "winmm/clock_listener.h"

#include <SDL.h>

#include <cstring>
#include <thread>

namespace {

bool sPaced = true;
int sWaits = 0;
constexpr int kOffscreenRate = 60;

} // namespace

namespace compat::testing {

void PacePresents(bool aPaced)
{
    sPaced = aPaced;
}

int PresentWaits()
{
    return sWaits;
}

} // namespace compat::testing

namespace compat::d3d9 {

bool PresentsPaced()
{
    return sPaced;
}

void Pacer::Start(SDL_Window* apWindow, bool aSoftware)
{
    const char* driver = SDL_GetCurrentVideoDriver();
    bool display = driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
    int rate = kOffscreenRate;
    if (display)
    {
        fDriverWaits = SDL_GL_SetSwapInterval(1) == 0 && !aSoftware;
        SDL_DisplayMode mode;
        int index = SDL_GetWindowDisplayIndex(apWindow);
        // A virtual display may report no rate.
        if (index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0)
            rate = mode.refresh_rate;
    }
    else
    {
        SDL_GL_SetSwapInterval(0);
    }
    fPeriod = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    fStarted = false;
}

void Pacer::Wait()
{
    // Timed only while a benchmark reads the present's parts, as the
    // presenter's scaling and swap are.
    if (!TimesPresentParts())
    {
        WaitTurn();
        return;
    }
    const Clock::time_point start = Clock::now();
    WaitTurn();
    compat::testing::PresentParts& sum = PresentPartsSum();
    sum.fWait += std::chrono::duration<double>(Clock::now() - start).count();
}

void Pacer::WaitTurn()
{
    if (!sPaced || compat::ManualClockOn())
    {
        fStarted = false;
        return;
    }
    Clock::time_point now = Clock::now();
    if (fDriverWaits)
    {
        // Spaced from the present that just ended: the next retrace comes
        // later than this, so a frame ready in time is never held back.
        if (fStarted && now < fNext)
        {
            ++sWaits;
            std::this_thread::sleep_until(fNext);
        }
        fNext = Clock::now() + fPeriod * 4 / 5;
        fStarted = true;
        return;
    }
    // A steady schedule at the display's rate; a late frame starts it anew
    // rather than letting the following frames catch up.
    if (fStarted && now < fNext)
    {
        ++sWaits;
        std::this_thread::sleep_until(fNext);
        fNext += fPeriod;
    }
    else
    {
        fNext = now + fPeriod;
    }
    fStarted = true;
}

} // namespace compat::d3d9
