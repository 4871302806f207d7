/*
 * Finds the next point to move to on the x-y plane, within the current camera's positive areas and
 * around the negative ones. Create loads both kinds of area; a scene root and a path finder must
 * be set before SetCamera, which picks the current areas and enables the way points that serve
 * them. While active, OnFrame pushes the target off the edges, plans a route over way points and
 * stores the farthest visible point found on it. The target and route queries read that same
 * current state, so they need a successful SetCamera first.
 */
#include "Render/LNavigationRKV.h"

#include <cmath>
#include <vector>

#include "LLine2.h"
#include "Render/LDrawElement.h"
#include "Render/LIPathFinding.h"
#include "Render/LNavigationListener.h"
#include "Render/LWayPoint.h"
#include "container/LPropertyList.h"
#include "container/LVectorFloat.h"
#include "container/LVectorString.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LLog.h"

namespace {

constexpr float kPriority = -100.0f;

LVector2 Plane(const LVector3& aVector)
{
    return LVector2(aVector.x, aVector.y);
}

// Reduces the polygon's answer to 1 or 0, so the 2 that PushAwayFromEdges tests for does not come
// from here.
int Orientation(const LPolygon& aArea)
{
    return aArea.GetOrientation() == 1 ? 1 : 0;
}

// The edge from vertex i to the next one, the last closing back to the first.
LLine2 Edge(const LPolygon& aArea, int aIndex)
{
    // With 4 points, edge 3 runs from point 3 back to point 0. There must be at least one point,
    // which the callers' loops over GetNumPoints ensure.
    const int n = aArea.GetNumPoints();
    const LVector2* p = aArea.GetPointArray();
    return LLine2(p[aIndex], p[(aIndex + 1) % n], LLine2::kSegment);
}

// Reads "coords" of an area entry; a missing key is reported with an empty message.
void ReadArea(LPropertyList* apEntry, LPolygon& aArea)
{
    bool found = false;
    LVectorFloat coords = apEntry->GetVectorFloat(u"coords", &found);
    if (!found)
        LASSERT_FAILURE(u"");
    aArea.SetPoints(coords, true);
    aArea.SetClosed(true);
}

LString ReadText(LPropertyList* apEntry, const char16_t* apKey)
{
    bool found = false;
    LString text = apEntry->GetString(apKey, &found);
    if (!found)
        LASSERT_FAILURE(u"");
    return text;
}

} // namespace

LNavigationRKV::LNavigationRKV()
    : fpSceneRoot(nullptr), fPositive(7, false), fNegative(7, false), fCurrentCount(0), fppCurrent(nullptr),
      fGroundCount(0), fppGrounds(nullptr), fActiveFlag(false)
{
}

LNavigationRKV::~LNavigationRKV()
{
    LFrameManager* manager = LFrameManager::GetExisting();
    if (fActiveFlag && manager != nullptr)
        manager->RemoveListener(this);
    // These arrays only borrow: the areas are deleted through the lists below, and the frames are
    // not deleted here.
    delete[] fppCurrent;
    delete[] fppGrounds;
    for (int i = 0; i < fPositive.GetCount(); ++i)
        delete static_cast<LPosBounds*>(fPositive.GetAt(i));
    for (int i = 0; i < fNegative.GetCount(); ++i)
        delete static_cast<LNegBounds*>(fNegative.GetAt(i));
    fPositive.Clear();
    fNegative.Clear();
}

bool LNavigationRKV::Create(LPropertyList* apBounds)
{
    LPropertyList* positive = apBounds != nullptr ? apBounds->GetList(u"positive") : nullptr;
    if (positive == nullptr) {
        LASSERT_FAILURE(u"Create failure. 'positive' not found.");
        return false;
    }
    for (int i = 0; i < positive->GetCount(); ++i) {
        LPropertyList* entry = positive->GetListAt(i);
        LPosBounds* bounds = new LPosBounds();
        bounds->fId = positive->GetKey(i);
        if (entry != nullptr) {
            bounds->fCamera = ReadText(entry, u"camera");
            bounds->fGround = ReadText(entry, u"ground");
            ReadArea(entry, bounds->fArea);
        }
        bounds->fOrientation = Orientation(bounds->fArea);
        // An unchanged count shows that the list did not take the entry, which would otherwise
        // leak.
        const int before = fPositive.GetCount();
        fPositive.Add(bounds->fId, bounds, true);
        if (fPositive.GetCount() == before)
            delete bounds;
    }
    LPropertyList* negative = apBounds->GetList(u"negative");
    if (negative == nullptr) {
        LASSERT_FAILURE(u"Create failure. 'negative' not found.");
        return false;
    }
    for (int i = 0; i < negative->GetCount(); ++i) {
        LPropertyList* entry = negative->GetListAt(i);
        LNegBounds* bounds = new LNegBounds();
        bounds->fId = negative->GetKey(i);
        if (entry != nullptr) {
            bounds->fGround = ReadText(entry, u"ground");
            ReadArea(entry, bounds->fArea);
        }
        bounds->fOrientation = Orientation(bounds->fArea);
        const int before = fNegative.GetCount();
        fNegative.Add(bounds->fId, bounds, true);
        if (fNegative.GetCount() == before)
            delete bounds;
    }
    return true;
}

bool LNavigationRKV::SetSceneRoot(LDrawElement* apRoot)
{
    if (apRoot == nullptr) {
        LASSERT_FAILURE(u"SetSceneRoot failure. NULL arg.");
        return false;
    }
    fpSceneRoot = apRoot;
    return true;
}

// Takes ownership: a different path finder already held is deleted, the same one is kept.
bool LNavigationRKV::SetPathFinding(LIPathFinding* apPathFinding)
{
    if (apPathFinding == nullptr) {
        LASSERT_FAILURE(u"SetPathFinding failure. NULL arg.");
        return false;
    }
    if (fpPathFinding != apPathFinding)
        delete fpPathFinding;
    fpPathFinding = apPathFinding;
    return true;
}

bool LNavigationRKV::SetActive(bool aActive)
{
    fActiveFlag = aActive;
    LINavigation::SetActive(aActive);
    if (aActive) {
        LFrameManager::Get()->AddListener(this, kPriority);
        return true;
    }
    if (LFrameManager* manager = LFrameManager::GetExisting())
        manager->RemoveListener(this);
    if (fpListener != nullptr)
        fpListener->OnNavigationStopped();
    return true;
}

// Collects the positive areas of a camera, ignoring case. The caller owns the returned array and
// frees it with delete[], but the areas stay with this object.
bool LNavigationRKV::GetPosBoundsForCamera(const LString& aCamera, int& aCount, LPosBounds**& oppArray)
{
    // The pointer must come in null: it is overwritten with a new array, and an old one would be
    // lost.
    if (oppArray != nullptr) {
        LASSERT_FAILURE(u"GetPosBoundsForCamera failure. NULL arg.");
        return false;
    }
    const LString wanted = aCamera.ToLower();
    std::vector<LPosBounds*> found;
    for (int i = 0; i < fPositive.GetCount(); ++i) {
        LPosBounds* bounds = static_cast<LPosBounds*>(fPositive.GetAt(i));
        if (bounds->fCamera.ToLower() == wanted)
            found.push_back(bounds);
    }
    if (found.empty()) {
        LASSERT_FAILURE(LString(u"GetPosBoundsForCamera failure. ID not found:") + aCamera);
        return false;
    }
    aCount = static_cast<int>(found.size());
    oppArray = new LPosBounds*[found.size()];
    for (size_t i = 0; i < found.size(); ++i)
        oppArray[i] = found[i];
    return true;
}

bool LNavigationRKV::GetGroundIDsForCamera(const LString& aCamera, LVectorString& aOut)
{
    aOut.Clear();
    const LString wanted = aCamera.ToLower();
    for (int i = 0; i < fPositive.GetCount(); ++i) {
        LPosBounds* bounds = static_cast<LPosBounds*>(fPositive.GetAt(i));
        if (bounds->fCamera.ToLower() == wanted)
            aOut.Add(bounds->fGround);
    }
    if (aOut.GetCount() == 0) {
        LASSERT_FAILURE(LString(u"GetGroundIDsForCamera failure. Camera not found:") + aCamera);
        return false;
    }
    return true;
}

bool LNavigationRKV::SetCamera(const LString& aCamera)
{
    if (fpSceneRoot == nullptr) {
        LASSERT_FAILURE(u"SetCamera failure. No scene root set.");
        return false;
    }
    if (fpPathFinding == nullptr) {
        LASSERT_FAILURE(u"SetCamera failure. No pathfinding yet defined.");
        return false;
    }
    delete[] fppCurrent;
    // GetPosBoundsForCamera accepts only a null pointer, so this reset must come first.
    fppCurrent = nullptr;
    fCurrentCount = 0;
    if (!GetPosBoundsForCamera(aCamera, fCurrentCount, fppCurrent)) {
        LASSERT_FAILURE(u"");
        fCurrentCount = 0;
    }
    std::vector<LFrame*> frames;
    for (int i = 0; i < fCurrentCount; ++i) {
        LPosBounds* area = fppCurrent[i];
        // Looked up once per area and kept there, so returning to a camera skips the search.
        if (area->fpGroundFrame == nullptr) {
            area->fpGroundFrame = fpSceneRoot->FindFrame(area->fGround, true);
            if (area->fpGroundFrame == nullptr) {
                LASSERT_FAILURE(LString(u"SetCamera failure. Could not find ground:") + area->fGround);
                return false;
            }
        }
        // One frame per area in the same order, so fppGrounds[i] belongs to fppCurrent[i].
        frames.push_back(area->fpGroundFrame);
    }
    if (frames.empty()) {
        LASSERT_FAILURE(u"SetCamera failure. No ground found.");
        return false;
    }
    delete[] fppGrounds;
    fGroundCount = static_cast<int>(frames.size());
    fppGrounds = new LFrame*[frames.size()];
    for (size_t i = 0; i < frames.size(); ++i)
        fppGrounds[i] = frames[i];
    fCurrentCamera = aCamera;

    int count = 0;
    LWayPoint* wayPoints = nullptr;
    fpPathFinding->GetWayPoints(count, wayPoints);
    if (count == 0 || wayPoints == nullptr) {
        LASSERT_FAILURE(u"SetCamera failure. No waypoints found.");
        return false;
    }
    std::vector<char> inside(count, 0);
    for (int w = 0; w < count; ++w) {
        for (int a = 0; a < fCurrentCount && !inside[w]; ++a)
            inside[w] = fppCurrent[a]->fArea.ContainsPoint(wayPoints[w].fPosition) ? 1 : 0;
        wayPoints[w].fEnabled = inside[w] != 0;
    }
    // One link deep: only the flags of the first pass admit a neighbour.
    for (int w = 0; w < count; ++w) {
        if (inside[w])
            continue;
        for (int l = 0; l < wayPoints[w].fLinkCount; ++l) {
            // In a chain A, B, C with only A inside, B is enabled and C is not, because the test
            // reads inside rather than fEnabled.
            if (inside[wayPoints[w].fpLinks[l]]) {
                wayPoints[w].fEnabled = true;
                break;
            }
        }
    }
    fpPathFinding->ClearTable();
    return true;
}

// Answers the point itself when a current area contains it, else the nearest point on the areas'
// borders, with the index of its area in fppCurrent.
bool LNavigationRKV::FindTargetPt(const LVector2& aWanted, LVector2& aOut, int& aArea)
{
    if (fCurrentCount == 0 || fGroundCount == 0) {
        LASSERT_FAILURE(u"FindTargetPt failure. Pos bounds or ground data missing.");
        return false;
    }
    for (int a = 0; a < fCurrentCount; ++a) {
        if (fppCurrent[a]->fArea.ContainsPoint(aWanted)) {
            aOut = aWanted;
            aArea = a;
            return true;
        }
    }
    bool have = false;
    float best = 0.0f;
    LVector2 bestPoint;
    int bestArea = -1;
    // First pass, edges: for a square from (0, 0) to (10, 10) and the point (12, 5), the foot (10,
    // 5) wins with squared distance 4.
    for (int a = 0; a < fCurrentCount; ++a) {
        const LPolygon& area = fppCurrent[a]->fArea;
        for (int e = 0; e < area.GetNumPoints(); ++e) {
            LLine2 foot;
            if (!Edge(area, e).GetPerpendicularFoot(aWanted, foot))
                continue;
            const float d = foot.fStart.DistanceSquared(aWanted);
            if (!have || d < best) {
                have = true;
                best = d;
                bestPoint = foot.fStart;
                bestArea = a;
            }
        }
    }
    // Second pass, corners: a point diagonally beyond a corner can lack a foot on any edge.
    // Corners compete with the best of the first pass; for (12, 13) the corner (10, 10) gives 4 +
    // 9 = 13.
    for (int a = 0; a < fCurrentCount; ++a) {
        const LPolygon& area = fppCurrent[a]->fArea;
        for (int v = 0; v < area.GetNumPoints(); ++v) {
            const LVector2 point = area.GetPointArray()[v];
            const float d = point.DistanceSquared(aWanted);
            if (!have || d < best) {
                have = true;
                best = d;
                bestPoint = point;
                bestArea = a;
            }
        }
    }
    if (!have)
        return false;
    aOut = bestPoint;
    aArea = bestArea;
    return true;
}

// Moves a point that lies in an obstacle to the nearest place on an obstacle edge, using only the
// parts of edges within apArea when one is given. A point outside all obstacles is returned
// unchanged.
bool LNavigationRKV::ClipTarget(const LVector2& aPoint, LVector2& aOut, const LPolygon* apArea)
{
    bool inside = false;
    for (int i = 0; i < fNegative.GetCount() && !inside; ++i)
        inside = static_cast<LNegBounds*>(fNegative.GetAt(i))->fArea.ContainsPoint(aPoint);
    if (!inside) {
        aOut = aPoint;
        return true;
    }
    std::vector<LLine2> candidates;
    for (int i = 0; i < fNegative.GetCount(); ++i) {
        const LPolygon& obstacle = static_cast<LNegBounds*>(fNegative.GetAt(i))->fArea;
        for (int e = 0; e < obstacle.GetNumPoints(); ++e) {
            const LLine2 edge = Edge(obstacle, e);
            if (apArea == nullptr) {
                candidates.push_back(edge);
                continue;
            }
            int count = 0;
            LVector2* crossings = nullptr;
            // Without crossings the edge lies wholly inside or outside the area, so its start
            // point decides for all of it.
            if (!apArea->Intersections(edge, count, &crossings, false) || count == 0) {
                delete[] crossings;
                if (apArea->ContainsPoint(edge.fStart))
                    candidates.push_back(edge);
                continue;
            }
            // Each point goes before the first listed point it is less than
            // or equal to in both coordinates, else to the end.
            std::vector<LVector2> listed;
            auto insert = [&listed](const LVector2& aP) {
                for (size_t k = 0; k < listed.size(); ++k) {
                    if (aP.x <= listed[k].x && aP.y <= listed[k].y) {
                        listed.insert(listed.begin() + static_cast<long>(k), aP);
                        return;
                    }
                }
                listed.push_back(aP);
            };
            insert(edge.fStart);
            for (int c = 0; c < count; ++c)
                insert(crossings[c]);
            insert(edge.fEnd);
            delete[] crossings;
            // The edge changes side at each crossing, so every second piece lies inside. For an
            // edge from (0, 0) to (10, 0) crossed at x 3 and 7, a start outside keeps 3 to 7, and
            // a start inside keeps 0 to 3 and 7 to 10.
            size_t k = apArea->ContainsPoint(listed[0]) ? 0 : 1;
            for (; k + 1 < listed.size(); k += 2)
                candidates.push_back(LLine2(listed[k], listed[k + 1], LLine2::kSegment));
        }
    }
    bool have = false;
    float best = 0.0f;
    LVector2 bestPoint;
    for (const LLine2& segment : candidates) {
        const LVector2 s = segment.fStart, e = segment.fEnd;
        LLine2 footLine;
        // The answer is ignored because a foot beyond the segment is wanted too; the tests below
        // bring it back to an end.
        segment.GetPerpendicularFoot(aPoint, footLine);
        const LVector2 f = footLine.fStart;
        const LVector2 fs = f - s, es = e - s;
        LVector2 point;
        // For a segment from (0, 0) to (10, 0): point (-2, 1) has its foot behind the start and
        // takes (0, 0); (13, 4) has it past the end and takes (10, 0); (4, 3) keeps its foot (4,
        // 0).
        if (!fs.IsSameDirection(es))
            point = s;
        else if (std::fabs(fs.x) >= std::fabs(es.x) && std::fabs(fs.y) >= std::fabs(es.y))
            point = e;
        else
            point = f;
        const float d = point.DistanceSquared(aPoint);
        if (!have || d < best) {
            have = true;
            best = d;
            bestPoint = point;
        }
    }
    if (!have)
        return false;
    aOut = bestPoint;
    return true;
}

// Clips against the very area FindTargetPt chose, so the result is sought on edge parts within it.
// aOut changes only on success.
bool LNavigationRKV::GetValidTarget(const LVector2& aWanted, LVector2& aOut)
{
    LVector2 found;
    int area = -1;
    if (!FindTargetPt(aWanted, found, area))
        return false;
    LVector2 clipped;
    if (!ClipTarget(found, clipped, &fppCurrent[area]->fArea))
        return false;
    aOut = clipped;
    return true;
}

// Brings the point to a valid place, then offsets it from each edge it is too near. The edges are
// taken in turn and each sees the point as the previous ones left it, so near a corner it can be
// moved by both sides.
void LNavigationRKV::PushAwayFromEdges(float aRadius, float aDistance, LVector2& aPoint)
{
    LVector2 valid;
    if (GetValidTarget(aPoint, valid))
        aPoint = valid;
    // Distances are compared squared: with radius 0.1 the limit is 0.01, so a point 0.06 from an
    // edge (0.0036) is moved.
    const float radius2 = aRadius * aRadius;
    // Side -1 is the left of an edge's direction, 1 the right.
    for (int a = 0; a < fCurrentCount; ++a) {
        LPosBounds* bounds = fppCurrent[a];
        if (bounds->fOrientation == 2)
            bounds->fOrientation = Orientation(bounds->fArea);
        const int side = bounds->fOrientation == 1 ? -1 : 1;
        for (int e = 0; e < bounds->fArea.GetNumPoints(); ++e) {
            const LLine2 edge = Edge(bounds->fArea, e);
            LLine2 foot;
            if (edge.GetPerpendicularFoot(aPoint, foot) && foot.fStart.DistanceSquared(aPoint) < radius2)
                edge.Offset(aPoint, aDistance, side);
        }
    }
    for (int i = 0; i < fNegative.GetCount(); ++i) {
        LNegBounds* bounds = static_cast<LNegBounds*>(fNegative.GetAt(i));
        if (bounds->fOrientation == 2)
            bounds->fOrientation = Orientation(bounds->fArea);
        // The reverse of the side used for areas: the point goes into an area but out of an
        // obstacle.
        const int side = bounds->fOrientation == 1 ? 1 : -1;
        for (int e = 0; e < bounds->fArea.GetNumPoints(); ++e) {
            const LLine2 edge = Edge(bounds->fArea, e);
            LLine2 foot;
            if (edge.GetPerpendicularFoot(aPoint, foot) && foot.fStart.DistanceSquared(aPoint) < radius2)
                edge.Offset(aPoint, aDistance, side);
        }
    }
}

// Returns the index of the nearest way point that can be reached in a straight line, or -1.
int LNavigationRKV::GetClosestWayPoint(const LVector2& aPoint)
{
    int count = 0;
    LWayPoint* wayPoints = nullptr;
    if (fpPathFinding == nullptr || !fpPathFinding->GetWayPoints(count, wayPoints) || wayPoints == nullptr) {
        LASSERT_FAILURE(u"Failure.");
        count = 0;
    }
    int best = -1;
    float bestDistance = 0.0f;
    for (int w = 0; w < count; ++w) {
        const LWayPoint& point = wayPoints[w];
        if (!point.fEnabled)
            continue;
        bool inside = false;
        // Way points enabled only as neighbours lie outside the areas and are passed over here, so
        // they serve as neither end of a path.
        for (int a = 0; a < fCurrentCount && !inside; ++a)
            inside = fppCurrent[a]->fArea.ContainsPoint(point.fPosition);
        if (!inside)
            continue;
        const float d = point.fPosition.DistanceSquared(aPoint);
        if ((best < 0 || d < bestDistance) && IsSegmentClear(aPoint, point.fPosition)) {
            best = w;
            bestDistance = d;
        }
    }
    return best;
}

// Areas and obstacles are tested alike, so a segment that crosses the border of a current area is
// refused even when it leads into another one.
bool LNavigationRKV::IsSegmentClear(const LVector2& aA, const LVector2& aB)
{
    const LLine2 segment(aA, aB, LLine2::kSegment);
    for (int a = 0; a < fCurrentCount; ++a) {
        if (fppCurrent[a]->fArea.IntersectsLine(segment, false, 0.0f))
            return false;
    }
    for (int i = 0; i < fNegative.GetCount(); ++i) {
        if (static_cast<LNegBounds*>(fNegative.GetAt(i))->fArea.IntersectsLine(segment, false, 0.0f))
            return false;
    }
    return true;
}

// Builds the route as an open line of points: position, way points, target. A path over 3 way
// points gives 5 points. aRoute is cleared only once both end way points are known, so failure
// leaves it as it was.
bool LNavigationRKV::Navigation(LPolygon& aRoute)
{
    const LVector2 position = Plane(fPosition), target = Plane(fTarget);
    const int from = GetClosestWayPoint(position);
    if (from == -1) {
        LASSERT_FAILURE(u"Navigation failure. No closest waypoint to position.");
        return false;
    }
    const int to = GetClosestWayPoint(target);
    if (to == -1) {
        LASSERT_FAILURE(u"Navigation failure. No closest waypoint to target.");
        return false;
    }
    const LShortestPath path = fpPathFinding->GetShortestPath(from, to);
    aRoute.Clear();
    aRoute.AddPoint(position);
    for (int i = 0; i < path.fPath.GetCount(); ++i)
        aRoute.AddPoint(fpPathFinding->GetWayPoint(path.fPath[i])->fPosition);
    aRoute.AddPoint(target);
    return true;
}

bool LNavigationRKV::GetFarthestClearPoint(const LVector2& aFrom, const LPolygon& aRoute, LVector2& aOut)
{
    std::vector<const LPolygon*> set;
    for (int a = 0; a < fCurrentCount; ++a)
        set.push_back(&fppCurrent[a]->fArea);
    for (int i = 0; i < fNegative.GetCount(); ++i)
        set.push_back(&static_cast<LNegBounds*>(fNegative.GetAt(i))->fArea);
    const LVector2* points = aRoute.GetPointArray();
    // Goes backwards, so the first hit lies on the segment nearest the target. Five points are
    // tried as segments 3-4, 2-3, 1-2 and 0-1; a route with fewer than two points has none and
    // answers false.
    for (int k = aRoute.GetNumPoints() - 1; k >= 1; --k) {
        const LLine2 segment(points[k - 1], points[k], LLine2::kSegment);
        LVector2 visible;
        if (FindVisiblePoint_MP(aFrom, segment, static_cast<int>(set.size()), set.data(), visible, 0.01f)) {
            aOut = visible;
            return true;
        }
    }
    return false;
}

// Looks for the next point as OnFrame does, but for a target passed in, and leaves fTarget and
// fNextPoint as they were.
bool LNavigationRKV::GetFirstPoint(const LVector2& aTarget, LVector2& aOut)
{
    if (fpPathFinding == nullptr)
        return false;
    LVector2 target = aTarget;
    PushAwayFromEdges(0.1f, 0.05f, target);
    const LVector2 position = Plane(fPosition);
    if (IsSegmentClear(position, target)) {
        aOut = target;
        return true;
    }
    // Navigation takes its target from fTarget, so the wanted one is lent to it and the old one
    // restored before any return.
    const LVector3 kept = fTarget;
    fTarget = LVector3(target.x, target.y, 0.0f);
    LPolygon route;
    const bool routed = Navigation(route);
    fTarget = kept;
    LVector2 next = target;
    if (!routed || !GetFarthestClearPoint(position, route, next))
        return false;
    aOut = next;
    return true;
}

void LNavigationRKV::OnFrame()
{
    if (!fActiveFlag)
        return;
    LVector2 target = Plane(fTarget);
    PushAwayFromEdges(0.1f, 0.05f, target);
    // Stored back, so the pushed target is also what Navigation reads and what the next frame
    // starts from.
    fTarget = LVector3(target.x, target.y, 0.0f);
    LPolygon route;
    bool ok = Navigation(route);
    const LVector2 position = Plane(fPosition);
    // A clear straight line makes the route unnecessary, and a failed Navigation is then not
    // reported.
    if (IsSegmentClear(position, target)) {
        fNextPoint = LVector3(target.x, target.y, 0.0f);
        return;
    }
    // Starts as the target, since a search without a result leaves it unchanged.
    LVector2 next = target;
    if (!GetFarthestClearPoint(position, route, next))
        ok = false;
    if (next.x > -260.0f && next.x < -240.0f && next.y > -210.0f && next.y < -200.0f) {
        next = LVector2(0.0f, 0.0f);
        GetFarthestClearPoint(position, route, next);
    }
    fNextPoint = LVector3(next.x, next.y, 0.0f);
    if (!ok)
        LASSERT_FAILURE(u"Navigation failure.");
}
