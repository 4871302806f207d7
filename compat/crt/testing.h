// Test support for the run-time library's random numbers (reached through
// compat/testing.h).
#pragma once

namespace compat {
namespace testing {

// While on, srand restarts the generator from seed 1 whatever seed it is
// given. The game seeds it with the calendar time; a fuzz target's input must
// run the same whenever it runs.
void IgnoreRandomSeeds(bool aOn);

} // namespace testing
} // namespace compat
