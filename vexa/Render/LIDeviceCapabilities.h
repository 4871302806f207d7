// LIDeviceCapabilities: what the engine asks of the graphics hardware and
// the machine before it sizes textures and index data: texture limits and
// shape rules, the highest vertex index, two-sided stencil, shader versions
// and the processor speed. Every query asks the device anew.
#pragma once

#include "object/LIObject.h"

class LIDeviceCapabilities : public LIObject
{
public:
    // The service, made on first use by the creator "devicecaps" and handed
    // to the cleaner. Null (after "Unable to create Device Caps object")
    // when it cannot be made; a later call tries again.
    static LIDeviceCapabilities* Get();

    LIDeviceCapabilities() = default;
    ~LIDeviceCapabilities() override;
    LIDeviceCapabilities(const LIDeviceCapabilities&) = delete;
    LIDeviceCapabilities& operator=(const LIDeviceCapabilities&) = delete;

    bool Initialize(void* apArgument) override = 0;

    // Processor clock in MHz, 0 when it cannot be read.
    virtual unsigned int GetProcessorSpeed() = 0;
    virtual bool GetPixelShaderVersion(int& aMajor, int& aMinor) = 0;
    virtual bool GetVertexShaderVersion(int& aMajor, int& aMinor) = 0;
    virtual bool RequiresPow2Textures() = 0;
    virtual bool RequiresSquareTextures() = 0;
    virtual unsigned int GetMaxTextureWidth() = 0;
    virtual unsigned int GetMaxTextureHeight() = 0;
    virtual unsigned int GetMaxVertexIndex() = 0;
    virtual bool SupportsTwoSidedStencil() = 0;

private:
    static LIDeviceCapabilities* sInstance;
};
