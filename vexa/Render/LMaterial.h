// LMaterial: the surface description the rasterizer hands to the device:
// four colours, the specular power and the handle of the material's texture
// in the texture manager (0 for none).
#pragma once

#include "container/LColor.h"

class LMaterial
{
public:
    LColor fDiffuse;
    LColor fAmbient;
    LColor fSpecular;
    LColor fEmissive;
    float fPower = 0.0f;
    unsigned int fTextureHandle = 0;
};
