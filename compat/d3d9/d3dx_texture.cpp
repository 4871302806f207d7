/*
 * Makes textures with D3DX's default values filled in, and copies pixels from memory into a
 * surface. The copy checks its arguments, locks the destination, then either moves whole rows or
 * converts pixel by pixel through ReadPixel and WritePixel. Once the lock has succeeded, both ways
 * out go through UnlockRect, whose result is the answer.
 */
#include "d3d9/d3dx_texture.h"

#include "d3d9/errors.h"

#include <cstddef>
#include <cstring>

// The usage argument is ignored. A level count of 0 is passed on to ask for the whole chain.
HRESULT D3DXCreateTexture(IDirect3DDevice9* apDevice, UINT aWidth, UINT aHeight, UINT aMipLevels, DWORD,
    D3DFORMAT aFormat, D3DPOOL aPool, IDirect3DTexture9** oppTexture)
{
    UINT width = aWidth == D3DX_DEFAULT ? 256 : aWidth;
    UINT height = aHeight == D3DX_DEFAULT ? 256 : aHeight;
    UINT levels = aMipLevels == D3DX_DEFAULT ? 0 : aMipLevels;
    D3DFORMAT format = aFormat == D3DFMT_UNKNOWN ? D3DFMT_A8R8G8B8 : aFormat;
    if (format == D3DFMT_R5G6B5)
        return D3DERR_NOTAVAILABLE;
    return IDirect3DTexture9::Create(apDevice, width, height, levels, format, aPool, oppTexture);
}

HRESULT D3DXLoadSurfaceFromMemory(IDirect3DSurface9* apDestination, const void* apDestinationPalette,
    const RECT* apDestinationRect, const void* apSource, D3DFORMAT aSourceFormat, UINT aSourcePitch,
    const void* apSourcePalette, const RECT* apSourceRect, DWORD aFilter, D3DCOLOR aColourKey)
{
    // The source rectangle is required, because plain memory carries no size of its own.
    if (apDestination == nullptr || apSource == nullptr || apSourceRect == nullptr || apDestinationPalette != nullptr
        || apSourcePalette != nullptr)
        return D3DERR_INVALIDCALL;
    UINT sourceBytes = compat::d3d9::BytesPerPixel(aSourceFormat);
    const RECT& source = *apSourceRect;
    // The pitch must reach the rectangle's right edge: at 3 bytes a pixel, right = 64 needs at
    // least 192 bytes. The number of rows in memory cannot be checked and is up to the caller.
    if (sourceBytes == 0 || source.left >= source.right || source.top >= source.bottom
        || aSourcePitch < UINT(source.right) * sourceBytes)
        return D3DERR_INVALIDCALL;

    D3DSURFACE_DESC desc;
    if (FAILED(apDestination->GetDesc(&desc)))
        return D3DERR_INVALIDCALL;
    UINT destinationBytes = compat::d3d9::BytesPerPixel(desc.Format);
    D3DLOCKED_RECT locked;
    HRESULT result = apDestination->LockRect(&locked, apDestinationRect, 0);
    if (FAILED(result))
        return result;
    // Only the size of target is used below; its position is already in locked.pBits.
    RECT target = apDestinationRect != nullptr ? *apDestinationRect : RECT{0, 0, LONG(desc.Width), LONG(desc.Height)};
    LONG targetWidth = target.right - target.left, targetHeight = target.bottom - target.top;
    LONG sourceWidth = source.right - source.left, sourceHeight = source.bottom - source.top;
    bool scale = aFilter != D3DX_FILTER_NONE;

    const BYTE* sourceBits = static_cast<const BYTE*>(apSource);
    // Pixels of the destination's own format, taken one for one: the rows
    // are copied as they are, which is what reading and writing each pixel
    // gives for the formats whose every bit is read back.
    bool sameBits = aSourceFormat == desc.Format
        && (aSourceFormat == D3DFMT_A8R8G8B8 || aSourceFormat == D3DFMT_R8G8B8 || aSourceFormat == D3DFMT_A8);
    bool oneForOne = !scale || (sourceWidth == targetWidth && sourceHeight == targetHeight);
    // A larger target needs transparent pixels beyond the source, and a colour key needs a look at
    // each pixel, so both take the slow way.
    if (sameBits && aColourKey == 0 && oneForOne && targetWidth <= sourceWidth && targetHeight <= sourceHeight)
    {
        // Copied row by row, since the two pitches may differ.
        for (LONG y = 0; y < targetHeight; ++y)
            std::memcpy(static_cast<BYTE*>(locked.pBits) + size_t(y) * locked.Pitch,
                sourceBits + size_t(source.top + y) * aSourcePitch + size_t(source.left) * sourceBytes,
                size_t(targetWidth) * sourceBytes);
        return apDestination->UnlockRect();
    }
    for (LONG y = 0; y < targetHeight; ++y)
    {
        BYTE* row = static_cast<BYTE*>(locked.pBits) + size_t(y) * locked.Pitch;
        for (LONG x = 0; x < targetWidth; ++x)
        {
            // Rounds down to the nearest source pixel: from 4 pixels to 8, x = 5 reads 5 * 4 / 8 =
            // 2. Scaled positions stay inside the source; unscaled ones may pass its edge and keep
            // the transparent black set below.
            LONG sx = scale ? x * sourceWidth / targetWidth : x;
            LONG sy = scale ? y * sourceHeight / targetHeight : y;
            compat::d3d9::Argb pixel{0, 0, 0, 0};
            if (sx < sourceWidth && sy < sourceHeight)
            {
                const BYTE* from = sourceBits + size_t(source.top + sy) * aSourcePitch
                    + size_t(source.left + sx) * sourceBytes;
                pixel = compat::d3d9::ReadPixel(aSourceFormat, from);
                // Alpha takes part in the comparison: the key 0xFFFF00FF matches opaque magenta,
                // while 0x00FF00FF does not.
                D3DCOLOR packed = D3DCOLOR_ARGB(pixel.a, pixel.r, pixel.g, pixel.b);
                if (aColourKey != 0 && packed == aColourKey)
                    pixel = compat::d3d9::Argb{0, 0, 0, 0};
            }
            compat::d3d9::WritePixel(desc.Format, row + size_t(x) * destinationBytes, pixel);
        }
    }
    return apDestination->UnlockRect();
}
