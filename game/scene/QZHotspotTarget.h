// QZHotspotTarget: a place where the player uses an item he carries. A click
// with an item raises "evt_used_" + item + "_" + hotspot id, plays the
// satisfied line or cut scene and applies the target's changes when the item
// is accepted, else the unsatisfied ones; the item leaves the hand either
// way. A click with empty hands plays the look line. Between a click and the
// end of its line the scene takes no input.
#pragma once

#include "scene/QZHotspot.h"

class QZHotspotTargetData;

class QZHotspotTarget : public QZHotspot
{
public:
    QZHotspotTarget();
    ~QZHotspotTarget() override;

    using QZHotspot::Read;

    // QZHotspot::Read, then "typedata.target"; true.
    bool Read(const LPropertyList& aEntry) override;
    // Held item with hilight over the target while an item is held, else the
    // target cursor; restored when the pointer leaves.
    void UpdateCursor() override;
    // Not supported: "Read NYI." / "Write NYI.", false.
    bool Read(LIStream& aStream) override;
    bool Write(LIStream& aStream) override;

    // The click.
    void CheckTargetSatisfied();

    QZHotspotTargetData* GetTargetData() const;
};
