// Device capabilities for tests without a graphics device: registered under
// "devicecaps", they report a fixed maximum vertex index (0xFFFFFFFF unless
// a test sets another), so index lists can be made and read headless.
#pragma once

#include "Render/LIDeviceCapabilities.h"

class FixedDeviceCaps : public LIDeviceCapabilities
{
public:
    // Registers the creator unless the registry already holds one.
    static void Register();
    static unsigned int sMaxVertexIndex;

    bool Initialize(void*) override { return true; }
    unsigned int GetProcessorSpeed() override { return 0; }
    bool GetPixelShaderVersion(int& aMajor, int& aMinor) override;
    bool GetVertexShaderVersion(int& aMajor, int& aMinor) override;
    bool RequiresPow2Textures() override { return false; }
    bool RequiresSquareTextures() override { return false; }
    unsigned int GetMaxTextureWidth() override { return 2048; }
    unsigned int GetMaxTextureHeight() override { return 2048; }
    unsigned int GetMaxVertexIndex() override { return sMaxVertexIndex; }
    bool SupportsTwoSidedStencil() override { return true; }
};
