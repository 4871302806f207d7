// QZHotspotAction: what one action of a hotspot's radial action cursor
// carries: the condition that enables its button and the events and state
// changes applied when the action completes. Owns all three; the lists may
// be absent (null).
#pragma once

class LScript;
class LVectorString;

class QZHotspotAction
{
public:
    QZHotspotAction();
    ~QZHotspotAction();
    QZHotspotAction(const QZHotspotAction&) = delete;
    QZHotspotAction& operator=(const QZHotspotAction&) = delete;

    LScript* fpEnabled;
    LVectorString* fpDoneEvents;
    // Triples name, type, value.
    LVectorString* fpStateChanges;
};
