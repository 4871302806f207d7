// LIPathFinding: a graph of named waypoints answering shortest-path questions
// over it. Only the mode is kept by the base; everything else belongs to the
// implementation.
#pragma once

#include "LVector2.h"
#include "container/LString.h"

class LPropertyList;
struct LShortestPath;
struct LWayPoint;

class LIPathFinding
{
public:
    LIPathFinding() = default;
    virtual ~LIPathFinding() = default;
    LIPathFinding(const LIPathFinding&) = delete;
    LIPathFinding& operator=(const LIPathFinding&) = delete;

    // The index of the waypoint closest to the point, or -1.
    virtual int GetClosestWayPoint(const LVector2& aPoint) = 0;
    // The entry the latest successful lookup returned; null before the first
    // and after the table was cleared.
    virtual LShortestPath* GetLastPath() = 0;
    virtual LShortestPath GetShortestPath(int aFrom, int aTo) = 0;
    virtual LWayPoint* GetWayPoint(const LString& aName) = 0;
    virtual LWayPoint* GetWayPoint(int aIndex) = 0;
    virtual bool GetWayPoints(int& aCount, LWayPoint*& oppArray) = 0;
    virtual bool ClearTable() = 0;
    virtual void SetMode(int aMode) { fMode = aMode; }
    virtual bool Create(LPropertyList* apWayPoints) = 0;

    int GetMode() const { return fMode; }

protected:
    // Modes 0 and 1 are served.
    int fMode = 1;
};
