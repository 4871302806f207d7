// LShadowBuffer: brackets the stencil pass of the shadow volumes. Begin
// clears the stencil and turns colour writes and depth writes off; Render
// darkens every pixel whose count is not 0 with one screen-filling black
// quad whose alpha is the shade. Render relies on states it does not set:
// the identity world matrix that the volumes leave, and the blend factors
// (source alpha, inverse source alpha) of the 2-D renderer.
#pragma once

#include "LMatrix.h"

class LIRasterizer;
class LITexture;
class LVertexBuffer;

class LShadowBuffer
{
public:
    LShadowBuffer();
    ~LShadowBuffer();
    LShadowBuffer(const LShadowBuffer&) = delete;
    LShadowBuffer& operator=(const LShadowBuffer&) = delete;

    bool Begin();
    // aShade 0..1: the share of black drawn over the stenciled pixels.
    bool Render(float aShade);

    LITexture* GetTexture() const { return fpTexture; }

private:
    LIRasterizer* fpRasterizer;
    LITexture* fpTexture;
    LVertexBuffer* fpQuad;
    LMatrix fView;
    LMatrix fProjection;
};
