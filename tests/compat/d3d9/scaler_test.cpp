// The present's scaling on the processor gives the pixels of OpenGL's
// linear-filtered copy of the back buffer, the one the present makes through
// OpenGL: each case scales a picture of random pixels both ways, to window
// sizes larger and smaller than the picture, and compares every pixel. Where
// every window pixel's centre falls on a whole 256th of a picture pixel (a
// 1024 x 768 screen, for one) they are the same; elsewhere the rasteriser's
// floating-point positions may put a blend one 256th of a pixel aside, across
// and down, and a channel of the random (most contrasted) picture may differ
// by up to two steps in 255.
#include "DeviceFixture.h"
#include "d3d9/gl.h"
#include "d3d9/scaler.h"

#include <algorithm>
#include <cstdlib>
#include <random>

namespace VEXA_FILE_NAMESPACE {

using ScalerTest = PixelDeviceTest;

struct Case
{
    int fSourceWidth, fSourceHeight, fWidth, fHeight;
    // The largest difference allowed in a channel.
    int fMostOff;
    // The picture is read with red and blue exchanged, which the scaling
    // puts back.
    bool fSwapped;
};

// A colour texture of the size in its own framebuffer, as the back buffer.
struct Target
{
    Target(int aWidth, int aHeight, const void* apPixels)
    {
        glGenTextures(1, &fTexture);
        glBindTexture(GL_TEXTURE_2D, fTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, aWidth, aHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE, apPixels);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &fFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, fFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fTexture, 0);
    }
    ~Target()
    {
        glDeleteFramebuffers(1, &fFramebuffer);
        glDeleteTextures(1, &fTexture);
    }
    GLuint fTexture = 0, fFramebuffer = 0;
};

TEST_F(ScalerTest, ScalingOnTheProcessorGivesOpenGLsLinearFilteredPixels)
{
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    ASSERT_NE(renderer, nullptr);
    if (std::string(renderer).find("llvmpipe") == std::string::npos)
        GTEST_SKIP() << "the scaling follows the arithmetic of llvmpipe, not of " << renderer;
    GLint drawFramebuffer = 0, readFramebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);

    const Case cases[] = {
        {800, 600, 1024, 768, 0, false},  // a 1024 x 768 screen
        {800, 600, 1024, 768, 0, true},   //
        {800, 600, 800, 600, 0, false},   // the same size
        {800, 600, 640, 480, 0, false},   // a smaller window
        {800, 600, 960, 720, 2, true},    // 1280 x 720, between bars
        {800, 600, 1365, 1024, 2, false}, // 1280 x 1024, between bars
        {7, 5, 29, 3, 2, true},           // few pixels, odd sizes, one axis shrunk
        {2, 1, 9, 4, 2, false},           // a picture of one row
    };
    std::mt19937 random(99);
    compat::d3d9::Scaler scaler;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.fSourceWidth << " x " << c.fSourceHeight << " to " << c.fWidth << " x "
                                        << c.fHeight << (c.fSwapped ? ", red and blue exchanged" : ""));
        std::vector<uint32_t> picture(size_t(c.fSourceWidth) * c.fSourceHeight);
        for (uint32_t& pixel : picture)
            pixel = uint32_t(random()) | 0xFF000000u;
        Target source(c.fSourceWidth, c.fSourceHeight, picture.data());
        Target window(c.fWidth, c.fHeight, nullptr);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source.fFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, window.fFramebuffer);
        glBlitFramebuffer(0, 0, c.fSourceWidth, c.fSourceHeight, 0, 0, c.fWidth, c.fHeight, GL_COLOR_BUFFER_BIT,
            GL_LINEAR);
        std::vector<uint32_t> expected(size_t(c.fWidth) * c.fHeight);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, window.fFramebuffer);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, c.fWidth, c.fHeight, GL_BGRA, GL_UNSIGNED_BYTE, expected.data());

        // Scaled into the middle of a wider picture, as into a window with bars.
        if (c.fSwapped)
            for (uint32_t& pixel : picture)
                pixel = (pixel & 0xFF00FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
        const int pitch = c.fWidth + 3;
        std::vector<uint32_t> scaled(size_t(pitch) * c.fHeight, 0x12345678u);
        scaler.Prepare(c.fSourceWidth, c.fSourceHeight, c.fWidth, c.fHeight);
        scaler.Scale(picture.data(), scaled.data() + 1, pitch, c.fSwapped);
        int wrong = 0;
        const auto off = [](uint32_t aOne, uint32_t aOther) {
            int most = 0;
            for (int shift = 0; shift < 24; shift += 8)
                most = std::max(most, std::abs(int((aOne >> shift) & 0xFF) - int((aOther >> shift) & 0xFF)));
            return most;
        };
        for (int y = 0; y < c.fHeight; ++y)
        {
            EXPECT_EQ(scaled[size_t(y) * pitch], 0x12345678u) << "left of row " << y;
            EXPECT_EQ(scaled[size_t(y) * pitch + 1 + size_t(c.fWidth)], 0x12345678u) << "right of row " << y;
            for (int x = 0; x < c.fWidth; ++x)
            {
                const uint32_t got = scaled[size_t(y) * pitch + 1 + size_t(x)];
                const uint32_t want = expected[size_t(y) * c.fWidth + size_t(x)] | 0xFF000000u;
                if ((got >> 24 != 0xFF || off(got, want) > c.fMostOff) && ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << x << ", " << y << ": " << std::hex << got << " instead of " << want;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawFramebuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readFramebuffer));
}

} // namespace VEXA_FILE_NAMESPACE
