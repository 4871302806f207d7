/*
 * Holds an exit's settings, starting with no cursor kind, points or condition, and frees the two
 * points and the script, which it owns.
 */
#include "scene/QZHotspotNavigateData.h"

#include "script/LScript.h"

QZHotspotNavigateData::QZHotspotNavigateData() : fCursorKind(-1), fpWalkTarget(nullptr), fpArrival(nullptr), fpCondition(nullptr)
{
}

QZHotspotNavigateData::~QZHotspotNavigateData()
{
    delete fpWalkTarget;
    delete fpArrival;
    delete fpCondition;
}
