// LTextureDX9: the Direct3D 9 texture: an image becomes a managed-pool
// device texture through the D3DX texture functions. The device is taken
// from the graphics device at Initialize.
#pragma once

#include "Render/LITexture.h"

class IDirect3DDevice9;

class LTextureDX9 : public LITexture
{
public:
    LTextureDX9();
    // Releases the device texture.
    ~LTextureDX9() override;

    // "[LTextureDX9 <address>]"
    LString ToString() const override;
    // Fetches the device again; false with a report when there is none.
    bool Initialize(void* apArgument) override;
    // Every mip level is loaded from the whole image. A failure after the
    // device texture was made keeps it only when a level's surface could not
    // be had; a failed load releases it.
    bool CreateTexture(LImage* apImage) override;
    bool CreateTexture(int aWidth, int aHeight, int aImageFormat) override;
    // With a device texture: hands it the integer part of aPriority x 1000
    // and keeps the remembered priority. Without: remembers aPriority.
    bool SetPriority(float aPriority) override;

private:
    void ReleaseTexture();

    IDirect3DDevice9* fpDevice;
};
