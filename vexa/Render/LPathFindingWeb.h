// LPathFindingWeb: the waypoint graph read from a scene's waypoint list, with
// a table of shortest paths between every pair of enabled waypoints. The
// table is built at the first lookup and again after every ClearTable; it is
// swept per source without expanding a waypoint twice, so a cheaper way found
// later to an expanded waypoint does not lower the entries reached through it,
// and of equal costs the first path found stays.
#pragma once

#include "Render/LIPathFinding.h"
#include "Render/LWayPoint.h"
#include "container/LHashKeyList.h"

class LPathFindingWeb : public LIPathFinding
{
public:
    LPathFindingWeb();
    ~LPathFindingWeb() override;

    // Over all waypoints, enabled or not; the lower index wins a tie; -1 when empty.
    int GetClosestWayPoint(const LVector2& aPoint) override;
    LShortestPath* GetLastPath() override { return fpLastPath; }
    // Modes 0 and 1: LookUpShortestPath; other modes fail with a new entry.
    LShortestPath GetShortestPath(int aFrom, int aTo) override;
    LWayPoint* GetWayPoint(const LString& aName) override;
    LWayPoint* GetWayPoint(int aIndex) override;
    // oppArray must hold null; it receives the internal array (still owned here).
    bool GetWayPoints(int& aCount, LWayPoint*& oppArray) override;
    bool ClearTable() override;
    // Reads the waypoints (one group per entry); called once per object.
    bool Create(LPropertyList* apWayPoints) override;

    // Builds the table when needed; a copy of entry [from][to], remembered
    // as the last path. Indices out of range fail with a new entry.
    LShortestPath LookUpShortestPath(int aFrom, int aTo);
    int GetWayPointCount() const { return fCount; }

private:
    void BuildTable();

    int fCount;
    LWayPoint* fpWayPoints;
    // Lower-cased id -> owned LInt holding the index.
    LHashKeyList fNameIndex;
    LShortestPath** fppTable;
    LShortestPath* fpLastPath;
};
