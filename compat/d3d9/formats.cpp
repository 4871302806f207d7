#include "d3d9/formats.h"

#include "d3d9/gl.h"

namespace compat::d3d9 {

UINT BytesPerPixel(D3DFORMAT aFormat)
{
    switch (aFormat)
    {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
        return 4;
    case D3DFMT_R8G8B8:
        return 3;
    case D3DFMT_R5G6B5:
        return 2;
    case D3DFMT_A8:
        return 1;
    default:
        return 0;
    }
}

UINT Pitch(D3DFORMAT aFormat, UINT aWidth)
{
    return (aWidth * BytesPerPixel(aFormat) + 3) & ~3u;
}

Argb ReadPixel(D3DFORMAT aFormat, const BYTE* apPixel)
{
    switch (aFormat)
    {
    case D3DFMT_A8R8G8B8:
        return Argb{apPixel[3], apPixel[2], apPixel[1], apPixel[0]};
    case D3DFMT_X8R8G8B8:
    case D3DFMT_R8G8B8:
        return Argb{255, apPixel[2], apPixel[1], apPixel[0]};
    case D3DFMT_R5G6B5:
    {
        unsigned word = apPixel[0] | (apPixel[1] << 8);
        unsigned r = (word >> 11) & 31, g = (word >> 5) & 63, b = word & 31;
        return Argb{255, BYTE((r * 255 + 15) / 31), BYTE((g * 255 + 31) / 63), BYTE((b * 255 + 15) / 31)};
    }
    case D3DFMT_A8:
        return Argb{apPixel[0], 0, 0, 0};
    default:
        return Argb{0, 0, 0, 0};
    }
}

void WritePixel(D3DFORMAT aFormat, BYTE* apPixel, Argb aValue)
{
    switch (aFormat)
    {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
        apPixel[3] = aFormat == D3DFMT_A8R8G8B8 ? aValue.a : 255;
        [[fallthrough]];
    case D3DFMT_R8G8B8:
        apPixel[0] = aValue.b;
        apPixel[1] = aValue.g;
        apPixel[2] = aValue.r;
        break;
    case D3DFMT_R5G6B5:
    {
        unsigned word = ((aValue.r * 31 + 127) / 255) << 11 | ((aValue.g * 63 + 127) / 255) << 5
            | ((aValue.b * 31 + 127) / 255);
        apPixel[0] = BYTE(word & 0xFF);
        apPixel[1] = BYTE(word >> 8);
        break;
    }
    case D3DFMT_A8:
        apPixel[0] = aValue.a;
        break;
    default:
        break;
    }
}

bool ToGl(D3DFORMAT aFormat, GlFormat& oFormat)
{
    switch (aFormat)
    {
    case D3DFMT_A8R8G8B8:
        // Unsized, the format lets the renderer keep the bytes in the order
        // given (software OpenGL does), so that uploads and read-backs are
        // plain copies; a sized GL_RGBA8 is kept as R, G, B, A and converted
        // pixel by pixel both ways.
        oFormat = GlFormat{GL_RGBA, GL_BGRA, GL_UNSIGNED_BYTE};
        return true;
    case D3DFMT_X8R8G8B8:
        // An RGB texture reads alpha as 1 whatever the fourth byte holds.
        // (The back buffer keeps this format otherwise: see Presenter.)
        oFormat = GlFormat{GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE};
        return true;
    case D3DFMT_R8G8B8:
        oFormat = GlFormat{GL_RGB8, GL_BGR, GL_UNSIGNED_BYTE};
        return true;
    case D3DFMT_R5G6B5:
        oFormat = GlFormat{GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
        return true;
    case D3DFMT_A8:
        // An alpha texture reads colour as 0, as the platform's A8 does.
        oFormat = GlFormat{GL_ALPHA8, GL_ALPHA, GL_UNSIGNED_BYTE};
        return true;
    default:
        return false;
    }
}

void ToFloats(D3DCOLOR aColour, float (&oValues)[4])
{
    oValues[0] = ((aColour >> 16) & 0xFF) / 255.0f;
    oValues[1] = ((aColour >> 8) & 0xFF) / 255.0f;
    oValues[2] = (aColour & 0xFF) / 255.0f;
    oValues[3] = ((aColour >> 24) & 0xFF) / 255.0f;
}

} // namespace compat::d3d9
