/*
 * Sets up the file system for the image tests and supplies the helpers that turn log lines, image
 * bytes and expected pixels into comparable text. SetUp registers the creator before it asks for
 * the file system and mounts the fixture folder. Tests then load through the mounted path and
 * compare what they get with Pattern and GradientPixel.
 */
#include "ImageTest.h"
#include "SampleData.h"

#include "LImage.h"
#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LFileSystemWinCreator.h"
#include "stdlib/LIFileSystem.h"

void ImageTest::SetUp()
{
    LogTest::SetUp();
    LRegistry::Get()->AddCreator(LNEW LFileSystemWinCreator());
    LIFileSystem::Get()->Mount(LString(u"//textures"), LString((sampledata::FixtureFolder() + "/textures").c_str()));
}

void ImageTest::TearDown()
{
    delete LCleaner::Get();
}

std::string ImageTest::Pattern(const char* aSeverity, const char* aFile, const std::string& aMessage)
{
    std::string escaped;
    for (char c : aMessage)
    {
        // Characters with a meaning in a regex get a backslash, so "size." matches a full stop and
        // not any character.
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
            escaped += '\\';
        escaped += c;
    }
    return std::string(aSeverity) + ": vexa/" + aFile + ", [0-9]+: " + escaped;
}

std::string ImageTest::Bytes(const LImage& aImage)
{
    std::string text;
    const unsigned char* pixels = aImage.GetPixels();
    // An image without pixels gives an empty string.
    for (int i = 0; pixels && i < aImage.GetByteSize(); ++i)
        text += std::to_string(pixels[i]) + (i + 1 < aImage.GetByteSize() ? " " : "");
    return text;
}

std::string GradientPixel(int aX, int aY, int aBytesPerPixel)
{
    std::string pixel;
    // Column 2 of row 1 is 33, 0x81, 0x42 and, with alpha, 0xEA. Position enters the bytes
    // differently, so a swapped channel, row or column shows up.
    pixel += static_cast<char>(16 * aX + aY);
    pixel += static_cast<char>(0x80 + aY);
    pixel += static_cast<char>(0x40 + aX);
    if (aBytesPerPixel == 4)
        pixel += static_cast<char>(0xF0 - aX - 4 * aY);
    return pixel;
}
