// LPathFindingWeb: the waypoint graph read from a scene's waypoint list, with
// a table of shortest paths between every pair of enabled waypoints. The
// table is built at the first lookup and again after every ClearTable; it is
// swept per source without expanding a waypoint twice, so a cheaper way found
// later to an expanded waypoint does not lower the entries reached through it,
// and of equal costs the first path found stays.
//
// The table keeps no path copies: an entry holds its cost and the expansion
// it was reached from, and every expansion of a source's sweep records the
// expansion that its own entry came from at that moment. A lookup walks that
// chain back, so memory grows with count squared (plus one record per
// expansion) while each path is the one the sweep found at the time.
#pragma once

#include "Render/LIPathFinding.h"
#include "Render/LWayPoint.h"
#include "container/LHashKeyList.h"

#include <vector>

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
    // One entry of the table: its cost (-1.0 unreachable) and the expansion,
    // within its source's records, that its path runs through (-1 for the
    // source itself).
    struct Entry
    {
        float fCost;
        int fVia;
    };
    // One expansion of a waypoint during a source's sweep: the waypoint and
    // the expansion its entry came from when it was expanded. The source's
    // first record is the source itself.
    struct Expansion
    {
        int fWayPoint;
        int fVia;
    };

    void BuildTable();
    // The entry [aFrom][aTo] with its path spelled out.
    LShortestPath MakePath(int aFrom, int aTo) const;

    int fCount;
    LWayPoint* fpWayPoints;
    // Lower-cased id -> owned LInt holding the index.
    LHashKeyList fNameIndex;
    // count x count entries, row by source; empty while not built.
    std::vector<Entry> fTable;
    // The expansion records of every source.
    std::vector<std::vector<Expansion>> fExpansions;
    bool fBuilt;
    // The latest successful lookup, spelled out.
    LShortestPath fLastPath;
    LShortestPath* fpLastPath;
};
