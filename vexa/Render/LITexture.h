// LITexture: the abstract texture, an object of the creator name "texture",
// filled from an image or made empty of a size and format. It holds the
// device's texture, which the derived class creates and releases.
//
// Width and height are the texels of the device texture, which may be larger
// than asked for. Priority is the residency hint from 0 to 1 (0.5 at first).
#pragma once

#include "object/LIObject.h"

class IDirect3DTexture9;
class LImage;

class LITexture : public LIObject
{
public:
    LITexture();
    // Reports "Derived class failed to delete fpTexture." when the derived
    // class left its device texture behind.
    ~LITexture() override;
    LITexture(const LITexture&) = delete;
    LITexture& operator=(const LITexture&) = delete;

    bool Initialize(void* apArgument) override = 0;

    // Fills the texture from the image, which stays the caller's.
    virtual bool CreateTexture(LImage* apImage) = 0;
    // An uninitialised texture of an image format (1..4).
    virtual bool CreateTexture(int aWidth, int aHeight, int aImageFormat) = 0;
    virtual float GetPriority() { return fPriority; }
    // The device texture, null until created; no reference is added.
    virtual IDirect3DTexture9* GetNativeTexture() { return fpTexture; }
    // The mip levels of the next creation; warns when a texture exists.
    virtual bool SetMipLevels(unsigned int aCount);
    virtual bool SetPriority(float aPriority) = 0;

    unsigned int GetWidth() const { return fWidth; }
    unsigned int GetHeight() const { return fHeight; }

protected:
    IDirect3DTexture9* fpTexture;
    unsigned int fMipLevels;
    float fPriority;
    unsigned int fWidth;
    unsigned int fHeight;
};
