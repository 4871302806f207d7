// The hotspot the characters' tests pass as listener: a real general
// hotspot that records the calls a character makes on it.
#include "CharacterDoubles.h"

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

void RecordingHotspot::OnActionPoint()
{
    sCalls.push_back({this, "point", 0});
}

void RecordingHotspot::OnActionDone(int aActionCode)
{
    sCalls.push_back({this, "done", aActionCode});
}

void RecordingHotspot::OnTurnDone()
{
    sCalls.push_back({this, "turn", 0});
}

} // namespace characterdoubles
