/*
 * Runs the singleton's life: Get creates the service on first use, the destructor ends it through
 * sDestroyed, and dying textures clear the cached binding in between.
 */
#include "Render/LIRasterizer.h"

#include "stdlib/LLog.h"
#include "stdlib/LServiceAccessor.h"

LIRasterizer* LIRasterizer::sInstance = nullptr;
bool LIRasterizer::sDestroyed = false;

LIRasterizer* LIRasterizer::Get()
{
    if (sInstance != nullptr)
        return sInstance;
    // Without this, a late caller during shutdown would create the service a second time.
    if (sDestroyed)
        return nullptr;
    LIRasterizer* rasterizer = dynamic_cast<LIRasterizer*>(LCreateService(u"rasterizer", true));
    if (rasterizer == nullptr) {
        LERROR(u"Get failure. Could not create rasterizer.");
        return nullptr;
    }
    sInstance = rasterizer;
    return rasterizer;
}

void LIRasterizer::ForgetTexture(const LITexture* apTexture)
{
    // Reads sInstance directly, because Get would create the service merely because a texture
    // died.
    if (sInstance != nullptr && sInstance->fpCurrentTexture == apTexture)
        sInstance->fpCurrentTexture = nullptr;
}

LIRasterizer::LIRasterizer() : fpCurrentTexture(nullptr) {}

LIRasterizer::~LIRasterizer()
{
    Log(u"~LIRasterizer");
    fpCurrentTexture = nullptr;
    // Only the service marks the end; an object whose creation failed
    // leaves the accessor able to try again.
    if (sInstance == this) {
        sInstance = nullptr;
        sDestroyed = true;
    }
}
