/*
 * Replaces the C library's rand and srand with a generator whose single state the test functions
 * can pin.
 */
#include "crt/crt.h"
#include "crt/testing.h"

#include <cstdint>

namespace {

std::uint32_t sState = 1;
bool sIgnoreSeeds = false;
bool sHeld = false;

} // namespace

extern "C" void srand(unsigned int aSeed) noexcept
{
    if (sHeld)
        return;
    sState = sIgnoreSeeds ? 1u : aSeed;
}

extern "C" int rand(void) noexcept
{
    // Unsigned arithmetic wraps at 32 bits. From seed 1 the state becomes 2745024, and the first
    // result is 41.
    sState = sState * 214013u + 2531011u;
    return static_cast<int>((sState >> 16) & 0x7FFFu);
}

void compat::testing::IgnoreRandomSeeds(bool aOn)
{
    sIgnoreSeeds = aOn;
}

void compat::testing::HoldRandomSeed(unsigned int aSeed)
{
    sState = aSeed;
    sHeld = true;
}

void compat::testing::ReleaseRandomSeed()
{
    sHeld = false;
}

bool compat::testing::IsRandomSeedHeld()
{
    return sHeld;
}
