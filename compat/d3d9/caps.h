// The Direct3D object: adapter 0, its display modes, depth-stencil formats
// and capabilities, and device creation. Adapter 0 lists 640 x 480, 800 x 600
// and 1024 x 768 in X8R8G8B8 and R5G6B5 only; D24S8 and D16 depth-stencil
// buffers go with either. Textures may have any size up to the maximum, two-
// sided stencil is there, and the shader versions are 2.0.
#pragma once

#include "d3d9/device.h"

constexpr UINT D3D_SDK_VERSION = 31;

constexpr DWORD D3DPTEXTURECAPS_POW2 = 0x2;
constexpr DWORD D3DPTEXTURECAPS_SQUAREONLY = 0x20;
constexpr DWORD D3DPTEXTURECAPS_NONPOW2CONDITIONAL = 0x100;
constexpr DWORD D3DSTENCILCAPS_TWOSIDED = 0x100;

// Shader versions: major in bits 8 to 15, minor in bits 0 to 7.
constexpr DWORD D3DVS_VERSION(DWORD aMajor, DWORD aMinor) { return 0xFFFE0000u | (aMajor << 8) | aMinor; }
constexpr DWORD D3DPS_VERSION(DWORD aMajor, DWORD aMinor) { return 0xFFFF0000u | (aMajor << 8) | aMinor; }

struct D3DCAPS9
{
    D3DDEVTYPE DeviceType;
    UINT AdapterOrdinal;
    DWORD TextureCaps;
    DWORD StencilCaps;
    DWORD MaxTextureWidth;
    DWORD MaxTextureHeight;
    DWORD MaxActiveLights;
    DWORD MaxVertexIndex;
    DWORD VertexShaderVersion;
    DWORD PixelShaderVersion;
};

class IDirect3D9 : public IUnknown
{
public:
    UINT GetAdapterModeCount(UINT aAdapter, D3DFORMAT aFormat);
    HRESULT EnumAdapterModes(UINT aAdapter, D3DFORMAT aFormat, UINT aMode, D3DDISPLAYMODE* apMode);
    HRESULT CheckDepthStencilMatch(UINT aAdapter, D3DDEVTYPE aType, D3DFORMAT aAdapterFormat,
        D3DFORMAT aTargetFormat, D3DFORMAT aDepthStencilFormat);
    HRESULT GetDeviceCaps(UINT aAdapter, D3DDEVTYPE aType, D3DCAPS9* apCaps);
    // The device draws into an offscreen back buffer of the requested size
    // (the window's size when 0) and presents into the focus window, or the
    // present parameters' window when that is set. Windowed 0 makes the
    // window fill the desktop.
    HRESULT CreateDevice(UINT aAdapter, D3DDEVTYPE aType, HWND apFocusWindow, DWORD aBehaviour,
        D3DPRESENT_PARAMETERS* apParameters, IDirect3DDevice9** oppDevice);

    // Inside the stand-in: the largest texture side of the last device made.
    void SetMaxTextureSize(UINT aSize) { fMaxTextureSize = aSize; }

private:
    friend IDirect3D9* Direct3DCreate9(UINT aVersion);
    IDirect3D9() = default;
    UINT fMaxTextureSize = 2048;
};

// Null unless aVersion is D3D_SDK_VERSION or SDL's video cannot start.
IDirect3D9* Direct3DCreate9(UINT aVersion);
