/*
 * Holds the common state of a navigation: position, target, path finder, active flag and listener.
 * The setters only store what they are given; none of them starts a walk or calls the listener.
 */
#include "Render/LINavigation.h"

#include "Render/LIPathFinding.h"
#include "stdlib/LLog.h"

LINavigation::LINavigation()
    : fPosition(0.0f, 0.0f, 0.0f), fTarget(0.0f, 0.0f, 0.0f), fNextPoint(0.0f, 0.0f, 0.0f), fpPathFinding(nullptr),
      fActive(0), fpListener(nullptr)
{
}

// The path finder is deleted by the one who made the set, not here.
LINavigation::~LINavigation() = default;

LIPathFinding* LINavigation::GetPathFinding()
{
    return fpPathFinding;
}

bool LINavigation::RemoveListener(LNavigationListener* apListener)
{
    // A listener that has since been replaced gets false and cannot clear its successor.
    if (fpListener == nullptr || fpListener != apListener)
    {
        return false;
    }
    fpListener = nullptr;
    return true;
}

bool LINavigation::SetActive(bool aActive)
{
    fActive = aActive ? 1 : 0;
    return true;
}

bool LINavigation::SetListener(LNavigationListener* apListener)
{
    if (apListener == nullptr)
    {
        LASSERT_FAILURE(u"SetListener failure. NULL arg.");
        return false;
    }
    fpListener = apListener;
    return true;
}

bool LINavigation::SetPathFinding(LIPathFinding* apPathFinding)
{
    if (apPathFinding == nullptr)
    {
        LASSERT_FAILURE(u"SetPathFinding failure. NULL arg.");
        return false;
    }
    // Setting the path finder already held must not delete it, or the pointer stored below would
    // refer to freed memory.
    if (fpPathFinding != apPathFinding)
    {
        delete fpPathFinding;
    }
    fpPathFinding = apPathFinding;
    return true;
}

bool LINavigation::SetPosition(const LVector3& aPosition)
{
    fPosition = aPosition;
    return true;
}

bool LINavigation::SetTarget(const LVector3& aTarget)
{
    fTarget = aTarget;
    return true;
}
