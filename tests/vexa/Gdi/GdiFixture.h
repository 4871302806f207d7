// Fixtures of the 2-D display tests: the tree alone (with the matrix
// service), and the tree drawn on the offscreen device with pixels read back
// from the back buffer. Also small test objects and in-memory pictures.
#pragma once

#include "GraphicsFixture.h"
#include "ServiceTest.h"
#include "Gdi/LIDisplayObject.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

class LImage;
class LIObjectCreator;

// The display tree without a device.
class DisplayTest : public ServiceTest
{
protected:
    void SetUp() override;
};

// A display object that records its draws in a shared list and answers
// what it is told to; counts its own destruction.
class Probe : public LIDisplayObject
{
public:
    explicit Probe(const char* apId, float aZ = 0.0f, std::vector<std::string>* apDrawn = nullptr);
    ~Probe() override;
    bool Render(LRenderer* apRenderer) override;

    std::vector<std::string>* fpDrawn;
    bool fAnswer = true;
    static int sDestroyed;
};

// An image of format 1 (blue, green, red, alpha) whose texel (x, y) is
// aTexel(x, y) as 0xAARRGGBB; the caller deletes it.
LImage* MakeImage(int aWidth, int aHeight, const std::function<uint32_t(int, int)>& aTexel);
// The same picture as format 3 (no alpha), as layout pictures often are.
LImage* MakeOpaqueImage(int aWidth, int aHeight, uint32_t aRgb);

// Device capabilities with chosen texture limits, for tiling.
LIObjectCreator* MakeCapabilitiesCreator(unsigned int aMaxSide, bool aPow2);

// The tree drawn on the device: the display manager renders over a black
// clear.
class DrawTest : public GraphicsTest
{
public:
    using GraphicsTest::Pixel;

protected:
    void SetUp() override { SetUpDraw(nullptr); }
    void SetUpDraw(LIObjectCreator* apCapabilities);
    // Clears to black, draws the display manager's tree; its answer.
    bool DrawFrame();
    // A texture of the picture under the id; 0 on failure.
    unsigned int Texture(const char* apId, LImage* apImage);
};

// The bounding box of the pixels of one colour inside a search area
// (inclusive corners); right and bottom stay -1 when none is found.
struct Box
{
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool operator==(const Box& aOther) const
    {
        return left == aOther.left && top == aOther.top && right == aOther.right && bottom == aOther.bottom;
    }
};
Box Find(uint32_t aRgb, int aX0, int aY0, int aX1, int aY1);
std::ostream& operator<<(std::ostream& aOut, const Box& aBox);
// How many pixels of the area have exactly that colour.
int CountPixels(uint32_t aRgb, int aX0, int aY0, int aX1, int aY1);

// Whether every channel of two 0xRRGGBB pixels is within aTolerance.
::testing::AssertionResult PixelNear(uint32_t aActual, uint32_t aExpected, int aTolerance = 1);
