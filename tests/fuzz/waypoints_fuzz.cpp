// Waypoint lists: the bytes are parsed as property-list text and read as a
// waypoint graph; small graphs are then asked for paths between all pairs
// (the table grows with the square of the count, so large ones are only read).
#include "FuzzSupport.h"

#include "Render/LPathFindingWeb.h"
#include "container/LPropertyList.h"
#include "container/LString.h"

#include <string>

namespace {

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    const std::string text(reinterpret_cast<const char*>(apData), aSize);
    LPropertyList list;
    list.Parse(LString(text.c_str()));
    LPathFindingWeb web;
    web.Create(&list);
    web.GetClosestWayPoint(LVector2(0.0f, 0.0f));
    const int count = web.GetWayPointCount();
    if (count > 64)
        return;
    for (int from = -1; from <= count; ++from)
        for (int to = 0; to < count; ++to)
            web.GetShortestPath(from, to);
    if (count > 0) {
        web.GetWayPoint(0)->fEnabled = false;
        web.ClearTable();
        web.GetShortestPath(count - 1, 0);
    }
}

} // namespace

VEXA_FUZZ_TARGET(Step)
