// QZHotspotTargetData: what a target reads from its "typedata.target" list:
// the items it accepts and the events and state changes (triples name, type,
// value) applied when one of them is used on it.
#pragma once

#include "container/LVectorString.h"
#include "scene/QZHotspotTypeData.h"

class QZHotspotTargetData : public QZHotspotTypeData
{
public:
    LVectorString fSatisfied;
    LVectorString fDoneEvents;
    LVectorString fStateChanges;
};
