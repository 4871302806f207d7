// Test support of the platform stand-in, used only by tests.
#pragma once

#include "winmm/testing.h"
