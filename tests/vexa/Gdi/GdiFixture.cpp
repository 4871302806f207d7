/*
 * Sets up the display tests, makes the pictures they draw and reads the results back. A draw test
 * goes through SetUpDraw, which starts the graphics and picks a black clear colour; then Texture
 * turns a picture from MakeImage or MakeOpaqueImage into a handle, DrawFrame renders the tree, and
 * Find, CountPixels and PixelNear judge the back buffer. DisplayTest needs none of that and adds
 * only the matrix service. The capabilities classes let a test choose the texture limits that the
 * graphics start with.
 */
#include "GdiFixture.h"

#include "Gdi/LDisplayManager.h"
#include "LImage.h"
#include "Math/LMatrixUtilDX9Creator.h"
#include "Render/LIDeviceCapabilities.h"
#include "Render/LIRasterizer.h"
#include "Render/LTextureManager.h"
#include "memory/LMemoryManager.h"
#include "object/LIObjectCreator.h"
#include "object/LRegistry.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Answers every question with a constant except the texture side and the power-of-two rule, which
// the test chooses; one side limit serves as both width and height.
class FixedCapabilities : public LIDeviceCapabilities
{
public:
    FixedCapabilities(unsigned int aMaxSide, bool aPow2) : fMaxSide(aMaxSide), fPow2(aPow2) {}
    bool Initialize(void*) override { return true; }
    unsigned int GetProcessorSpeed() override { return 0; }
    bool GetPixelShaderVersion(int& aMajor, int& aMinor) override { aMajor = 2; aMinor = 0; return true; }
    bool GetVertexShaderVersion(int& aMajor, int& aMinor) override { aMajor = 2; aMinor = 0; return true; }
    bool RequiresPow2Textures() override { return fPow2; }
    bool RequiresSquareTextures() override { return false; }
    unsigned int GetMaxTextureWidth() override { return fMaxSide; }
    unsigned int GetMaxTextureHeight() override { return fMaxSide; }
    unsigned int GetMaxVertexIndex() override { return 0xFFFFFFFFu; }
    bool SupportsTwoSidedStencil() override { return true; }

private:
    unsigned int fMaxSide;
    bool fPow2;
};

class FixedCapabilitiesCreator : public LIObjectCreator
{
public:
    FixedCapabilitiesCreator(unsigned int aMaxSide, bool aPow2)
        : LIObjectCreator(LString(u"devicecaps")), fMaxSide(aMaxSide), fPow2(aPow2)
    {
    }
    // The limits are kept in the creator until this call, and each call makes a new object from
    // them.
    LIObject* Create() override { return LNEW FixedCapabilities(fMaxSide, fPow2); }

private:
    unsigned int fMaxSide;
    bool fPow2;
};

} // namespace

void DisplayTest::SetUp()
{
    ServiceTest::SetUp();
    LRegistry::Get()->AddCreator(LNEW LMatrixUtilDX9Creator());
}

// Shared by all probes and only counted up here, so a test that checks it must start from a known
// value.
int Probe::sDestroyed = 0;

Probe::Probe(const char* apId, float aZ, std::vector<std::string>* apDrawn) : fpDrawn(apDrawn)
{
    SetId(LString(apId));
    SetRelativeZ(aZ);
}

Probe::~Probe()
{
    ++sDestroyed;
}

bool Probe::Render(LRenderer*)
{
    if (fpDrawn != nullptr) {
        char* text = nullptr;
        // ToAnsi hands over a new buffer; the list keeps its own copy as a std::string, so the
        // buffer is freed right after.
        GetId().ToAnsi(&text);
        fpDrawn->push_back(text);
        delete[] text;
    }
    return fAnswer;
}

LImage* MakeImage(int aWidth, int aHeight, const std::function<uint32_t(int, int)>& aTexel)
{
    std::vector<unsigned char> bytes(size_t(aWidth) * aHeight * 4);
    for (int y = 0; y < aHeight; ++y) {
        for (int x = 0; x < aWidth; ++x) {
            uint32_t argb = aTexel(x, y);
            // Rows follow each other without padding: in a picture 8 wide, texel (1, 2) starts at
            // byte (2 * 8 + 1) * 4 = 68.
            unsigned char* p = &bytes[(size_t(y) * aWidth + x) * 4];
            // Lowest byte first gives the blue, green, red, alpha order of format 1: 0xFF102030 is
            // stored as 30 20 10 FF.
            p[0] = argb & 0xFF;
            p[1] = (argb >> 8) & 0xFF;
            p[2] = (argb >> 16) & 0xFF;
            p[3] = (argb >> 24) & 0xFF;
        }
    }
    LImage* image = new LImage();
    image->Create(aWidth, aHeight, aWidth * 4, 1, bytes.data(), int(bytes.size()));
    return image;
}

LImage* MakeOpaqueImage(int aWidth, int aHeight, uint32_t aRgb)
{
    std::vector<unsigned char> bytes(size_t(aWidth) * aHeight * 3);
    // One pixel is three bytes, so 0x102030 becomes 30 20 10 throughout; bits above the low 24 of
    // aRgb are dropped.
    for (size_t i = 0; i < bytes.size(); i += 3) {
        bytes[i] = aRgb & 0xFF;
        bytes[i + 1] = (aRgb >> 8) & 0xFF;
        bytes[i + 2] = (aRgb >> 16) & 0xFF;
    }
    LImage* image = new LImage();
    image->Create(aWidth, aHeight, aWidth * 3, 3, bytes.data(), int(bytes.size()));
    return image;
}

LIObjectCreator* MakeCapabilitiesCreator(unsigned int aMaxSide, bool aPow2)
{
    return LNEW FixedCapabilitiesCreator(aMaxSide, aPow2);
}

void DrawTest::SetUpDraw(LIObjectCreator* apCapabilities)
{
    SetUpGraphics(true, apCapabilities);
    LRegistry::Get()->AddCreator(LNEW LMatrixUtilDX9Creator());
    LIRasterizer* rasterizer = LIRasterizer::Get();
    // A failed assertion leaves only this function, not the one that called it.
    ASSERT_NE(rasterizer, nullptr);
    rasterizer->SetClearColor(LColor(1.0f, 0.0f, 0.0f, 0.0f));
}

bool DrawTest::DrawFrame()
{
    // Without the clear, pixels of the frame before could pass for something drawn now.
    LIRasterizer::Get()->Clear();
    return LDisplayManager::Get()->Render();
}

unsigned int DrawTest::Texture(const char* apId, LImage* apImage)
{
    unsigned int handle = LTextureManager::Get()->CreateTexture(LString(apId), apImage);
    // The picture is deleted whether or not the texture was made, so a caller must not use or
    // delete it afterwards.
    delete apImage;
    return handle;
}

::testing::AssertionResult PixelNear(uint32_t aActual, uint32_t aExpected, int aTolerance)
{
    // Red, green and blue are compared one by one and the top byte is ignored. With tolerance 1,
    // 0x102030 is near 0x112131 but not 0x122030.
    for (int shift : {16, 8, 0}) {
        // The casts to int matter: an unsigned difference below zero would wrap round.
        if (std::abs(int((aActual >> shift) & 0xFF) - int((aExpected >> shift) & 0xFF)) > aTolerance)
            return ::testing::AssertionFailure() << std::hex << aActual << " is not near " << aExpected;
    }
    return ::testing::AssertionSuccess();
}

Box Find(uint32_t aRgb, int aX0, int aY0, int aX1, int aY1)
{
    // The box starts inside out, so the first match sets all four sides; with no match it stays
    // equal to Box{}, which tests compare with.
    Box box;
    for (int y = aY0; y <= aY1; ++y)
        for (int x = aX0; x <= aX1; ++x)
            if (DrawTest::Pixel(x, y) == aRgb) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

std::ostream& operator<<(std::ostream& aOut, const Box& aBox)
{
    return aOut << "x " << aBox.left << ".." << aBox.right << ", y " << aBox.top << ".." << aBox.bottom;
}

int CountPixels(uint32_t aRgb, int aX0, int aY0, int aX1, int aY1)
{
    int count = 0;
    // Both corners count: (0, 0) to (1, 1) is four pixels, and an area with its corners swapped
    // gives 0.
    for (int y = aY0; y <= aY1; ++y)
        for (int x = aX0; x <= aX1; ++x)
            if (DrawTest::Pixel(x, y) == aRgb)
                ++count;
    return count;
}
