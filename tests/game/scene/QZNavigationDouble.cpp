// Link-time double of the walk controller: answers with the navigation and
// steering a test gives it and records every Walk.
#include "CharacterDoubles.h"

#include "Render/LNavigationRKV.h"
#include "Render/LSteeringRKV.h"
#include "scene/QZNavigation.h"

namespace {

LNavigationRKV* sNavigation = nullptr;
LSteeringRKV* sSteering = nullptr;
std::vector<characterdoubles::WalkCall> sWalks;

} // namespace

namespace characterdoubles {

void SetWalkMachinery(LNavigationRKV* apNavigation, LSteeringRKV* apSteering)
{
    sNavigation = apNavigation;
    sSteering = apSteering;
}

const std::vector<WalkCall>& Walks()
{
    return sWalks;
}

void ClearWalks()
{
    sWalks.clear();
}

} // namespace characterdoubles

QZNavigation* QZNavigation::Get()
{
    static QZNavigation sInstance;
    return &sInstance;
}

bool QZNavigation::Walk(const LVector2& aTarget, bool aTurnFirst, int aGait, bool aCheckStairs)
{
    sWalks.push_back({aTarget, aTurnFirst, aGait, aCheckStairs});
    if (!aTurnFirst && sSteering != nullptr)
        sSteering->SetWalking(true, aGait);
    return true;
}

LNavigationRKV* QZNavigation::GetNavigation()
{
    return sNavigation;
}

LSteeringRKV* QZNavigation::GetSteering()
{
    return sSteering;
}
