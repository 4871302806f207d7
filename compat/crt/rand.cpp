#include "crt/crt.h"
#include "crt/testing.h"

#include <cstdint>

namespace {

std::uint32_t sState = 1;
bool sIgnoreSeeds = false;

} // namespace

extern "C" void srand(unsigned int aSeed) noexcept
{
    sState = sIgnoreSeeds ? 1u : aSeed;
}

extern "C" int rand(void) noexcept
{
    sState = sState * 214013u + 2531011u;
    return static_cast<int>((sState >> 16) & 0x7FFFu);
}

void compat::testing::IgnoreRandomSeeds(bool aOn)
{
    sIgnoreSeeds = aOn;
}
