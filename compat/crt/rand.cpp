#include "crt/crt.h"

#include <cstdint>

namespace {

std::uint32_t sState = 1;

} // namespace

extern "C" void srand(unsigned int aSeed) noexcept
{
    sState = aSeed;
}

extern "C" int rand(void) noexcept
{
    sState = sState * 214013u + 2531011u;
    return static_cast<int>((sState >> 16) & 0x7FFFu);
}
