// LDeviceCapabilitiesDX9: the device capabilities read from the Direct3D
// object of LGraphicsDX9 (adapter 0, hardware device) and the processor
// speed from the registry. Without a graphics device every device query
// answers false or 0.
#pragma once

#include "Render/LIDeviceCapabilities.h"

class LDeviceCapabilitiesDX9 : public LIDeviceCapabilities
{
public:
    LDeviceCapabilitiesDX9() = default;
    ~LDeviceCapabilitiesDX9() override;

    // "[LDeviceCapabilitiesDX9 <address>]"
    LString ToString() const override;
    // Nothing to prepare.
    bool Initialize(void* apArgument) override;

    // A key that cannot be opened shows the system's error text in a message
    // box and answers 0; a missing value answers 0 quietly.
    unsigned int GetProcessorSpeed() override;
    // Major from bits 8 to 15 of the version word, minor from bits 0 to 7.
    bool GetPixelShaderVersion(int& aMajor, int& aMinor) override;
    bool GetVertexShaderVersion(int& aMajor, int& aMinor) override;
    // True unless non-power-of-two sizes are allowed at least conditionally.
    bool RequiresPow2Textures() override;
    bool RequiresSquareTextures() override;
    unsigned int GetMaxTextureWidth() override;
    unsigned int GetMaxTextureHeight() override;
    unsigned int GetMaxVertexIndex() override;
    bool SupportsTwoSidedStencil() override;
};
