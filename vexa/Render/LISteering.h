// LISteering: turns and moves a walker toward its navigation's next point and
// owns the walker's facing (a unit vector of the walking plane). A navigation
// linked here replaces (and deletes) the one held before; the steering's own
// destruction leaves the last one to whoever made it.
#pragma once

#include "LVector2.h"
#include "LVector3.h"

class LINavigation;

class LISteering
{
public:
    LISteering();
    virtual ~LISteering();
    LISteering(const LISteering&) = delete;
    LISteering& operator=(const LISteering&) = delete;

    virtual LVector3 GetDirection();
    // The navigation's position; false, leaving aOut untouched, without one.
    virtual bool GetPosition(LVector3& aOut);
    // Facing (x, y, 0), normalised; a direction of length 0 gives (0, 1, 0).
    virtual bool SetDirection(const LVector2& aDirection);
    virtual bool SetMoving(bool aMoving);
    // Null is refused and keeps the navigation held.
    virtual bool SetNavigation(LINavigation* apNavigation);
    // Reserved for implementations; nothing calls it.
    virtual bool Reserved() = 0;

    LINavigation* GetNavigation() const { return fpNavigation; }
    float GetSpeed() const { return fSpeed; }
    bool IsMoving() const { return fMoving; }

protected:
    LINavigation* fpNavigation;
    // Walking-plane units per second.
    float fSpeed;
    LVector3 fFacing;
    bool fMoving;
};
