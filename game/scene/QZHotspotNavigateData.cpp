#include "scene/QZHotspotNavigateData.h"

#include "script/LScript.h"

QZHotspotNavigateData::QZHotspotNavigateData() : fCursorKind(-1), fpWalkTarget(nullptr), fpCondition(nullptr) {}

QZHotspotNavigateData::~QZHotspotNavigateData()
{
    delete fpWalkTarget;
    delete fpCondition;
}
