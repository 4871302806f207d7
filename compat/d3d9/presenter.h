// Presentation: the present parameters, and the offscreen back buffer
// (colour, depth and stencil) that the device draws into and that Present
// copies into the window, scaled to fit with its aspect kept.
#pragma once

#include "d3d9/formats.h"
#include "d3d9/scaler.h"
#include "d3d9/x11_image.h"

#include <cstdint>
#include <vector>

enum D3DSWAPEFFECT : DWORD
{
    D3DSWAPEFFECT_DISCARD = 1,
};

enum D3DMULTISAMPLE_TYPE : DWORD
{
    D3DMULTISAMPLE_NONE = 0,
};

constexpr DWORD D3DPRESENTFLAG_LOCKABLE_BACKBUFFER = 0x1;
constexpr UINT D3DPRESENT_INTERVAL_DEFAULT = 0;
constexpr UINT D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000u;

struct D3DPRESENT_PARAMETERS
{
    UINT BackBufferWidth;
    UINT BackBufferHeight;
    D3DFORMAT BackBufferFormat;
    UINT BackBufferCount;
    D3DMULTISAMPLE_TYPE MultiSampleType;
    DWORD MultiSampleQuality;
    D3DSWAPEFFECT SwapEffect;
    HWND hDeviceWindow;
    BOOL Windowed;
    BOOL EnableAutoDepthStencil;
    D3DFORMAT AutoDepthStencilFormat;
    DWORD Flags;
    UINT FullScreen_RefreshRateInHz;
    UINT PresentationInterval;
};

namespace compat::d3d9 {

class Presenter
{
public:
    ~Presenter() { Destroy(); }
    // Deletes the OpenGL objects while their context is current.
    void Destroy();
    // aDepth D3DFMT_UNKNOWN: no depth-stencil buffer.
    bool Create(UINT aWidth, UINT aHeight, D3DFORMAT aColour, D3DFORMAT aDepth);
    // Makes the back buffer the target of drawing, clearing and reading.
    void Bind();
    // Copies the back buffer into the window and swaps (the device's pacer
    // decides what waits). Leaves OpenGL's colour mask and scissor changed.
    // With OpenGL in software on an X display the copy is scaled on the
    // processor and sent to the server directly (X11Image), with the same
    // pixels as OpenGL's scaled copy.
    void Present(HWND apWindow);
    // Whether OpenGL renders in software here (the context's renderer, asked
    // by Create): its swaps never wait for a retrace.
    bool RendersInSoftware() const { return fSoftware; }

    // The whole surface is copied to system memory, so the locked pointer
    // has the surface's pitch; unlocking writes the locked rectangle back.
    // With D3DLOCK_DISCARD the rectangle's pixels are not read first: the
    // caller writes every one of them.
    HRESULT Lock(D3DLOCKED_RECT* apLocked, const RECT* apRect, DWORD aFlags);
    HRESULT Unlock();
    // True while a lock that writes back is open (its unlock binds a texture).
    bool LockedForWriting() const { return fLocked && !fReadOnly; }

    UINT Width() const { return fWidth; }
    UINT Height() const { return fHeight; }
    D3DFORMAT Format() const { return fFormat; }
    // True when the colour texture has an alpha channel that must stay 1:
    // an X8R8G8B8 back buffer is kept as A8R8G8B8, whose bytes the renderer
    // keeps in the surface's own order (an RGB texture it keeps in another,
    // converting every locked pixel both ways). It is cleared so here and
    // by Unlock; the device clears it to 1 and never writes it in drawing.
    bool HoldsAlphaAtOne() const { return fFormat == D3DFMT_X8R8G8B8; }
    bool HasDepth() const { return fDepthStencil != 0; }

private:
    // The direct present; false when the window cannot take it.
    bool PresentDirectly(SDL_Window* apWindow, int aWidth, int aHeight, int aLeft, int aTop, int aCopyWidth,
        int aCopyHeight);

    UINT fWidth = 0;
    UINT fHeight = 0;
    D3DFORMAT fFormat = D3DFMT_UNKNOWN;
    unsigned fFramebuffer = 0;
    unsigned fColour = 0;
    unsigned fDepthStencil = 0;
    std::vector<BYTE> fCopy;
    bool fLocked = false;
    bool fReadOnly = false;
    RECT fLockRect{};
    bool fSoftware = false;
    X11Image fImage;
    Scaler fScaler;
    // The back buffer read back for the direct present.
    std::vector<uint32_t> fPicture;
};

} // namespace compat::d3d9
