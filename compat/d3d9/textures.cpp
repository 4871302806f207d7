/*
 * Implements textures and surfaces over a system-memory copy of each mip level. Create allocates
 * the copies and empty OpenGL storage; LockRect gives out a pointer into a copy, and UnlockRect
 * sends the level to OpenGL through Upload unless the lock was read-only. UploadPending sends what
 * no unlock has sent yet, and fPending counts those levels. A surface forwards its calls to its
 * texture or to the device's back buffer. Code that changes the texture binding has to tell the
 * device through TextureBindingChanged.
 */
#include "d3d9/textures.h"

#include "d3d9/device.h"
#include "d3d9/errors.h"
#include "d3d9/gl.h"

#include <cstddef>
#include <new>

DWORD IDirect3DBaseTexture9::SetPriority(DWORD aPriority)
{
    DWORD previous = fPriority;
    fPriority = aPriority;
    return previous;
}

IDirect3DTexture9::IDirect3DTexture9(IDirect3DDevice9* apDevice, D3DFORMAT aFormat, D3DPOOL aPool)
    : fpDevice(apDevice), fFormat(aFormat), fPool(aPool)
{
    fpDevice->AddRef();
}

IDirect3DTexture9::~IDirect3DTexture9()
{
    // The device must still exist here, so the reference taken in the constructor is given back
    // last: that Release may delete the device. A texture name of 0 is ignored by
    // glDeleteTextures.
    fpDevice->ForgetTexture(this);
    glDeleteTextures(1, &fTexture);
    fpDevice->Release();
}

HRESULT IDirect3DTexture9::Create(IDirect3DDevice9* apDevice, UINT aWidth, UINT aHeight, UINT aLevels,
    D3DFORMAT aFormat, D3DPOOL aPool, IDirect3DTexture9** oppTexture)
{
    compat::d3d9::GlFormat format;
    if (apDevice == nullptr || oppTexture == nullptr || aWidth == 0 || aHeight == 0
        || !compat::d3d9::ToGl(aFormat, format))
        return D3DERR_INVALIDCALL;
    if (aWidth > apDevice->MaxTextureSize() || aHeight > apDevice->MaxTextureSize())
        return D3DERR_INVALIDCALL;

    auto* texture = new (std::nothrow) IDirect3DTexture9(apDevice, aFormat, aPool);
    if (texture == nullptr)
        return E_OUTOFMEMORY;
    UINT width = aWidth, height = aHeight;
    // Each side halves, rounding down but never below 1: 8 x 2 gives 8 x 2, 4 x 1, 2 x 1 and 1 x
    // 1. The chain ends at 1 x 1 even when aLevels asks for more.
    for (UINT level = 0; aLevels == 0 || level < aLevels; ++level)
    {
        Level entry;
        entry.fWidth = width;
        entry.fHeight = height;
        entry.fPitch = compat::d3d9::Pitch(aFormat, width);
        entry.fData.assign(size_t(entry.fPitch) * height, 0);
        texture->fLevels.push_back(std::move(entry));
        if (width == 1 && height == 1)
            break;
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
    }

    glGenTextures(1, &texture->fTexture);
    glBindTexture(GL_TEXTURE_2D, texture->fTexture);
    // OpenGL expects mip levels down to 1 x 1 by default; without this limit a shorter chain would
    // be incomplete for mipmapped sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(texture->fLevels.size()) - 1);
    // The levels' pixels are handed over when they are unlocked or before
    // the texture is first drawn, whichever comes first.
    for (UINT level = 0; level < texture->fLevels.size(); ++level)
    {
        const Level& entry = texture->fLevels[level];
        // A null pointer reserves the storage without filling it, so its content is undefined
        // until Upload runs for the level.
        glTexImage2D(GL_TEXTURE_2D, level, format.fInternal, entry.fWidth, entry.fHeight, 0, format.fFormat,
            format.fType, nullptr);
    }
    texture->fPending = UINT(texture->fLevels.size());
    glBindTexture(GL_TEXTURE_2D, 0);
    // The binding was changed without the device's doing, so whatever it remembers about it no
    // longer holds.
    apDevice->TextureBindingChanged();
    *oppTexture = texture;
    return D3D_OK;
}

// Sends one whole level and leaves the texture bound; UnlockRect unbinds it afterwards,
// UploadPending does not. aLevel must be in range, as it is not checked here.
void IDirect3DTexture9::Upload(UINT aLevel)
{
    compat::d3d9::GlFormat format;
    compat::d3d9::ToGl(fFormat, format);
    Level& entry = fLevels[aLevel];
    glBindTexture(GL_TEXTURE_2D, fTexture);
    // Each row is read as starting on a four-byte boundary, so the pitch the level was made with
    // has to agree.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, aLevel, 0, 0, entry.fWidth, entry.fHeight, format.fFormat, format.fType,
        entry.fData.data());
    // A level counts down fPending just once, however often it is locked and sent again; otherwise
    // the unsigned count would wrap below 0.
    if (!entry.fUploaded)
    {
        entry.fUploaded = true;
        --fPending;
    }
}

bool IDirect3DTexture9::UploadPending()
{
    if (fPending == 0)
        return false;
    // A level still locked is sent as it stands; the unlock of a writing lock sends it again.
    for (UINT level = 0; level < fLevels.size(); ++level)
        if (!fLevels[level].fUploaded)
            Upload(level);
    return true;
}

HRESULT IDirect3DTexture9::GetLevelDesc(UINT aLevel, D3DSURFACE_DESC* apDesc) const
{
    if (apDesc == nullptr || aLevel >= fLevels.size())
        return D3DERR_INVALIDCALL;
    *apDesc = D3DSURFACE_DESC{fFormat, D3DRTYPE_SURFACE, 0, fPool, 0, 0, fLevels[aLevel].fWidth,
        fLevels[aLevel].fHeight};
    return D3D_OK;
}

HRESULT IDirect3DTexture9::GetSurfaceLevel(UINT aLevel, IDirect3DSurface9** oppSurface)
{
    if (oppSurface == nullptr || aLevel >= fLevels.size())
        return D3DERR_INVALIDCALL;
    *oppSurface = new (std::nothrow) IDirect3DSurface9(this, aLevel);
    return *oppSurface != nullptr ? D3D_OK : E_OUTOFMEMORY;
}

HRESULT IDirect3DTexture9::LockRect(UINT aLevel, D3DLOCKED_RECT* apLocked, const RECT* apRect, DWORD aFlags)
{
    // A level takes one lock at a time, but different levels may be locked together.
    if (apLocked == nullptr || aLevel >= fLevels.size() || fLevels[aLevel].fLocked)
        return D3DERR_INVALIDCALL;
    Level& entry = fLevels[aLevel];
    RECT rect = apRect != nullptr ? *apRect : RECT{0, 0, LONG(entry.fWidth), LONG(entry.fHeight)};
    // The right and bottom edges are exclusive, so an empty or inverted rectangle is refused along
    // with one that leaves the level.
    if (rect.left < 0 || rect.top < 0 || rect.right > LONG(entry.fWidth) || rect.bottom > LONG(entry.fHeight)
        || rect.left >= rect.right || rect.top >= rect.bottom)
        return D3DERR_INVALIDCALL;
    entry.fLocked = true;
    entry.fReadOnly = (aFlags & D3DLOCK_READONLY) != 0;
    apLocked->Pitch = INT(entry.fPitch);
    // With a pitch of 64 and 4 bytes per pixel, left 3 and top 2 give an offset of 2 * 64 + 3 * 4
    // = 140 bytes. The caller steps between rows by the full pitch, even for a partial rectangle.
    apLocked->pBits = entry.fData.data() + size_t(rect.top) * entry.fPitch
        + size_t(rect.left) * compat::d3d9::BytesPerPixel(fFormat);
    return D3D_OK;
}

HRESULT IDirect3DTexture9::UnlockRect(UINT aLevel)
{
    if (aLevel >= fLevels.size() || !fLevels[aLevel].fLocked)
        return D3DERR_INVALIDCALL;
    fLevels[aLevel].fLocked = false;
    // The whole level is sent, whatever rectangle was locked. A read-only unlock sends nothing, so
    // a level still pending stays so.
    if (!fLevels[aLevel].fReadOnly)
    {
        Upload(aLevel);
        glBindTexture(GL_TEXTURE_2D, 0);
        fpDevice->TextureBindingChanged();
    }
    return D3D_OK;
}

// A surface has either fpTexture or fpDevice set and the other null; the methods below choose
// their target by testing fpTexture.
IDirect3DSurface9::IDirect3DSurface9(IDirect3DTexture9* apTexture, UINT aLevel) : fpTexture(apTexture), fLevel(aLevel)
{
    fpTexture->AddRef();
}

IDirect3DSurface9::IDirect3DSurface9(IDirect3DDevice9* apDevice) : fpDevice(apDevice)
{
    fpDevice->AddRef();
}

IDirect3DSurface9::~IDirect3DSurface9()
{
    if (fpTexture != nullptr)
        fpTexture->Release();
    if (fpDevice != nullptr)
        fpDevice->Release();
}

HRESULT IDirect3DSurface9::LockRect(D3DLOCKED_RECT* apLocked, const RECT* apRect, DWORD aFlags)
{
    if (fpTexture != nullptr)
        return fpTexture->LockRect(fLevel, apLocked, apRect, aFlags);
    return fpDevice->BackBuffer().Lock(apLocked, apRect, aFlags);
}

HRESULT IDirect3DSurface9::UnlockRect()
{
    if (fpTexture != nullptr)
        return fpTexture->UnlockRect(fLevel);
    // Writing the back buffer back binds its colour texture.
    bool writes = fpDevice->BackBuffer().LockedForWriting();
    // Whether the lock was for writing is asked before this call, which ends the lock.
    HRESULT result = fpDevice->BackBuffer().Unlock();
    if (writes)
        fpDevice->TextureBindingChanged();
    return result;
}

HRESULT IDirect3DSurface9::GetDesc(D3DSURFACE_DESC* apDesc)
{
    if (fpTexture != nullptr)
        return fpTexture->GetLevelDesc(fLevel, apDesc);
    if (apDesc == nullptr)
        return D3DERR_INVALIDCALL;
    const compat::d3d9::Presenter& backBuffer = fpDevice->BackBuffer();
    *apDesc = D3DSURFACE_DESC{backBuffer.Format(), D3DRTYPE_SURFACE, 0, D3DPOOL_DEFAULT, 0, 0, backBuffer.Width(),
        backBuffer.Height()};
    return D3D_OK;
}
