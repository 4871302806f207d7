// The program's start-up and shut-down: registers the engine's creators,
// maps the data folder's symbolic roots under the working directory, runs
// the platform with the application object and, after the main loop, tears
// down the platform, the game singletons and the engine singletons in that
// order before logging the heap table and the leak report.
#pragma once

#include "stdlib/LIPlatform.h"

struct HINSTANCE__;

// The game's fixed window and device settings: class and title "Test",
// 800 x 600, 32 bits per pixel, full screen, shown normally. The caller adds
// the instance and the command line.
LPlatformParams GameWindowParams();

// Registers the twelve creators in their fixed order; every one is tried.
// True only when all were registered.
bool RegisterCreators();

// Start-up steps after the registration: logs "CURRENT DIR:" with the
// working directory, mounts the roots and sets the texture root.
void MountDataRoots();

// Gets, starts and runs the platform, then shuts the program down. 0 on
// every path; without a platform, or when it cannot be started, nothing is
// cleaned up or reported.
int RunPlatform(HINSTANCE__* apInstance, int aShowCommand, const char* apCommandLine);

// The whole program: RegisterCreators (an empty assertion line when one
// failed), MountDataRoots, RunPlatform.
int GameMain(HINSTANCE__* apInstance, const char* apCommandLine, int aShowCommand);
