// What the scene characters' tests read of the walk controller (the real
// one, WalkRecord.cpp) and from the recording hotspot (RecordingHotspot.cpp).
#pragma once

#include "LVector2.h"
#include "scene/QZHotspot.h"

#include <string>
#include <vector>

class LNavigationRKV;
class LSteeringRKV;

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

// A general hotspot whose character callbacks are recorded (and do nothing
// else).
class RecordingHotspot : public QZHotspot
{
public:
    void OnActionPoint() override;
    void OnActionDone(int aActionCode) override;
    void OnTurnDone() override;
};

const std::vector<HotspotCall>& HotspotCalls();
void ClearHotspotCalls();
int CountHotspotCalls(const std::string& aWhat);

} // namespace characterdoubles
