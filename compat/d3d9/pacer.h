// Keeps presents to the display's pace, so a game whose main loop never
// sleeps does not spend a core on frames nobody sees.
//
// With a display the swap waits for the retrace when the driver accepts that
// (swap interval 1); this pacer then only keeps the gap between presents to
// at least 0.8 of a refresh period (never long enough to miss a retrace), in
// case the driver accepts the interval and does not wait. Where the driver
// refuses it (a virtual display) the pacer itself holds presents to the
// display's rate, and with the offscreen driver to 60 a second. So it does
// where OpenGL renders in software: such a driver never waits for a retrace,
// whatever it accepts. On the manual clock of the tests nothing waits.
#pragma once

struct SDL_Window;

#include <chrono>

namespace compat::d3d9 {

class Pacer
{
public:
    // Asks the window's current GL context for retrace waits and notes the
    // display's rate; call with the context current. aSoftware: the context
    // renders in software (its swaps never wait).
    void Start(SDL_Window* apWindow, bool aSoftware);
    // After each swap: waits until the next present falls due.
    void Wait();

private:
    void WaitTurn();

    using Clock = std::chrono::steady_clock;
    Clock::duration fPeriod = std::chrono::microseconds(16667);
    // The driver waits for the retrace: presents are spaced from the last one.
    bool fDriverWaits = false;
    bool fStarted = false;
    Clock::time_point fNext{};
};

// Inside the stand-in: whether presents are paced at all (see
// compat::testing::PacePresents).
bool PresentsPaced();

} // namespace compat::d3d9
