// LWayPoint and LShortestPath: the records of the waypoint graph that travel
// through the path-finding interface. A waypoint owns its link arrays; a
// shortest path copies by value (the copy duplicates its index vector).
#pragma once

#include "LVector2.h"
#include "container/LString.h"
#include "container/LVectorInt.h"

struct LWayPoint
{
    LWayPoint() = default;
    ~LWayPoint()
    {
        delete[] fpLinks;
        delete[] fpLinkCosts;
    }
    LWayPoint(const LWayPoint&) = delete;
    LWayPoint& operator=(const LWayPoint&) = delete;

    LString fName;
    // A point of the walking plane: world x and world z.
    LVector2 fPosition;
    bool fEnabled = true;
    int fLinkCount = 0;
    int* fpLinks = nullptr;
    // The straight distance to each linked waypoint.
    float* fpLinkCosts = nullptr;
    // 0 ordinary, 1 top of a flight of stairs, 2 bottom.
    int fStairClass = 0;
};

struct LShortestPath
{
    // -1.0: not computed, or unreachable.
    float fCost = -1.0f;
    // Waypoint indices from the source to the destination, both included.
    LVectorInt fPath;
};
