/*
 * Starts a hotspot with no media lists and deletes those set since; deleting a null entry does
 * nothing, so absent lists need no test.
 */
#include "scene/QZHotspotMediaLists.h"

#include "container/LVectorString.h"

QZHotspotMediaLists::QZHotspotMediaLists() : fpLists{nullptr, nullptr, nullptr, nullptr} {}

QZHotspotMediaLists::~QZHotspotMediaLists()
{
    for (LVectorString* list : fpLists)
        delete list;
}
