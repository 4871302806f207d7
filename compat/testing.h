// Test support of the platform stand-in, used only by tests.
#pragma once

#include "crt/testing.h"
#include "d3d9/testing.h"
#include "dinput8/testing.h"
#include "fmod3/testing.h"
#include "registry/testing.h"
#include "win32/testing.h"
#include "winmm/testing.h"
