// LLightDesc: a light as the engine describes it to the rasterizer. Angles
// of the cones are radians; SetInnerCone and SetOuterCone take degrees. The
// start range is kept for the caller and never reaches the device.
#pragma once

#include "LVector3.h"
#include "container/LColor.h"

class LLightDesc
{
public:
    // Light types.
    static constexpr int kPoint = 0;
    static constexpr int kSpot = 1;
    static constexpr int kDirectional = 2;

    // Opaque black colours, at the origin, pointing down (0, -1, 0), range
    // 1000, falloff 1, attenuation 1, 0, 0, cones of 30 and 45 degrees.
    explicit LLightDesc(int aType);

    // Degrees times 0.017453.
    void SetInnerCone(float aDegrees);
    void SetOuterCone(float aDegrees);

    int fType;
    LColor fDiffuse;
    LColor fSpecular;
    LColor fAmbient;
    LVector3 fPosition;
    LVector3 fDirection;
    float fStartRange;
    float fRange;
    float fFalloff;
    float fAttenuation0;
    float fAttenuation1;
    float fAttenuation2;
    float fInnerCone;
    float fOuterCone;
};
