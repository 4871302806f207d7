// Test support of the platform stand-in, used only by tests.
#pragma once

#include "d3d9/testing.h"
#include "win32/testing.h"
#include "winmm/testing.h"
