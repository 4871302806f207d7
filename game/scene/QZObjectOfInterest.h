// QZObjectOfInterest: the point a hotspot draws the player to: its place in
// the 3-D scene (what the player turns toward), the ground point (x, z) the
// player walks to, and the distance under which he only turns.
#pragma once

#include "LVector2.h"
#include "LVector3.h"

class QZObjectOfInterest
{
public:
    LVector3 fPosition;
    LVector2 fGroundPoint;
    float fRadius = 0.0f;
};
