// Link-time double of the hotspot: records the calls a character makes on
// the hotspot it plays an action or a turn for.
#include "CharacterDoubles.h"

#include "scene/QZHotspot.h"

namespace {

std::vector<characterdoubles::HotspotCall> sCalls;

} // namespace

namespace characterdoubles {

const std::vector<HotspotCall>& HotspotCalls()
{
    return sCalls;
}

void ClearHotspotCalls()
{
    sCalls.clear();
}

int CountHotspotCalls(const std::string& aWhat)
{
    int count = 0;
    for (const HotspotCall& call : sCalls)
        count += call.what == aWhat ? 1 : 0;
    return count;
}

} // namespace characterdoubles

void QZHotspot::OnActionPoint()
{
    sCalls.push_back({this, "point", 0});
}

void QZHotspot::OnActionDone(int aActionCode)
{
    sCalls.push_back({this, "done", aActionCode});
}

void QZHotspot::OnTurnDone()
{
    sCalls.push_back({this, "turn", 0});
}
