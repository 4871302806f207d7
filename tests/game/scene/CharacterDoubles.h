// What the scene characters' tests read of the walk controller (the real
// one, WalkRecord.cpp) and of the link-time double of the hotspot
// (QZHotspotDouble.cpp).
#pragma once

#include "LVector2.h"

#include <string>
#include <vector>

class LNavigationRKV;
class LSteeringRKV;
class QZHotspot;

namespace characterdoubles {

struct WalkCall
{
    LVector2 target;
    bool turnFirst;
    int gait;
    bool checkStairs;
};

// Kept for the fixture: the real controller owns its navigation and
// steering, so the arguments are not used.
void SetWalkMachinery(LNavigationRKV* apNavigation, LSteeringRKV* apSteering);
// The walk the controller runs: one entry (its target, gait and stairs
// check, turn first false) while the steering walks, none while it stands.
const std::vector<WalkCall>& Walks();
// Nothing to clear: Walks reads the controller as it is.
void ClearWalks();

struct HotspotCall
{
    const QZHotspot* hotspot;
    // "point", "done" or "turn".
    std::string what;
    int code;
};

const std::vector<HotspotCall>& HotspotCalls();
void ClearHotspotCalls();
int CountHotspotCalls(const std::string& aWhat);

} // namespace characterdoubles
