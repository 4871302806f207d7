// LGraphicsDX9: the Direct3D 9 object and the program's one device with its
// back buffer. It picks the back-buffer and depth-stencil formats, and the
// main loop brackets each pass with BeginScene, EndScene and Present.
//
// The instance made last is reachable through Get until it is destroyed; the
// rasterizer, the textures, the device capabilities and the movies take the
// device from it. The getters add no reference.
#pragma once

#include "d3d9/d3d9.h"

struct LPlatformParams;

class LGraphicsDX9
{
public:
    // Null when no instance exists.
    static LGraphicsDX9* Get();

    // Registers the new object as the instance.
    LGraphicsDX9();
    // Releases as Release does and clears the instance.
    ~LGraphicsDX9();
    LGraphicsDX9(const LGraphicsDX9&) = delete;
    LGraphicsDX9& operator=(const LGraphicsDX9&) = delete;

    // Makes the Direct3D object and the device for the start parameters.
    bool Init(const LPlatformParams& aParams);
    // The caller's present parameters when the start parameters carry them;
    // otherwise formats found on adapter 0, each choice written to the log.
    D3DPRESENT_PARAMETERS ChoosePresentParameters(const LPlatformParams& aParams);
    bool CreateDevice(D3DPRESENT_PARAMETERS& aParameters);

    // A failure writes "BeginScene failed" once per run of failures: the
    // first failure after a success (or after the start) is logged, repeats
    // are not, so a lost device cannot fill the log at full loop speed.
    void BeginScene();
    HRESULT EndScene();
    bool Present();

    IDirect3D9* GetDirect3D() const { return fpDirect3D; }
    IDirect3DDevice9* GetDevice() const { return fpDevice; }
    IDirect3DSurface9* GetBackBuffer() const { return fpBackBuffer; }
    int GetWidth() const { return fBackBufferRect.right - fBackBufferRect.left; }
    int GetHeight() const { return fBackBufferRect.bottom - fBackBufferRect.top; }

    // Releases back buffer, device and Direct3D object, in that order; the
    // object stays the instance.
    void Release();

private:
    int fWidth;
    int fHeight;
    int fBitsPerPixel;
    unsigned char fWindowed;
    HWND fpWindow;
    IDirect3D9* fpDirect3D;
    IDirect3DDevice9* fpDevice;
    IDirect3DSurface9* fpBackBuffer;
    RECT fBackBufferRect;
    bool fBeginSceneFailing;

    static LGraphicsDX9* sInstance;
};
