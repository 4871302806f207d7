/*
 * Keeps the settings and counters through which a test steers the device and sees what it did.
 * Each is a plain variable with two sets of accessors: compat::testing sets it or reads the
 * result, compat::d3d9 is what the device asks and reports to. PresentedPixel stands apart,
 * reading a pixel back from the window through OpenGL.
 */
#include "d3d9/testing.h"

#include "d3d9/gl.h"
#include "win32/sdl_window.h"

namespace {

int sRefusedCreations = 0;
unsigned int sMaxVertexIndex = 0xFFFFFFFFu;
bool sDrawFrames = true;
bool sDrawingSkipped = false;
bool sTimePresentParts = false;
bool sPresentDirectly = true;
int sDirectPresents = 0;
compat::testing::PresentParts sPresentParts;

} // namespace

namespace compat {
namespace testing {

void RefuseBufferCreations(int aCount)
{
    // A negative count becomes 0, because TakeRefusedBufferCreation stops at exactly 0 and would
    // count a negative number further down.
    sRefusedCreations = aCount > 0 ? aCount : 0;
}

void SetMaxVertexIndex(unsigned int aValue)
{
    sMaxVertexIndex = aValue;
}

void DrawFrames(bool aDraw)
{
    sDrawFrames = aDraw;
}

bool DrawingSkipped()
{
    return sDrawingSkipped;
}

void PresentDirectly(bool aOn)
{
    sPresentDirectly = aOn;
}

int DirectPresents()
{
    return sDirectPresents;
}

void TimePresentParts(bool aOn)
{
    sTimePresentParts = aOn;
}

PresentParts TakePresentParts()
{
    PresentParts parts = sPresentParts;
    // Starts a new sum; PresentPartsSum hands out this same object, so later presents add from
    // zero.
    sPresentParts = PresentParts();
    return parts;
}

void FinishDrawing()
{
    glFinish();
}

} // namespace testing

namespace d3d9 {

bool TakeRefusedBufferCreation()
{
    // After RefuseBufferCreations(2) two calls answer true (2 to 1 to 0) and the third answers
    // false.
    if (sRefusedCreations == 0)
        return false;
    --sRefusedCreations;
    return true;
}

unsigned int MaxVertexIndex()
{
    return sMaxVertexIndex;
}

bool TimesPresentParts()
{
    return sTimePresentParts;
}

compat::testing::PresentParts& PresentPartsSum()
{
    return sPresentParts;
}

bool PresentsDirectly()
{
    return sPresentDirectly;
}

void NoteDirectPresent()
{
    ++sDirectPresents;
}

bool DrawsFrames()
{
    return sDrawFrames;
}

void NoteSkippedDrawing()
{
    sDrawingSkipped = true;
}

void ForgetSkippedDrawing()
{
    sDrawingSkipped = false;
}

} // namespace d3d9
} // namespace compat

namespace compat::testing {

uint32_t PresentedPixel(HWND apWindow, int aX, int aY)
{
    SDL_Window* window = compat::win32::SdlWindow(apWindow);
    if (window == nullptr)
        return 0;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    // Keeps the flipped row within the surface: at height 480, aY 0 reads row 479 and aY 479 reads
    // row 0. The 0 answered outside equals a black pixel.
    if (aX < 0 || aY < 0 || aX >= width || aY >= height)
        return 0;
    GLint drawFramebuffer = 0, readFramebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    // Binding GL_FRAMEBUFFER replaces both the draw and the read binding, so both were saved above
    // and are put back separately.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A double-buffered window shows its front buffer; a single-buffered
    // surface (the offscreen driver's) has only the one.
    GLboolean doubleBuffered = GL_FALSE;
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
    glReadBuffer(doubleBuffered ? GL_FRONT : GL_BACK);
    GLubyte rgba[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The window's first row is its bottom.
    glReadPixels(aX, height - 1 - aY, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glReadBuffer(GL_BACK);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawFramebuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readFramebuffer));
    return uint32_t(rgba[0]) << 16 | uint32_t(rgba[1]) << 8 | rgba[2];
}

} // namespace compat::testing
