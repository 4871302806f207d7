// Textures and surfaces. A texture keeps every mip level in system memory,
// which LockRect hands out, and copies a level to its OpenGL texture on
// UnlockRect. A surface is one level of a texture or the device's back
// buffer. Textures and surfaces keep their device alive.
#pragma once

#include "d3d9/formats.h"
#include "d3d9/unknown.h"

#include <vector>

class IDirect3DDevice9;
class IDirect3DTexture9;

class IDirect3DBaseTexture9 : public IUnknown
{
public:
    // The residency priority; SetPriority answers the previous one.
    DWORD SetPriority(DWORD aPriority);
    DWORD GetPriority() const { return fPriority; }

protected:
    IDirect3DBaseTexture9() = default;

private:
    DWORD fPriority = 0;
};

class IDirect3DSurface9 : public IUnknown
{
public:
    // A null rectangle locks the whole surface. Rows run from the top.
    HRESULT LockRect(D3DLOCKED_RECT* apLocked, const RECT* apRect, DWORD aFlags);
    HRESULT UnlockRect();
    HRESULT GetDesc(D3DSURFACE_DESC* apDesc);

    // Inside the stand-in: a texture level, or the back buffer of a device.
    IDirect3DSurface9(IDirect3DTexture9* apTexture, UINT aLevel);
    explicit IDirect3DSurface9(IDirect3DDevice9* apDevice);
    ~IDirect3DSurface9() override;

private:
    IDirect3DTexture9* fpTexture = nullptr;
    UINT fLevel = 0;
    IDirect3DDevice9* fpDevice = nullptr;
};

class IDirect3DTexture9 : public IDirect3DBaseTexture9
{
public:
    HRESULT GetSurfaceLevel(UINT aLevel, IDirect3DSurface9** oppSurface);
    HRESULT LockRect(UINT aLevel, D3DLOCKED_RECT* apLocked, const RECT* apRect, DWORD aFlags);
    HRESULT UnlockRect(UINT aLevel);

    // Inside the stand-in. Levels 0 asks for the whole chain down to 1 x 1.
    static HRESULT Create(IDirect3DDevice9* apDevice, UINT aWidth, UINT aHeight, UINT aLevels, D3DFORMAT aFormat,
        D3DPOOL aPool, IDirect3DTexture9** oppTexture);
    ~IDirect3DTexture9() override;
    HRESULT GetLevelDesc(UINT aLevel, D3DSURFACE_DESC* apDesc) const;
    UINT LevelCount() const { return UINT(fLevels.size()); }
    unsigned GlTexture() const { return fTexture; }
    // Hands OpenGL the levels it does not hold yet and leaves the texture
    // bound; false when it holds them all. A new texture's levels (zeros)
    // are handed over only before it is first drawn: most are written
    // through a lock first, whose unlock hands the level over.
    bool UploadPending();
    // The sampler setting last handed to OpenGL, so that drawing sets it
    // only when it changes.
    int fAppliedSampler[4] = {-1, -1, -1, -1};

private:
    struct Level
    {
        UINT fWidth, fHeight, fPitch;
        std::vector<BYTE> fData;
        // Whether OpenGL holds the level's pixels.
        bool fUploaded = false;
        bool fLocked = false;
        bool fReadOnly = false;
    };

    IDirect3DTexture9(IDirect3DDevice9* apDevice, D3DFORMAT aFormat, D3DPOOL aPool);
    void Upload(UINT aLevel);

    IDirect3DDevice9* fpDevice;
    D3DFORMAT fFormat;
    D3DPOOL fPool;
    unsigned fTexture = 0;
    std::vector<Level> fLevels;
    // Levels not yet handed to OpenGL.
    UINT fPending = 0;
};
