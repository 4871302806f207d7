// Fixture of the image tests: the file-system service is registered as the
// program entry registers it, "//textures" is mounted on the textures folder
// of the tests' fixtures (the image fixtures are in its "test" folder), and
// the cleaner is deleted after the test so every service made during it is
// destroyed.
#pragma once

#include "TestLog.h"

#include <string>

class LImage;

class ImageTest : public LogTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // "<severity>: vexa/<aFile>, <digits>: <aMessage>" as a regex.
    static std::string Pattern(const char* aSeverity, const char* aFile, const std::string& aMessage);
    // Every byte of the image, as text for readable failures.
    static std::string Bytes(const LImage& aImage);
};

// The pixel of the gradient pictures in column x of row y (row 0 at the
// top), in the image's byte order: blue, green, red, then alpha at 4 bytes.
std::string GradientPixel(int aX, int aY, int aBytesPerPixel);
