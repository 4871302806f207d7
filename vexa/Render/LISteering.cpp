/*
 * Holds a walker's facing, moving flag and navigation; position queries are passed on to the
 * navigation, so they succeed only once SetNavigation has linked one.
 */
#include "Render/LISteering.h"

#include "Render/LINavigation.h"
#include "stdlib/LLog.h"

LISteering::LISteering() : fpNavigation(nullptr), fSpeed(0.0f), fFacing(0.0f, 1.0f, 0.0f), fMoving(false) {}

// The navigation is deleted by the one who made the set, not here.
LISteering::~LISteering() = default;

LVector3 LISteering::GetDirection()
{
    return fFacing;
}

bool LISteering::GetPosition(LVector3& aOut)
{
    if (fpNavigation == nullptr)
    {
        return false;
    }
    aOut = fpNavigation->GetPosition();
    return true;
}

bool LISteering::SetDirection(const LVector2& aDirection)
{
    fFacing = LVector3(aDirection.x, aDirection.y, 0.0f);
    // Keeps the facing at unit length: a direction of (3, 4) is stored as (0.6, 0.8, 0).
    fFacing.NormalizeSelf(0.0001f);
    return true;
}

bool LISteering::SetMoving(bool aMoving)
{
    fMoving = aMoving;
    return true;
}

bool LISteering::SetNavigation(LINavigation* apNavigation)
{
    if (apNavigation == nullptr)
    {
        LASSERT_FAILURE(u"SetNavigation failure. NULL arg.");
        return false;
    }
    // Linking the navigation already held must not delete it, or the pointer stored next would
    // dangle.
    if (fpNavigation != apNavigation)
    {
        delete fpNavigation;
    }
    fpNavigation = apNavigation;
    return true;
}
