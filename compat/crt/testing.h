// Test support for the run-time library's random numbers (reached through
// compat/testing.h).
#pragma once

namespace compat {
namespace testing {

// While on, srand restarts the generator from seed 1 whatever seed it is
// given. The game seeds it with the calendar time; a fuzz target's input must
// run the same whenever it runs.
void IgnoreRandomSeeds(bool aOn);

// Seeds the generator with aSeed (as srand does) and holds it: until the
// hold is released every srand is ignored, so the clock-based seeds the game
// sets leave the draws alone, and every draw follows from aSeed and the
// draws before it however fast or slow the program runs. Called again, it
// seeds afresh.
void HoldRandomSeed(unsigned int aSeed);
// srand seeds the generator again.
void ReleaseRandomSeed();
bool IsRandomSeedHeld();

} // namespace testing
} // namespace compat
