/*
 * Holds the texture state shared with derived classes and, on destruction, unregisters from the
 * rasterizer.
 */
#include "Render/LITexture.h"

#include "Render/LIRasterizer.h"
#include "stdlib/LLog.h"

LITexture::LITexture() : fpTexture(nullptr), fMipLevels(1), fPriority(0.5f), fWidth(0), fHeight(0) {}

LITexture::~LITexture()
{
    LIRasterizer::ForgetTexture(this);
    // The derived destructor has already run, so it must have released and nulled the pointer by
    // now.
    if (fpTexture != nullptr)
        LERROR(u"Derived class failed to delete fpTexture.");
}

bool LITexture::SetMipLevels(unsigned int aCount)
{
    if (fpTexture != nullptr)
        LWARNING(u"SetMipLevels: texture already created.");
    fMipLevels = aCount;
    return true;
}
