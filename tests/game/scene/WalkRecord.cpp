// The characters' tests' view of the real walk controller: the walk it runs.
#include "CharacterDoubles.h"

#include "Render/LNavigationRKV.h"
#include "Render/LSteeringRKV.h"
#include "scene/QZNavigation.h"

namespace characterdoubles {

void SetWalkMachinery(LNavigationRKV*, LSteeringRKV*) {}

// The list is rebuilt from the live controller on each call: one entry while he is moving, none
// when he stands or no controller exists. The reference is to shared storage, so the next call
// overwrites what it shows.
const std::vector<WalkCall>& Walks()
{
    static std::vector<WalkCall> sWalks;
    sWalks.clear();
    QZNavigation* controller = QZNavigation::GetExisting();
    LSteeringRKV* steering = controller != nullptr ? controller->GetSteering() : nullptr;
    LNavigationRKV* navigation = controller != nullptr ? controller->GetNavigation() : nullptr;
    if (steering != nullptr && navigation != nullptr && steering->IsMoving()) {
        const LVector3& target = navigation->GetTarget();
        sWalks.push_back({LVector2(target.x, target.y), false, steering->GetGait(), controller->IsCheckingStairs()});
    }
    return sWalks;
}

// Nothing to do here, as Walks() empties its list before each reading.
void ClearWalks() {}

} // namespace characterdoubles
