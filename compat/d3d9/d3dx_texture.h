// The D3DX texture helpers: making a texture and filling a surface from
// pixels in memory with format conversion between A8R8G8B8, X8R8G8B8,
// R8G8B8 and A8.
#pragma once

#include "d3d9/device.h"

constexpr DWORD D3DX_DEFAULT = 0xFFFFFFFFu;
constexpr DWORD D3DX_FILTER_NONE = 1;
constexpr DWORD D3DX_FILTER_POINT = 2;

// Width or height D3DX_DEFAULT means 256; mip levels 0 or D3DX_DEFAULT the
// whole chain; format D3DFMT_UNKNOWN means A8R8G8B8.
HRESULT D3DXCreateTexture(IDirect3DDevice9* apDevice, UINT aWidth, UINT aHeight, UINT aMipLevels, DWORD aUsage,
    D3DFORMAT aFormat, D3DPOOL aPool, IDirect3DTexture9** oppTexture);

// Copies the source rectangle (the whole surface's size when null) into the
// destination rectangle (the whole surface when null). With
// D3DX_FILTER_NONE nothing is scaled: the part of the destination the source
// does not reach becomes transparent black; other filters scale by point
// sampling. A non-zero colour key turns source pixels of that A, R, G, B
// value into transparent black. Palettes are not supported.
HRESULT D3DXLoadSurfaceFromMemory(IDirect3DSurface9* apDestination, const void* apDestinationPalette,
    const RECT* apDestinationRect, const void* apSource, D3DFORMAT aSourceFormat, UINT aSourcePitch,
    const void* apSourcePalette, const RECT* apSourceRect, DWORD aFilter, D3DCOLOR aColourKey);
