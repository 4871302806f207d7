// What the scene characters' tests read from the link-time double of the
// walk controller (QZNavigationDouble.cpp) and from the recording hotspot
// (RecordingHotspot.cpp).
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

// The navigation and steering the controller double answers with (not
// owned); null for none.
void SetWalkMachinery(LNavigationRKV* apNavigation, LSteeringRKV* apSteering);
// Every Walk since the last ClearWalks. A walk without turn first also
// starts the steering walking with its gait, as the controller does.
const std::vector<WalkCall>& Walks();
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
