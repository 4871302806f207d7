// QZNavigation: the game's single walk controller. It owns the engine's
// navigation and steering of the current viewpoint and walks the player on
// request; the characters read the walking state, facing and position from
// them. Made on first use; the same object for the game's lifetime.
#pragma once

#include "LVector2.h"
#include "object/LBase.h"

class LNavigationRKV;
class LSteeringRKV;

class QZNavigation : public LBase
{
public:
    // Made on first use and handed to QZCleaner; null when it cannot be made.
    static QZNavigation* Get();

    // Walks the player to a point of the walking plane (x, z). With
    // aTurnFirst a standing player may first turn into the walk, and the
    // character calls Walk again (aTurnFirst false) when the turn hands over.
    bool Walk(const LVector2& aTarget, bool aTurnFirst, int aGait, bool aCheckStairs);

    // The owned engine objects of the current viewpoint; null before one is
    // set up.
    LNavigationRKV* GetNavigation();
    LSteeringRKV* GetSteering();
};
