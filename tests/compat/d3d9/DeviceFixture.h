// A Direct3D 9 device over the offscreen window, with helpers that draw
// vertex lists and read the back buffer's pixels.
#pragma once

#include "d3d9/d3d9.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// Vertex layouts of the tests (the engine's formats 1, 2, 3, 5 and 6).
constexpr DWORD kFvfXyz = D3DFVF_XYZ;
constexpr DWORD kFvfColour = D3DFVF_XYZ | D3DFVF_DIFFUSE;
constexpr DWORD kFvfTex = D3DFVF_XYZ | D3DFVF_TEX1;
constexpr DWORD kFvfNormal = D3DFVF_XYZ | D3DFVF_NORMAL;
constexpr DWORD kFvfNormalColour = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE;

D3DMATRIX Identity();
D3DMATRIX Translation(float aX, float aY, float aZ);
D3DMATRIX Scaling(float aX, float aY, float aZ);
// Maps x, y in pixels (y downwards) and z as it is, so that a vertex at
// (x, y) lands on the centre of pixel (x, y).
D3DMATRIX PixelProjection(float aWidth = 800, float aHeight = 600);
// Left-handed orthographic projection of a w x h volume centred on the axis.
D3DMATRIX OrthoLH(float aWidth, float aHeight, float aNear, float aFar);
// Left-handed perspective projection.
D3DMATRIX PerspectiveLH(float aFovY, float aAspect, float aNear, float aFar);

class DeviceTest : public ::testing::Test
{
protected:
    static HWND Window();

    void SetUp() override;
    void TearDown() override;
    // Makes the device; a test may call it again with other parameters.
    ::testing::AssertionResult MakeDevice(D3DFORMAT aFormat = D3DFMT_X8R8G8B8, D3DFORMAT aDepth = D3DFMT_D24S8);
    void ReleaseDevice();

    // Pixel as 0xRRGGBB, read through the back buffer's LockRect.
    uint32_t Pixel(int aX, int aY);
    // Every pixel, row by row from the top.
    std::vector<uint32_t> Pixels();
    // Number of pixels of this colour in the whole back buffer.
    int Count(uint32_t aColour);

    // Draws a vertex list of the given layout from a fresh vertex buffer.
    HRESULT Draw(DWORD aFvf, const std::vector<float>& aVertices, D3DPRIMITIVETYPE aType, UINT aCount);
    HRESULT DrawIndexed(DWORD aFvf, const std::vector<float>& aVertices, const std::vector<uint32_t>& aIndices,
        D3DPRIMITIVETYPE aType, UINT aCount);
    // An axis-aligned rectangle in pixels at depth z, as a triangle list of
    // two clockwise triangles, in colour (a, r, g, b floats) when given.
    HRESULT FillRect(float aLeft, float aTop, float aRight, float aBottom, float aZ, D3DCOLOR aColour);
    // Stride in floats of a layout.
    static UINT Floats(DWORD aFvf);

    // A texture of the given format filled from A8R8G8B8 texels (row by row).
    IDirect3DTexture9* MakeTexture(UINT aWidth, UINT aHeight, D3DFORMAT aFormat, const std::vector<uint32_t>& aArgb);

    IDirect3D9* fpD3D = nullptr;
    IDirect3DDevice9* fpDevice = nullptr;
    std::vector<IDirect3DTexture9*> fTextures;
};

// A device that draws in pixel coordinates (PixelProjection) with lighting
// off, as the 2-D tests want.
class PixelDeviceTest : public DeviceTest
{
protected:
    void SetUp() override;
};

// Colour channels for comparisons with a tolerance.
inline int Red(uint32_t aPixel) { return (aPixel >> 16) & 0xFF; }
inline int Green(uint32_t aPixel) { return (aPixel >> 8) & 0xFF; }
inline int Blue(uint32_t aPixel) { return aPixel & 0xFF; }
