/*
 * Starts without a script and deletes the one it holds.
 */
#include "scene/QZHotspotTypeData.h"

#include "script/LScript.h"

QZHotspotTypeData::QZHotspotTypeData() : fpEnabled(nullptr) {}

QZHotspotTypeData::~QZHotspotTypeData()
{
    delete fpEnabled;
}
