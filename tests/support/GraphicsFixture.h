// The graphics tests' start-up: the creators of the program's graphics
// services and its platform are registered as the program entry registers
// them, and the platform opens the window and the device with the program's
// start parameters ("Test", 800 x 600, 32 bits, full screen). Pixels are
// read back through the back buffer's LockRect.
#pragma once

#include "ServiceTest.h"
#include "stdlib/LPlatformPCDX9.h"

#include <cstdint>

class LIObjectCreator;

// The program's start parameters.
LPlatformParams ProgramParams();

class GraphicsTest : public ServiceTest
{
protected:
    // Registers the creators; makes the platform and its device unless
    // aWithDevice is false. apCapabilities, when given, is registered as the
    // creator "devicecaps" in place of the device's own (the registry takes
    // it).
    void SetUp() override { SetUpGraphics(true); }
    void SetUpGraphics(bool aWithDevice, LIObjectCreator* apCapabilities = nullptr);
    void TearDown() override;

    // Pixel (x, y) of the back buffer as 0xRRGGBB. A read of a frame that
    // was not drawn (LazyDrawing.h) fails the test.
    static uint32_t Pixel(int aX, int aY);

    LPlatformParams fParams;
    LPlatformPCDX9* fpPlatform = nullptr;
};

inline int Red(uint32_t aPixel) { return (aPixel >> 16) & 0xFF; }
inline int Green(uint32_t aPixel) { return (aPixel >> 8) & 0xFF; }
inline int Blue(uint32_t aPixel) { return aPixel & 0xFF; }
