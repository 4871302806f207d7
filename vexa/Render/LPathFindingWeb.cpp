#include "Render/LPathFindingWeb.h"

#include <vector>

#include "container/LInt.h"
#include "container/LPropertyList.h"
#include "container/LVectorFloat.h"
#include "container/LVectorString.h"
#include "stdlib/LLog.h"

LPathFindingWeb::LPathFindingWeb()
    : fCount(0), fpWayPoints(nullptr), fNameIndex(7, false), fppTable(nullptr), fpLastPath(nullptr)
{
}

LPathFindingWeb::~LPathFindingWeb()
{
    ClearTable();
    for (int i = 0; i < fNameIndex.GetCount(); ++i)
        delete static_cast<LInt*>(fNameIndex.GetAt(i));
    fNameIndex.Clear();
    delete[] fpWayPoints;
}

bool LPathFindingWeb::Create(LPropertyList* apWayPoints)
{
    if (apWayPoints == nullptr) {
        LASSERT_FAILURE(u"Create failure. NULL arg.");
        return false;
    }
    const int count = apWayPoints->GetCount();
    LWayPoint* wayPoints = count > 0 ? new LWayPoint[count] : nullptr;
    fCount = count;
    fpWayPoints = wayPoints;

    for (int k = 0; k < count; ++k) {
        LWayPoint& point = wayPoints[k];
        point.fName = apWayPoints->GetKey(k);
        point.fEnabled = true;
        LPropertyList* entry = apWayPoints->GetListAt(k);
        if (entry == nullptr) {
            // Not a group: the waypoint keeps its name at (0, 0), without links.
            LASSERT_FAILURE(LString(u"Create failure. Waypoint is not a group:") + point.fName);
        } else {
            bool found = false;
            LVectorFloat coords = entry->GetVectorFloat(u"coords", &found);
            if (!found)
                LASSERT_FAILURE(u"");
            point.fPosition = LVector2(coords[0], coords[1]);
            bool hasClass = false;
            LString stairClass = entry->GetString(u"class", &hasClass).ToLower();
            if (hasClass && stairClass == LString(u"topstair"))
                point.fStairClass = 1;
            else if (hasClass && stairClass == LString(u"bottomstair"))
                point.fStairClass = 2;
        }
        LInt* index = new LInt(k);
        const int before = fNameIndex.GetCount();
        fNameIndex.Add(point.fName.ToLower(), index, true);
        if (fNameIndex.GetCount() == before)
            delete index;
    }

    for (int k = 0; k < count; ++k) {
        LPropertyList* entry = apWayPoints->GetListAt(k);
        if (entry == nullptr)
            continue;
        bool found = false;
        LVectorString links = entry->GetVectorString(u"links", &found);
        if (!found) {
            LASSERT_FAILURE(u"");
            continue;
        }
        LWayPoint& point = wayPoints[k];
        const int listed = links.GetCount();
        if (listed == 0)
            continue;
        point.fpLinks = new int[listed];
        point.fpLinkCosts = new float[listed];
        for (int l = 0; l < listed; ++l) {
            LString id = links[l];
            LInt* target = static_cast<LInt*>(fNameIndex.Find(id.ToLower()));
            if (target == nullptr) {
                // The file gives such a link no meaning: it is left out.
                LASSERT_FAILURE(LString(u"Create failure. Link to unknown waypoint:") + id);
                continue;
            }
            const int t = target->value;
            point.fpLinks[point.fLinkCount] = t;
            point.fpLinkCosts[point.fLinkCount] = point.fPosition.Distance(wayPoints[t].fPosition);
            ++point.fLinkCount;
        }
    }
    return true;
}

int LPathFindingWeb::GetClosestWayPoint(const LVector2& aPoint)
{
    int best = -1;
    float bestDistance = 0.0f;
    for (int i = 0; i < fCount; ++i) {
        const float d = fpWayPoints[i].fPosition.DistanceSquared(aPoint);
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

LShortestPath LPathFindingWeb::GetShortestPath(int aFrom, int aTo)
{
    if (fMode == 0 || fMode == 1)
        return LookUpShortestPath(aFrom, aTo);
    LASSERT_FAILURE(u"GetShortestPath failure.");
    return LShortestPath();
}

LShortestPath LPathFindingWeb::LookUpShortestPath(int aFrom, int aTo)
{
    if (fppTable == nullptr)
        BuildTable();
    if (aFrom < 0 || aFrom >= fCount || aTo < 0 || aTo >= fCount) {
        LASSERT_FAILURE(u"LookUpShortestPath failure. Invalid index.");
        return LShortestPath();
    }
    fpLastPath = &fppTable[aFrom][aTo];
    return *fpLastPath;
}

LWayPoint* LPathFindingWeb::GetWayPoint(int aIndex)
{
    if (aIndex < 0 || aIndex >= fCount) {
        LASSERT_FAILURE(u"GetWayPoint failure. Invalid index.");
        return nullptr;
    }
    if (fpWayPoints == nullptr) {
        LASSERT_FAILURE(u"GetWayPoint failure. WayPoints undefined.");
        return nullptr;
    }
    return &fpWayPoints[aIndex];
}

LWayPoint* LPathFindingWeb::GetWayPoint(const LString& aName)
{
    if (fpWayPoints == nullptr) {
        LASSERT_FAILURE(u"GetWayPoint failure. WayPoints undefined.");
        return nullptr;
    }
    LInt* index = static_cast<LInt*>(fNameIndex.FindLowered(aName));
    return index == nullptr ? nullptr : &fpWayPoints[index->value];
}

bool LPathFindingWeb::GetWayPoints(int& aCount, LWayPoint*& oppArray)
{
    if (oppArray != nullptr) {
        LASSERT_FAILURE(u"GetWayPoints failure. NULL arg.");
        return false;
    }
    aCount = fCount;
    if (fCount != 0)
        oppArray = fpWayPoints;
    return true;
}

bool LPathFindingWeb::ClearTable()
{
    if (fppTable != nullptr) {
        for (int i = 0; i < fCount; ++i)
            delete[] fppTable[i];
        delete[] fppTable;
        fppTable = nullptr;
    }
    fpLastPath = nullptr;
    return true;
}

void LPathFindingWeb::BuildTable()
{
    ClearTable();
    const int count = fCount;
    if (count == 0)
        return;
    fppTable = new LShortestPath*[count];
    for (int i = 0; i < count; ++i)
        fppTable[i] = new LShortestPath[count];

    // Membership flags stand in for searching the visited list and the new
    // frontier; the order of both lists is kept in the vectors.
    std::vector<char> visited(count, 0);
    std::vector<int> frontierMark(count, -1);
    std::vector<int> sweep;
    std::vector<int> frontier;
    sweep.reserve(count);
    frontier.reserve(count);
    int sweepId = 0;

    for (int s = 0; s < count; ++s) {
        const LWayPoint& source = fpWayPoints[s];
        if (!source.fEnabled)
            continue;
        LShortestPath* row = fppTable[s];
        row[s].fCost = 0.0f;
        row[s].fPath.Add(s);
        std::fill(visited.begin(), visited.end(), 0);
        visited[s] = 1;
        frontier.clear();
        for (int l = 0; l < source.fLinkCount; ++l) {
            const int t = source.fpLinks[l];
            if (!fpWayPoints[t].fEnabled)
                continue;
            frontier.push_back(t);
            row[t].fCost = source.fpLinkCosts[l];
            row[t].fPath = row[s].fPath;
            row[t].fPath.Add(t);
        }
        while (!frontier.empty()) {
            sweep.swap(frontier);
            frontier.clear();
            ++sweepId;
            for (int u : sweep) {
                visited[u] = 1;
                const LWayPoint& from = fpWayPoints[u];
                for (int l = 0; l < from.fLinkCount; ++l) {
                    const int t = from.fpLinks[l];
                    if (!fpWayPoints[t].fEnabled)
                        continue;
                    const float c = row[u].fCost + from.fpLinkCosts[l];
                    if (row[t].fCost == -1.0f || row[t].fCost > c) {
                        row[t].fCost = c;
                        row[t].fPath = row[u].fPath;
                        row[t].fPath.Add(t);
                    }
                    if (!visited[t] && frontierMark[t] != sweepId) {
                        frontierMark[t] = sweepId;
                        frontier.push_back(t);
                    }
                }
            }
        }
    }
}
