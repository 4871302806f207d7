/*
 * Starts an action with three null members and deletes them at the end, so absent lists need no
 * check.
 */
#include "scene/QZHotspotAction.h"

#include "container/LVectorString.h"
#include "script/LScript.h"

QZHotspotAction::QZHotspotAction() : fpEnabled(nullptr), fpDoneEvents(nullptr), fpStateChanges(nullptr) {}

QZHotspotAction::~QZHotspotAction()
{
    delete fpEnabled;
    delete fpDoneEvents;
    delete fpStateChanges;
}
