// A picture the size of a window, in memory shared with the X server
// (MIT-SHM), that the present fills and hands to the window in one request:
// the whole of a present's copy to the display when OpenGL renders in
// software. There a present through OpenGL has the software rasteriser shade
// every window pixel of the scaled copy and then copies the window's buffer
// to the server all the same; filling this picture on the processor and
// sending it costs a fraction of that.
//
// Only under SDL's x11 driver, with a server on this machine that offers
// shared memory, and a window whose pixels are 32 bits laid out as B, G, R
// and a fourth byte; elsewhere Prepare is false and the present goes through
// OpenGL.
#pragma once

struct SDL_Window;

#include <cstddef>
#include <cstdint>

namespace compat::d3d9 {

class X11Image
{
public:
    X11Image() = default;
    X11Image(const X11Image&) = delete;
    X11Image& operator=(const X11Image&) = delete;
    ~X11Image() { Release(); }

    // Makes the picture aWidth x aHeight for the window, or keeps the one it
    // has; false where the window cannot take it (the picture is then
    // released and not tried again for this window).
    bool Prepare(SDL_Window* apWindow, int aWidth, int aHeight);
    // The pixels, top row first, Pitch() pixels apart. Written only after
    // WaitTaken.
    uint32_t* Pixels() const { return fpPixels; }
    std::ptrdiff_t Pitch() const { return fPitch; }
    // Sends the whole picture to the window without waiting: the server
    // copies it while the program goes on with its next frame.
    void Show();
    // Waits until the server has taken the picture last shown, so that the
    // pixels may be written again.
    void WaitTaken();
    // Gives the shared memory and the server's objects back.
    void Release();

private:
    bool Make(SDL_Window* apWindow, int aWidth, int aHeight);

    SDL_Window* fpWindow = nullptr;
    SDL_Window* fpRefused = nullptr;
    void* fpDisplay = nullptr;
    unsigned long fWindow = 0;
    void* fpGc = nullptr;
    void* fpImage = nullptr;
    // XShmSegmentInfo, kept opaque so that Xlib's names stay out of the header.
    struct Segment;
    Segment* fpSegment = nullptr;
    uint32_t* fpPixels = nullptr;
    std::ptrdiff_t fPitch = 0;
    int fWidth = 0, fHeight = 0;
    bool fSent = false;
};

} // namespace compat::d3d9
