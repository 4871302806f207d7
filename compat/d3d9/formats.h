// Surface formats: the Direct3D 9 format codes the stand-in knows, how their
// pixels are laid out in memory, and their conversion to and from one common
// A, R, G, B form.
#pragma once

#include "d3d9/d3d9types.h"

enum D3DFORMAT : DWORD
{
    D3DFMT_UNKNOWN = 0,
    D3DFMT_R8G8B8 = 20,   // bytes B, G, R
    D3DFMT_A8R8G8B8 = 21, // bytes B, G, R, A
    D3DFMT_X8R8G8B8 = 22, // bytes B, G, R, unused
    D3DFMT_R5G6B5 = 23,   // 16-bit word, red in the top 5 bits
    D3DFMT_A8 = 28,
    D3DFMT_D15S1 = 73,
    D3DFMT_D24S8 = 75,
    D3DFMT_D16 = 80,
    D3DFMT_INDEX16 = 101,
    D3DFMT_INDEX32 = 102,
};

struct D3DSURFACE_DESC
{
    D3DFORMAT Format;
    D3DRESOURCETYPE Type;
    DWORD Usage;
    D3DPOOL Pool;
    DWORD MultiSampleType;
    DWORD MultiSampleQuality;
    UINT Width;
    UINT Height;
};

struct D3DDISPLAYMODE
{
    UINT Width;
    UINT Height;
    UINT RefreshRate;
    D3DFORMAT Format;
};

namespace compat::d3d9 {

// Bytes per pixel of a colour format; 0 for formats that hold no colour
// pixels the stand-in can address.
UINT BytesPerPixel(D3DFORMAT aFormat);

// Row pitch of a surface: whole rows rounded up to 4 bytes.
UINT Pitch(D3DFORMAT aFormat, UINT aWidth);

// One pixel as A, R, G, B bytes. A missing alpha reads as 255, missing colour
// as 0.
struct Argb
{
    BYTE a, r, g, b;
};
Argb ReadPixel(D3DFORMAT aFormat, const BYTE* apPixel);
void WritePixel(D3DFORMAT aFormat, BYTE* apPixel, Argb aValue);

// How a format is handed to OpenGL (GLenum values): the texture's internal
// format and the client data's format and type.
struct GlFormat
{
    unsigned fInternal;
    unsigned fFormat;
    unsigned fType;
};
bool ToGl(D3DFORMAT aFormat, GlFormat& oFormat);

// A packed colour as red, green, blue, alpha floats from 0 to 1.
void ToFloats(D3DCOLOR aColour, float (&oValues)[4]);

} // namespace compat::d3d9
