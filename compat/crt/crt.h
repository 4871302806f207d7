// The platform C runtime's random numbers. The definitions in compat/crt
// replace the host's rand and srand for the whole program: results lie in
// 0..32767, the state advances as state * 214013 + 2531011, each result is
// (state >> 16) & 0x7FFF, and the seed is 1 until srand is called.
#pragma once

#include <cstdlib>

#define COMPAT_RAND_MAX 32767
