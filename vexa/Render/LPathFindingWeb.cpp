/*
 * Reads a waypoint graph from a property list, then answers which waypoint is nearest to a point
 * and which path joins two waypoints. Create must run first, as it fills the waypoint array and
 * the name index that the rest reads. The first lookup calls BuildTable, which sweeps outward from
 * every enabled source; MakePath then turns one table entry into a list of indices. Paths see the
 * enabled flags as they were during that build, so a changed flag counts only after ClearTable.
 */
#include "Render/LPathFindingWeb.h"

#include <vector>

#include "container/LInt.h"
#include "container/LPropertyList.h"
#include "container/LVectorFloat.h"
#include "container/LVectorString.h"
#include "stdlib/LLog.h"

LPathFindingWeb::LPathFindingWeb()
    : fCount(0), fpWayPoints(nullptr), fNameIndex(7, false), fBuilt(false), fpLastPath(nullptr)
{
}

LPathFindingWeb::~LPathFindingWeb()
{
    ClearTable();
    // The index stores bare pointers, so the LInt objects made in Create are deleted here before
    // the list is cleared.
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
    // An empty list leaves the array null and Create still succeeds; GetWayPoint by name then
    // reports undefined waypoints.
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
        // An unchanged count means the list did not take the new LInt, so it has to be freed here.
        const int before = fNameIndex.GetCount();
        fNameIndex.Add(point.fName.ToLower(), index, true);
        if (fNameIndex.GetCount() == before)
            delete index;
    }

    // Links are resolved in a second pass because a waypoint may link to one further down the
    // list, whose name and position must be known first.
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
        // Sized for all listed links, while fLinkCount counts the resolved ones: with three listed
        // and one unknown, two slots are filled and loops must stop at fLinkCount.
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
            // A link runs one way, from this waypoint to t, and costs the straight distance: (0,
            // 0) to (3, 4) costs 5. The way back exists only if t lists it.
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
    if (!fBuilt)
        BuildTable();
    if (aFrom < 0 || aFrom >= fCount || aTo < 0 || aTo >= fCount) {
        LASSERT_FAILURE(u"LookUpShortestPath failure. Invalid index.");
        return LShortestPath();
    }
    // GetLastPath hands out the address of this member, so a pointer kept by a caller shows the
    // newest lookup. A refused index leaves the earlier path in place.
    fLastPath = MakePath(aFrom, aTo);
    fpLastPath = &fLastPath;
    return fLastPath;
}

LShortestPath LPathFindingWeb::MakePath(int aFrom, int aTo) const
{
    LShortestPath path;
    // Rows go by source: with five waypoints, the entry from 2 to 3 is at 2 * 5 + 3 = 13.
    const Entry& entry = fTable[static_cast<std::size_t>(aFrom) * static_cast<std::size_t>(fCount) +
                                static_cast<std::size_t>(aTo)];
    if (entry.fCost == -1.0f)
        return path;
    path.fCost = entry.fCost;
    if (entry.fVia < 0) {
        path.fPath.Add(aFrom);
        return path;
    }
    // The chain runs from the destination back to the source.
    const Expansion* records = fExpansions[static_cast<std::size_t>(aFrom)].data();
    // With links 0 to 1 to 2, the records of source 0 are {0, -1} and {1, 0}, and the entry for 2
    // has fVia 1. The walk gathers 2, 1, 0, and the reverse copy yields 0, 1, 2. It ends because a
    // record points only to an earlier one, down to -1.
    int length = 1;
    for (int via = entry.fVia; via >= 0; via = records[via].fVia)
        ++length;
    std::vector<int> reversed;
    reversed.reserve(static_cast<std::size_t>(length));
    reversed.push_back(aTo);
    for (int via = entry.fVia; via >= 0; via = records[via].fVia)
        reversed.push_back(records[via].fWayPoint);
    for (auto it = reversed.rbegin(); it != reversed.rend(); ++it)
        path.fPath.Add(*it);
    return path;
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
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<Entry>().swap(fTable);
    std::vector<std::vector<Expansion>>().swap(fExpansions);
    fBuilt = false;
    fLastPath = LShortestPath();
    fpLastPath = nullptr;
    return true;
}

void LPathFindingWeb::BuildTable()
{
    ClearTable();
    // Set after ClearTable, which resets it, and before the empty return, so a graph without
    // waypoints is not rebuilt at each lookup.
    fBuilt = true;
    const int count = fCount;
    if (count == 0)
        return;
    const std::size_t width = static_cast<std::size_t>(count);
    fTable.assign(width * width, Entry{-1.0f, -1});
    fExpansions.resize(width);
    // A source's records are gathered here and kept at their exact size.
    std::vector<Expansion> records;
    records.reserve(width);

    // Membership flags stand in for searching the visited list and the new
    // frontier; the order of both lists is kept in the vectors.
    std::vector<char> visited(width, 0);
    std::vector<int> frontierMark(width, -1);
    // Per waypoint, its latest expansion record of the current source.
    std::vector<int> latest(width, -1);
    std::vector<int> sweep;
    std::vector<int> frontier;
    sweep.reserve(width);
    frontier.reserve(width);
    // Runs on across sources, so a mark left in frontierMark by an earlier source never equals the
    // current sweep and that array needs no reset.
    int sweepId = 0;

    for (int s = 0; s < count; ++s) {
        const LWayPoint& source = fpWayPoints[s];
        // A disabled source keeps its row at -1 and has no records, so MakePath must return on the
        // cost before it touches them.
        if (!source.fEnabled)
            continue;
        Entry* row = &fTable[static_cast<std::size_t>(s) * width];
        row[s] = Entry{0.0f, -1};
        // Record 0: the source, whose path (s) never changes.
        records.clear();
        records.push_back(Expansion{s, -1});
        std::fill(visited.begin(), visited.end(), 0);
        std::fill(latest.begin(), latest.end(), -1);
        visited[static_cast<std::size_t>(s)] = 1;
        frontier.clear();
        // A link of the source to itself lengthens the source's own path, and
        // the links after it start from that longer path.
        int sourcePath = 0;
        for (int l = 0; l < source.fLinkCount; ++l) {
            const int t = source.fpLinks[l];
            if (!fpWayPoints[t].fEnabled)
                continue;
            frontier.push_back(t);
            row[t] = Entry{source.fpLinkCosts[l], sourcePath};
            if (t == s) {
                sourcePath = static_cast<int>(records.size());
                records.push_back(Expansion{s, row[s].fVia});
            }
        }
        while (!frontier.empty()) {
            // Each pass expands one wave, ordered by number of links and not by cost. The swap
            // reuses both buffers.
            sweep.swap(frontier);
            frontier.clear();
            ++sweepId;
            for (int u : sweep) {
                // Marked when expanded, not when queued, so a waypoint later in this sweep can
                // still be queued once more by an earlier one.
                visited[static_cast<std::size_t>(u)] = 1;
                // Entries reached from u follow u's path as it is now, even
                // when u's own entry is lowered later. A waypoint expanded
                // again with the same path shares its record.
                int& expansion = latest[static_cast<std::size_t>(u)];
                if (expansion < 0 || records[static_cast<std::size_t>(expansion)].fVia != row[u].fVia) {
                    expansion = static_cast<int>(records.size());
                    records.push_back(Expansion{u, row[u].fVia});
                }
                const float reached = row[u].fCost;
                const LWayPoint& from = fpWayPoints[u];
                for (int l = 0; l < from.fLinkCount; ++l) {
                    const int t = from.fpLinks[l];
                    if (!fpWayPoints[t].fEnabled)
                        continue;
                    const float c = reached + from.fpLinkCosts[l];
                    // Expanded waypoints are compared too, so an entry can fall after use. If t
                    // was entered at 12 over two links and expanded, a three-link way of 9 lowers
                    // t itself, while a neighbour already entered from t at 12 + 3 = 15 keeps 15
                    // unless another expansion improves it.
                    if (row[t].fCost == -1.0f || row[t].fCost > c)
                        row[t] = Entry{c, expansion};
                    if (!visited[static_cast<std::size_t>(t)] && frontierMark[static_cast<std::size_t>(t)] != sweepId) {
                        frontierMark[static_cast<std::size_t>(t)] = sweepId;
                        frontier.push_back(t);
                    }
                }
            }
        }
        fExpansions[static_cast<std::size_t>(s)].assign(records.begin(), records.end());
    }
}
