// LINavigation: knows where a walker is, where its walk ends and which point
// the steering heads for next, all on the walking plane (x: world x, y: world
// z, third component 0). A path finder set here replaces (and deletes) the
// one held before; the navigation's own destruction leaves the last one to
// whoever made it. The listener is not owned.
#pragma once

#include "LVector3.h"

class LIPathFinding;
class LNavigationListener;

class LINavigation
{
public:
    LINavigation();
    virtual ~LINavigation();
    LINavigation(const LINavigation&) = delete;
    LINavigation& operator=(const LINavigation&) = delete;

    virtual LIPathFinding* GetPathFinding();
    // True only when the listener set is this one; it is then forgotten.
    virtual bool RemoveListener(LNavigationListener* apListener);
    virtual bool SetActive(bool aActive);
    // Replaces any earlier listener without telling it; null is refused.
    virtual bool SetListener(LNavigationListener* apListener);
    // Null is refused and keeps the path finder held.
    virtual bool SetPathFinding(LIPathFinding* apPathFinding);
    virtual bool SetPosition(const LVector3& aPosition);
    virtual bool SetTarget(const LVector3& aTarget);
    // Reserved for implementations; nothing calls it.
    virtual void Reserved() = 0;

    LVector3& GetPosition() { return fPosition; }
    LVector3& GetTarget() { return fTarget; }
    LVector3& GetNextPoint() { return fNextPoint; }
    LNavigationListener* GetListener() const { return fpListener; }
    bool IsActive() const { return fActive != 0; }

protected:
    LVector3 fPosition;
    LVector3 fTarget;
    LVector3 fNextPoint;
    LIPathFinding* fpPathFinding;
    int fActive;
    LNavigationListener* fpListener;
};
