/*
 * Fills a light description with defaults and converts cone angles from degrees to the radians the
 * fields hold.
 */
#include "Render/LLightDesc.h"

namespace {

// The degree-to-radian factor lights have always used, a little short of pi / 180.
constexpr float kDegreesToRadians = 0.017453f;

} // namespace

// The cone defaults are already radians: 30 * 0.017453 = 0.52359 and 45 * 0.017453 = 0.785385, as
// the two setters would give.
LLightDesc::LLightDesc(int aType)
    : fType(aType), fDiffuse(1.0f, 0.0f, 0.0f, 0.0f), fSpecular(1.0f, 0.0f, 0.0f, 0.0f),
      fAmbient(1.0f, 0.0f, 0.0f, 0.0f), fPosition(0.0f, 0.0f, 0.0f), fDirection(0.0f, -1.0f, 0.0f),
      fStartRange(0.0f), fRange(1000.0f), fFalloff(1.0f), fAttenuation0(1.0f), fAttenuation1(0.0f),
      fAttenuation2(0.0f), fInnerCone(0.52358997f), fOuterCone(0.785385f)
{
}

void LLightDesc::SetInnerCone(float aDegrees)
{
    fInnerCone = aDegrees * kDegreesToRadians;
}

void LLightDesc::SetOuterCone(float aDegrees)
{
    fOuterCone = aDegrees * kDegreesToRadians;
}
