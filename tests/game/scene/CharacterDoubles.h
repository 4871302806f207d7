// What the scene characters' tests read from the recording hotspot
// (RecordingHotspot.cpp).
#pragma once

#include "scene/QZHotspot.h"

#include <string>
#include <vector>

namespace characterdoubles {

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
