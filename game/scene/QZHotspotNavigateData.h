// QZHotspotNavigateData: what an exit reads from its "typedata.navigate"
// list: the target viewpoint and scene, the hover cursor kind, the ground
// point the player walks to (none: an edge point of the view is chosen), the
// condition of the exit and its lines (line id, optional speaker), and the
// ground point of the target scene where the player arrives ("arrivalpos";
// none: the target viewpoint's start waypoint).
#pragma once

#include "LVector2.h"
#include "container/LString.h"
#include "container/LVectorString.h"
#include "scene/QZHotspotTypeData.h"

class LScript;

class QZHotspotNavigateData : public QZHotspotTypeData
{
public:
    QZHotspotNavigateData();
    ~QZHotspotNavigateData() override;

    LString fViewpointId;
    LString fSceneId;
    // One of the "go_" cursor kinds 5..12, -1 when the direction names none.
    int fCursorKind;
    LVector2* fpWalkTarget;
    LVector2* fpArrival;
    LScript* fpCondition;
    LVectorString fUnsatisfied;
    LVectorString fSatisfied;
};
