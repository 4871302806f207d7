// What the scene characters' tests read from the link-time double of the
// hotspot (QZHotspotDouble.cpp).
#pragma once

#include <string>
#include <vector>

class QZHotspot;

namespace characterdoubles {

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
