// LPickRay: a ray through a screen pixel of a camera, first in view space
// (CalculateRay) and on request in world space (ToWorld), and the nearest
// hit of a world-space ray with the triangles of a draw element (Pick). The
// camera is not owned; a ray without one computes nothing.
#pragma once

#include "LVector3.h"

class LCamera;
class LDrawElement;

class LPickRay
{
public:
    static constexpr int kViewSpace = 0;
    static constexpr int kWorldSpace = 1;

    // Origin and direction zero, view space. A null camera is reported.
    explicit LPickRay(LCamera* apCamera);
    // The same, then CalculateRay (aX, aY).
    LPickRay(LCamera* apCamera, int aX, int aY);

    // The view-space ray of pixel (aX, aY) from the viewport's top left: from
    // the origin along ((2x / width - 1) / P11, (1 - 2y / height) / P22, 1),
    // not normalised.
    bool CalculateRay(int aX, int aY);
    // aOut becomes the world-space form (origin moved by the inverse view,
    // direction turned and normalised); a world-space ray is copied.
    bool ToWorld(LPickRay& aOut) const;
    // The nearest point where the ray meets a triangle of the element's
    // meshes, each subset's triangles taken once from its own index list and
    // placed by their frame's combined matrix. aOut is left alone without a hit.
    bool Pick(LDrawElement* apElement, LVector3& aOut) const;

    const LVector3& GetOrigin() const { return fOrigin; }
    const LVector3& GetDirection() const { return fDirection; }
    int GetSpace() const { return fSpace; }
    LCamera* GetCamera() const { return fpCamera; }

private:
    LVector3 fOrigin;
    LVector3 fDirection;
    int fSpace;
    LCamera* fpCamera;
};
