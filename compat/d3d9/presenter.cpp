#include "d3d9/presenter.h"

#include "d3d9/errors.h"
#include "d3d9/gl.h"
#include "d3d9/testing.h"
#include "win32/sdl_window.h"

#include <emmintrin.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace compat::d3d9 {

namespace {

// Sets the alpha byte (the fourth) of aCount 32-bit pixels to 255.
void SetAlphaToOne(BYTE* apPixels, size_t aCount)
{
    const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
    size_t i = 0;
    for (; i + 4 <= aCount; i += 4)
    {
        __m128i* four = reinterpret_cast<__m128i*>(apPixels + i * 4);
        _mm_storeu_si128(four, _mm_or_si128(_mm_loadu_si128(four), alpha));
    }
    for (; i < aCount; ++i)
        apPixels[i * 4 + 3] = 255;
}

} // namespace

void Presenter::Destroy()
{
    fImage.Release();
    if (fFramebuffer != 0)
        glDeleteFramebuffers(1, &fFramebuffer);
    if (fColour != 0)
        glDeleteTextures(1, &fColour);
    if (fDepthStencil != 0)
        glDeleteRenderbuffers(1, &fDepthStencil);
    fFramebuffer = fColour = fDepthStencil = 0;
}

bool Presenter::Create(UINT aWidth, UINT aHeight, D3DFORMAT aColour, D3DFORMAT aDepth)
{
    GlFormat colour;
    if (!ToGl(aColour == D3DFMT_X8R8G8B8 ? D3DFMT_A8R8G8B8 : aColour, colour) || BytesPerPixel(aColour) < 2)
        return false;
    fWidth = aWidth;
    fHeight = aHeight;
    fFormat = aColour;
    // The copy in system memory is made at the first lock: many devices
    // never lock their back buffer.
    fCopy.clear();
    ForgetSkippedDrawing();
    // The direct present reproduces the filtering of this software renderer.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    fSoftware = renderer != nullptr && std::strstr(renderer, "llvmpipe") != nullptr;

    glGenTextures(1, &fColour);
    glBindTexture(GL_TEXTURE_2D, fColour);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, colour.fInternal, aWidth, aHeight, 0, colour.fFormat, colour.fType, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenFramebuffers(1, &fFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, fFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fColour, 0);
    if (aDepth == D3DFMT_D24S8 || aDepth == D3DFMT_D16)
    {
        glGenRenderbuffers(1, &fDepthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, fDepthStencil);
        bool stencil = aDepth == D3DFMT_D24S8;
        glRenderbufferStorage(GL_RENDERBUFFER, stencil ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16, aWidth, aHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
            GL_RENDERBUFFER, fDepthStencil);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return false;
    if (HoldsAlphaAtOne())
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    return true;
}

void Presenter::Bind()
{
    glBindFramebuffer(GL_FRAMEBUFFER, fFramebuffer);
}

void Presenter::Present(HWND apWindow)
{
    SDL_Window* window = compat::win32::SdlWindow(apWindow);
    // A window that another program destroyed is not drawn into: the program
    // is about to end through its WM_DESTROY.
    if (window == nullptr || compat::win32::WindowLost(apWindow))
        return;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    if (width <= 0 || height <= 0)
        return;

    // The largest copy that fits with the aspect kept, centred between black bars.
    float scale = std::min(float(width) / fWidth, float(height) / fHeight);
    int copyWidth = int(fWidth * scale + 0.5f), copyHeight = int(fHeight * scale + 0.5f);
    int left = (width - copyWidth) / 2, bottom = (height - copyHeight) / 2;

    // The first drawing into the window has the driver look at the window
    // again; it must not be the one to find it gone. Asked last, just
    // before that drawing, to leave another program's destroy the shortest
    // time to fall between the answer and the drawing.
    if (compat::win32::CheckWindowLost(apWindow))
        return;
    if (PresentDirectly(window, width, height, left, height - bottom - copyHeight, copyWidth, copyHeight))
    {
        Bind();
        return;
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fFramebuffer);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (copyWidth != width || copyHeight != height)
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // The back buffer's first row is the top of the picture; the window's
    // first row is its bottom.
    bool same = copyWidth == int(fWidth) && copyHeight == int(fHeight);
    using Clock = std::chrono::steady_clock;
    const bool timed = TimesPresentParts();
    if (timed)
        glFinish();
    const Clock::time_point start = timed ? Clock::now() : Clock::time_point();
    glBlitFramebuffer(0, 0, fWidth, fHeight, left, bottom + copyHeight, left + copyWidth, bottom, GL_COLOR_BUFFER_BIT,
        same ? GL_NEAREST : GL_LINEAR);
    if (timed)
        glFinish();
    const Clock::time_point scaled = timed ? Clock::now() : Clock::time_point();
    SDL_GL_SwapWindow(window);
    if (timed)
    {
        compat::testing::PresentParts& sum = PresentPartsSum();
        sum.fScaling += std::chrono::duration<double>(scaled - start).count();
        sum.fSwap += std::chrono::duration<double>(Clock::now() - scaled).count();
    }
    Bind();
}

bool Presenter::PresentDirectly(SDL_Window* apWindow, int aWidth, int aHeight, int aLeft, int aTop, int aCopyWidth,
    int aCopyHeight)
{
    if (!fSoftware || !PresentsDirectly() || (fFormat != D3DFMT_X8R8G8B8 && fFormat != D3DFMT_A8R8G8B8)
        || !fImage.Prepare(apWindow, aWidth, aHeight))
        return false;
    using Clock = std::chrono::steady_clock;
    const bool timed = TimesPresentParts();
    if (timed)
        glFinish();
    const Clock::time_point start = timed ? Clock::now() : Clock::time_point();
    // The back buffer's first row is the top of the picture, as the image's.
    fPicture.resize(size_t(fWidth) * fHeight);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fFramebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Read in the order the renderer keeps (a plain copy, where another
    // order is converted pixel by pixel); the scaling puts red and blue in
    // the window's places.
    GLint order = GL_BGRA, type = GL_UNSIGNED_BYTE;
    glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &order);
    glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_TYPE, &type);
    const bool swap = order == GL_RGBA && type == GL_UNSIGNED_BYTE;
    glReadPixels(0, 0, GLsizei(fWidth), GLsizei(fHeight), swap ? GL_RGBA : GL_BGRA, GL_UNSIGNED_BYTE,
        fPicture.data());
    fImage.WaitTaken();
    uint32_t* pixels = fImage.Pixels();
    const std::ptrdiff_t pitch = fImage.Pitch();
    // The black bars, if any: the rows above and below the copy, and the
    // columns beside it.
    for (int y = 0; y < aHeight; ++y)
    {
        uint32_t* row = pixels + y * pitch;
        if (y < aTop || y >= aTop + aCopyHeight)
        {
            std::fill(row, row + aWidth, 0xFF000000u);
            continue;
        }
        std::fill(row, row + aLeft, 0xFF000000u);
        std::fill(row + aLeft + aCopyWidth, row + aWidth, 0xFF000000u);
    }
    fScaler.Prepare(int(fWidth), int(fHeight), aCopyWidth, aCopyHeight);
    fScaler.Scale(fPicture.data(), pixels + aTop * pitch + aLeft, pitch, swap);
    const Clock::time_point scaled = timed ? Clock::now() : Clock::time_point();
    fImage.Show();
    NoteDirectPresent();
    if (timed)
    {
        compat::testing::PresentParts& sum = PresentPartsSum();
        sum.fScaling += std::chrono::duration<double>(scaled - start).count();
        sum.fSwap += std::chrono::duration<double>(Clock::now() - scaled).count();
    }
    return true;
}

HRESULT Presenter::Lock(D3DLOCKED_RECT* apLocked, const RECT* apRect, DWORD aFlags)
{
    if (apLocked == nullptr || fLocked)
        return D3DERR_INVALIDCALL;
    RECT rect = apRect != nullptr ? *apRect : RECT{0, 0, LONG(fWidth), LONG(fHeight)};
    if (rect.left < 0 || rect.top < 0 || rect.right > LONG(fWidth) || rect.bottom > LONG(fHeight)
        || rect.left >= rect.right || rect.top >= rect.bottom)
        return D3DERR_INVALIDCALL;

    GlFormat format;
    ToGl(fFormat, format);
    UINT bytes = BytesPerPixel(fFormat), pitch = Pitch(fFormat, fWidth);
    if (fCopy.empty())
        fCopy.assign(size_t(pitch) * fHeight, 0);
    BYTE* start = fCopy.data() + size_t(rect.top) * pitch + size_t(rect.left) * bytes;
    Bind();
    if ((aFlags & (D3DLOCK_DISCARD | D3DLOCK_READONLY)) != D3DLOCK_DISCARD)
    {
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glPixelStorei(GL_PACK_ROW_LENGTH, fWidth);
        glReadPixels(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, format.fFormat,
            format.fType, start);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    }

    fLocked = true;
    fReadOnly = (aFlags & D3DLOCK_READONLY) != 0;
    fLockRect = rect;
    apLocked->Pitch = INT(pitch);
    apLocked->pBits = start;
    return D3D_OK;
}

HRESULT Presenter::Unlock()
{
    if (!fLocked)
        return D3DERR_INVALIDCALL;
    fLocked = false;
    if (fReadOnly)
        return D3D_OK;
    GlFormat format;
    ToGl(fFormat, format);
    UINT bytes = BytesPerPixel(fFormat), pitch = Pitch(fFormat, fWidth);
    BYTE* start = fCopy.data() + size_t(fLockRect.top) * pitch + size_t(fLockRect.left) * bytes;
    // Whatever the caller left in the unused fourth bytes, the texture's
    // alpha stays 1.
    if (HoldsAlphaAtOne())
    {
        for (LONG row = 0; row < fLockRect.bottom - fLockRect.top; ++row)
            SetAlphaToOne(start + size_t(row) * pitch, size_t(fLockRect.right - fLockRect.left));
    }
    glBindTexture(GL_TEXTURE_2D, fColour);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, fWidth);
    glTexSubImage2D(GL_TEXTURE_2D, 0, fLockRect.left, fLockRect.top, fLockRect.right - fLockRect.left,
        fLockRect.bottom - fLockRect.top, format.fFormat, format.fType, start);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    return D3D_OK;
}

} // namespace compat::d3d9
