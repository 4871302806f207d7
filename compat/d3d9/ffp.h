// Inside the Direct3D 9 stand-in only: the fixed-function pipeline as OpenGL
// programs, one per combination of vertex layout, lighting setup and stage-0
// operations, made on first use and kept.
//
// Positions: the row-vector world x view x projection product, then a
// fix-up from Direct3D's clip space to OpenGL's: depth 0..1 becomes -1..1,
// y is mirrored so that the back buffer's first row is the top of the picture
// (which makes clockwise faces OpenGL's counter-clockwise front faces and
// keeps OpenGL's fill rule the top-left rule), and x and y move by half a
// pixel so that pixel centres lie on whole coordinates.
// Lighting (per vertex, in world space): ambient + diffuse x N.L with range,
// attenuation and the spot cone's falloff, + emissive; vertex colours stand
// in for the material's diffuse colour while COLORVERTEX is on.
#pragma once

#include "d3d9/state.h"

#include <cstdint>
#include <unordered_map>

namespace compat::d3d9 {

enum FfpAttribute : unsigned
{
    kPosition = 0,
    kNormal = 1,
    kColour = 2,
    kTexCoord = 3,
};

constexpr UINT kMaxActiveLights = 8;
// Light uniforms: vec4s per light.
constexpr UINT kLightVectors = 6;

// The uniforms in groups that change together; the device stamps each group
// when it changes, and a program takes a group again only when its stamp
// differs from the one the program last took.
enum FfpUniformGroup : unsigned
{
    kTransformUniforms, // world x view x projection, world, normal matrix
    kViewportUniforms,  // the half-pixel fix-up
    kFactorUniforms,    // the texture factor
    kMaterialUniforms,
    kAmbientUniforms,
    kLightUniforms,
    kUniformGroups,
};

struct FfpProgram
{
    unsigned fProgram = 0;
    int fWvp = -1, fWorld = -1, fNormalMatrix = -1, fFix = -1, fMaterial = -1, fAmbient = -1, fLights = -1,
        fFactor = -1, fSampler = -1;
    // The stamp of each group last handed to this program (stamps start at 1).
    uint64_t fUploaded[kUniformGroups] = {};
};

uint64_t MakeFfpKey(DWORD aFvf, const StateBlock& aStates, bool aTexture, const D3DLIGHTTYPE* apLights,
    UINT aLightCount);
// Whether the program of this key gives every fragment an alpha of exactly 0
// with this texture factor: the stage's alpha is the factor's alpha, alone
// or times another argument, and the factor's alpha is 0.
bool GivesZeroAlpha(uint64_t aKey, DWORD aTextureFactor);

class FfpPrograms
{
public:
    ~FfpPrograms() { Destroy(); }
    // Deletes the programs while their context is current.
    void Destroy();
    // Null when the program does not compile (a fault of this file).
    FfpProgram* Get(uint64_t aKey);

private:
    std::unordered_map<uint64_t, FfpProgram> fPrograms;
};

} // namespace compat::d3d9
