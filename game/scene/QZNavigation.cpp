/*
 * Walks the player through a scene, splits a walk at stairs, and answers where the player stands
 * and how a viewpoint is reached. SetScene builds the path finder, navigation, steering, overlay
 * and both trees. Walk then gives a target to navigation and steering; OnFrame measures the
 * distance to it and searches the path for stairs, and OnNavigationStopped starts the next leg or
 * tells the listener. These methods share one listener, one near notice and the stairs fields. The
 * listener is forgotten once told, so it is set anew for each walk. The navigation's y is the
 * character's z.
 */
#include "scene/QZNavigation.h"

#include "LBox2.h"
#include "LBox3.h"
#include "LMeshOctree.h"
#include "LMeshQuadTree.h"
#include "LVector3.h"
#include "Render/LCamera.h"
#include "Render/LCharacter.h"
#include "Render/LDrawElement.h"
#include "Render/LFrame.h"
#include "Render/LMesh.h"
#include "Render/LNavigationRKV.h"
#include "Render/LNavigationRKVDisplay.h"
#include "Render/LPathFindingWeb.h"
#include "Render/LSteeringRKV.h"
#include "TNavDataParser.h"
#include "container/LPropertyList.h"
#include "container/LVectorString.h"
#include "memory/LMemoryManager.h"
#include "scene/QZCharacter.h"
#include "scene/QZScene.h"
#include "scene/QZWalkListener.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LLog.h"
#include "util/QZCleaner.h"

#include <cmath>
#include <vector>

namespace {

// The near notice of each stairs leg.
const float kStairsNearDistance = 30.0f;
const float kFramePriority = 0.0f;
// Levels of the ground height tree and of the picking tree.
const int kGroundLevels = 8;
const int kPickLevels = 5;

// For the viewpoint "a" this reads "viewpoints.a.camera.id". A missing key is reported but does
// not stop the callers, which go on with the id returned here.
LString CameraOfViewpoint(QZScene* apScene, const LString& aViewpointId)
{
    bool found = false;
    LPropertyList* description = apScene != nullptr ? apScene->fpDescription : nullptr;
    const LString id = description != nullptr
                           ? description->GetString(LString(u"viewpoints.") + aViewpointId + u".camera.id", &found)
                           : LString();
    if (!found)
        LASSERT_FAILURE(u"'camera.id' not found.");
    return id;
}

// The frame of that name carrying a mesh, or null.
LFrame* GroundFrame(LDrawElement* apMesh, const LString& aName)
{
    LFrame* frame = apMesh != nullptr ? apMesh->FindFrame(aName, true) : nullptr;
    return frame != nullptr && frame->GetMesh() != nullptr ? frame : nullptr;
}

} // namespace

QZNavigation* QZNavigation::sInstance = nullptr;

// Joins the cleaner and the frame list only when the instance is created. OnFrame can therefore
// run before any SetScene, which is why it tests its pointers.
QZNavigation* QZNavigation::Get()
{
    if (sInstance == nullptr) {
        sInstance = LNEW QZNavigation();
        if (sInstance == nullptr) {
            LASSERT_FAILURE(u"QZNavigation creation failure.");
            return nullptr;
        }
        if (QZCleaner* cleaner = QZCleaner::Get())
            cleaner->AddInstance(sInstance);
        if (LFrameManager* frames = LFrameManager::Get())
            frames->AddListener(sInstance, kFramePriority);
    }
    return sInstance;
}

QZNavigation::QZNavigation()
    : fpScene(nullptr), fpPathFinding(nullptr), fpNavigation(nullptr), fpSteering(nullptr), fpDisplay(nullptr),
      fpGroundTree(nullptr), fpMeshOctree(nullptr), fpListener(nullptr), fNearArmed(false), fNearDistance(0.0f),
      fCheckStairs(false), fStairsWalk(false), fStairsLeg(0), fFinalGait(1), fFinalRedirected(false), fStairsGait(0),
      fSwitchingLeg(false)
{
}

// Leaves the frame list first, so that no OnFrame reaches a deleted object. Clear keeps the two
// trees, so they are deleted here.
QZNavigation::~QZNavigation()
{
    if (LFrameManager* frames = LFrameManager::GetExisting())
        frames->RemoveListener(this);
    Clear();
    delete fpGroundTree;
    fpGroundTree = nullptr;
    delete fpMeshOctree;
    fpMeshOctree = nullptr;
    // Lets a later Get create a new instance instead of returning the deleted one.
    if (sInstance == this)
        sInstance = nullptr;
}

void QZNavigation::Clear()
{
    // The overlay and the steering refer to the navigation, the navigation
    // to the path finder: delete in that order.
    delete fpDisplay;
    fpDisplay = nullptr;
    delete fpSteering;
    fpSteering = nullptr;
    delete fpNavigation;
    fpNavigation = nullptr;
    delete fpPathFinding;
    fpPathFinding = nullptr;
    fpScene = nullptr;
    fNearArmed = false;
    fNearDistance = 0.0f;
}

// True means that the scene had a depth mesh, not that everything was built: the results of the
// tree builders and of the start placement are not passed on.
bool QZNavigation::SetScene(QZScene* apScene)
{
    if (apScene == nullptr) {
        LASSERT_FAILURE(u"SetScene failure. NULL arg.");
        return false;
    }
    fpScene = apScene;
    const LString folder = apScene->GetFolder();

    // This list and the bounds belong to this call and are deleted on both ways out, so the path
    // finder and the navigation must not need them afterwards.
    LPropertyList* waypoints = LNEW LPropertyList();
    if (waypoints != nullptr)
        waypoints->LoadFromFile(folder + u"waypoints.txt", true);
    LPropertyList* bounds = nullptr;
    ParseNavigation(folder + u"navigation.txt", &bounds);

    LDrawElement* depthMesh = apScene->GetDepthMesh();
    if (depthMesh == nullptr) {
        LASSERT_FAILURE(u"SetScene failure. No depth mesh found.");
        delete waypoints;
        delete bounds;
        return false;
    }

    // The old objects go first: the steering and overlay refer to the
    // navigation, which refers to the path finder.
    delete fpDisplay;
    fpDisplay = nullptr;
    delete fpSteering;
    fpSteering = nullptr;
    delete fpNavigation;
    fpNavigation = nullptr;
    delete fpPathFinding;
    fpPathFinding = LNEW LPathFindingWeb();
    if (fpPathFinding != nullptr && waypoints != nullptr)
        fpPathFinding->Create(waypoints);

    fpNavigation = LNEW LNavigationRKV();
    if (fpNavigation != nullptr) {
        // Without a bounds list the walkable areas stay empty.
        LPropertyList none;
        // Each call stands before "&& ok", so one failure does not skip the remaining setup; all
        // failures share the one report below.
        bool ok = fpNavigation->Create(bounds != nullptr ? bounds : &none);
        ok = fpNavigation->SetSceneRoot(depthMesh) && ok;
        ok = fpPathFinding != nullptr && fpNavigation->SetPathFinding(fpPathFinding) && ok;
        LCamera* camera = apScene->GetCamera();
        ok = fpNavigation->SetCamera(camera != nullptr ? camera->GetName() : LString()) && ok;
        ok = fpNavigation->SetListener(this) && ok;
        if (!ok)
            LASSERT_FAILURE(u"");
    }

    fpSteering = LNEW LSteeringRKV();
    if (fpSteering != nullptr) {
        fpSteering->SetDefaultGaits();
        if (fpNavigation != nullptr)
            fpSteering->SetNavigation(fpNavigation);
    }

    fpDisplay = LNEW LNavigationRKVDisplay();
    if (fpDisplay != nullptr && fpNavigation != nullptr && fpSteering != nullptr)
        fpDisplay->Create(fpNavigation, fpSteering);

    // These come last because they use the objects above: the ground tree asks the navigation for
    // its ground names and gives its frames to the overlay, and the start position needs the path
    // finder.
    BuildGroundTree();
    BuildMeshOctree();
    PlaceAtStartWaypoint();

    delete waypoints;
    delete bounds;
    return true;
}

// Goes over the ground names twice, since the tree wants its centre and extent before the first
// mesh is added: first for the common box, then to add the meshes.
bool QZNavigation::BuildGroundTree()
{
    LDrawElement* depthMesh = fpScene != nullptr ? fpScene->GetDepthMesh() : nullptr;
    if (fpNavigation == nullptr)
        return false;
    LVectorString names;
    fpNavigation->GetGroundIDsForCamera(fpNavigation->GetCamera(), names);
    if (names.GetCount() == 0) {
        LASSERT_FAILURE(u"No ground meshes found.");
        return false;
    }

    // The box starts at the first ground that has a mesh and grows by the
    // others.
    LBox2 box;
    box.SetEmpty();
    bool first = true;
    for (int i = 0; i < names.GetCount(); ++i) {
        LString name;
        names.GetAt(i, name);
        LFrame* frame = GroundFrame(depthMesh, name);
        if (frame == nullptr) {
            // Reported only until a mesh is found: with A missing, B present and C missing, A is
            // reported and C is passed over silently.
            if (first)
                LASSERT_FAILURE(u"Ground mesh not found.");
            continue;
        }
        if (first)
            box = frame->GetMesh()->GetBounds2D(true);
        else
            box.AddBox(frame->GetMesh()->GetBounds2D(true));
        first = false;
    }
    if (first)
        return false;

    delete fpGroundTree;
    fpGroundTree = LNEW LMeshQuadTree();
    if (fpGroundTree == nullptr)
        return false;
    // A box from (0, 0) to (10, 4) has its centre at (5, 2).
    const LVector2 centre((box.fMin.x + box.fMax.x) * 0.5f, (box.fMin.y + box.fMax.y) * 0.5f);
    fpGroundTree->Create(centre, box.GetMaxExtent(), kGroundLevels);

    std::vector<LFrame*> frames;
    for (int i = 0; i < names.GetCount(); ++i) {
        LString name;
        names.GetAt(i, name);
        LFrame* frame = GroundFrame(depthMesh, name);
        if (frame == nullptr)
            continue;
        fpGroundTree->AddMesh(frame->GetName(), frame->GetMesh(), frame->GetCombinedMatrix());
        frames.push_back(frame);
    }
    if (!frames.empty() && fpDisplay != nullptr)
        fpDisplay->SetGroundMeshes(static_cast<int>(frames.size()), frames.data());
    return true;
}

// The array filled by GetMeshes is deleted here on every way out, the meshes in it are not. It
// starts as null, so deleting it is harmless when GetMeshes was not called.
bool QZNavigation::BuildMeshOctree()
{
    LDrawElement* depthMesh = fpScene != nullptr ? fpScene->GetDepthMesh() : nullptr;
    int count = 0;
    LMesh** meshes = nullptr;
    if (depthMesh == nullptr || depthMesh->GetFrameCount() == 0 || !depthMesh->GetMeshes(count, meshes)
        || count == 0) {
        delete[] meshes;
        LASSERT_FAILURE(u"No meshes found in scene.");
        // A picking tree of the previous viewpoint would pick its meshes.
        delete fpMeshOctree;
        fpMeshOctree = nullptr;
        return false;
    }
    LBox3 box;
    box.SetEmpty();
    for (int i = 0; i < count; ++i)
        if (meshes[i] != nullptr)
            box.AddBox(meshes[i]->GetBoundingBox(true));
    delete fpMeshOctree;
    fpMeshOctree = LNEW LMeshOctree();
    if (fpMeshOctree == nullptr) {
        delete[] meshes;
        return false;
    }
    const LVector3 centre((box.fMin.x + box.fMax.x) * 0.5f, (box.fMin.y + box.fMax.y) * 0.5f,
                          (box.fMin.z + box.fMax.z) * 0.5f);
    fpMeshOctree->Create(centre, box.GetMaxExtent(), kPickLevels);
    // A mesh without a frame or one that is not added turns the result false, but the others still
    // go into the tree, which is kept.
    bool result = true;
    for (int i = 0; i < count; ++i) {
        LMesh* mesh = meshes[i];
        LFrame* frame = mesh != nullptr ? mesh->GetFrame() : nullptr;
        if (frame == nullptr) {
            result = false;
            continue;
        }
        result = fpMeshOctree->AddMesh(frame->GetName(), mesh, frame->GetCombinedMatrix()) && result;
    }
    delete[] meshes;
    return result;
}

// The waypoint lies in the ground plane, so its x and y are the position and z stays 0;
// UpdateCharacterPosition finds the height.
bool QZNavigation::PlaceAtStartWaypoint()
{
    bool found = false;
    LPropertyList* description = fpScene != nullptr ? fpScene->fpDescription : nullptr;
    const LString viewpoint = fpScene != nullptr ? fpScene->GetViewpoint() : LString();
    const LString name = description != nullptr
                             ? description->GetString(LString(u"viewpoints.") + viewpoint + u".startwaypoint", &found)
                             : LString();
    if (!found)
        LASSERT_FAILURE(u"'startwaypoint' not found.");
    LWayPoint* waypoint = fpPathFinding != nullptr ? fpPathFinding->GetWayPoint(name) : nullptr;
    if (waypoint == nullptr || fpNavigation == nullptr)
        return false;
    return fpNavigation->SetPosition(LVector3(waypoint->fPosition.x, waypoint->fPosition.y, 0.0f));
}

// Gait 0 is standing. True can also mean that the target was only noted for after the stairs, or
// that the player began a walk-turn and the navigation has not been given the target yet.
bool QZNavigation::Walk(const LVector2& aTarget, bool aTurnFirst, int aGait, bool aCheckStairs)
{
    // A new walk (one that may split at stairs: the legs of a stairs walk are
    // not) asked for during a stairs walk: on the flight itself the player
    // climbs on and then walks to the new target; on the way to the flight
    // the new walk replaces the old one and finds its own stairs.
    if (aCheckStairs && fStairsWalk) {
        if (fStairsLeg == 1) {
            fFinalTarget = aTarget;
            fFinalGait = aGait;
            fFinalRedirected = true;
            return true;
        }
        fStairsWalk = false;
        fNearArmed = false;
        fNearDistance = 0.0f;
    }
    // Set before a possible walk-turn, so the near notice already measures to the new target while
    // the player turns.
    fWalkTarget = aTarget;
    QZCharacter* player = fpScene != nullptr ? fpScene->GetPlayer() : nullptr;
    if (aTurnFirst && fpSteering != nullptr && fpSteering->GetGait() == 0 && player != nullptr
        && player->TurnWalk(aTarget, aGait))
        return true;
    // OnFrame does the check, as the path may not exist yet. The legs of a stairs walk pass false,
    // or their own path over the flight would be split again.
    fCheckStairs = aCheckStairs;
    if (fpNavigation == nullptr || fpSteering == nullptr)
        return false;
    bool ok = fpNavigation->SetTarget(LVector3(aTarget.x, aTarget.y, 0.0f));
    ok = fpNavigation->SetActive(true) && ok;
    ok = fpSteering->SetWalking(true, aGait) && ok;
    return ok;
}

bool QZNavigation::SetListener(QZWalkListener* apListener)
{
    if (apListener == nullptr) {
        LASSERT_FAILURE(u"SetListener failure. NULL arg.");
        return false;
    }
    fpListener = apListener;
    return true;
}

// Only the current listener can remove itself, so a late call from an earlier one does not drop
// its successor.
bool QZNavigation::RemoveListener(QZWalkListener* apListener)
{
    if (apListener == nullptr || apListener != fpListener)
        return false;
    fpListener = nullptr;
    return true;
}

void QZNavigation::ForgetListener()
{
    fpListener = nullptr;
    // The near notice of a stairs walk ends its legs.
    if (!fStairsWalk) {
        fNearArmed = false;
        fNearDistance = 0.0f;
    }
}

// On the flight itself the call is ignored and the listener kept, so the player does not stop
// between entry and exit.
void QZNavigation::Halt()
{
    if (fStairsWalk && fStairsLeg == 1)
        return;
    // The listener and stairs fields are cleared before the steering stops, because that stop can
    // come back through OnNavigationStopped, which would otherwise start the next leg or call
    // OnWalkDone.
    ForgetListener();
    fStairsWalk = false;
    fCheckStairs = false;
    if (fpSteering != nullptr && fpSteering->GetGait() != 0)
        fpSteering->SetWalking(false, 0);
}

// Has no effect without a listener, so SetListener goes first. OnFrame tests for less than this
// distance, so 0 never gives a notice. A stairs walk overwrites it with kStairsNearDistance for
// its own legs.
void QZNavigation::SetNotifyDistance(float aDistance)
{
    if (fpListener == nullptr)
        return;
    fNearDistance = aDistance;
    fNearArmed = true;
}

// True when the navigation position lies in at least one of the camera's areas; with no areas the
// answer is false.
bool QZNavigation::IsInViewpoint(const LString& aViewpointId)
{
    const LString camera = CameraOfViewpoint(fpScene, aViewpointId);
    if (fpNavigation == nullptr)
        return false;
    int count = 0;
    LPosBounds** areas = nullptr;
    if (!fpNavigation->GetPosBoundsForCamera(camera, count, areas)) {
        LASSERT_FAILURE(u"");
        return false;
    }
    const LVector3& position = fpNavigation->GetPosition();
    const LVector2 point(position.x, position.y);
    bool inside = false;
    for (int i = 0; i < count && !inside; ++i)
        inside = areas[i] != nullptr && areas[i]->fArea.ContainsPoint(point);
    delete[] areas;
    return inside;
}

// Collects every waypoint inside the camera's areas and takes the cheapest path to one of them
// from the waypoint closest to the player. aPath is left untouched when false is returned. A
// waypoint in two areas is tried twice, which does not change the result.
bool QZNavigation::FindPathToViewpoint(const LString& aViewpointId, LShortestPath& aPath)
{
    const LString camera = CameraOfViewpoint(fpScene, aViewpointId);
    if (fpNavigation == nullptr || fpPathFinding == nullptr)
        return false;
    int count = 0;
    LPosBounds** areas = nullptr;
    if (!fpNavigation->GetPosBoundsForCamera(camera, count, areas)) {
        LASSERT_FAILURE(u"");
        return false;
    }
    std::vector<int> candidates;
    const int waypoints = fpPathFinding->GetWayPointCount();
    for (int i = 0; i < count; ++i) {
        if (areas[i] == nullptr)
            continue;
        for (int w = 0; w < waypoints; ++w) {
            LWayPoint* waypoint = fpPathFinding->GetWayPoint(w);
            if (waypoint != nullptr && areas[i]->fArea.ContainsPoint(waypoint->fPosition))
                candidates.push_back(w);
        }
    }
    delete[] areas;

    LVector3 position(0.0f, 0.0f, 0.0f);
    if (fpSteering != nullptr)
        fpSteering->GetPosition(position);
    const int from = fpNavigation->GetClosestWayPoint(LVector2(position.x, position.y));
    bool found = false;
    for (int candidate : candidates) {
        LShortestPath path = fpPathFinding->GetShortestPath(from, candidate);
        // A cost of -1 marks a target without a path; compared like the others it would win as the
        // lowest.
        if (path.fCost == -1.0f)
            continue;
        // The first path is taken whatever cost aPath came in with. Costs of -1, 12, 9 and 9 give:
        // skipped, taken, taken, and the last one ignored as no cheaper.
        if (!found || path.fCost < aPath.fCost) {
            aPath.fCost = path.fCost;
            aPath.fPath = path.fPath;
            found = true;
        }
    }
    return found;
}

// Turns the navigation's plane into world axes: position (3, 7) over ground of height 1.5 puts the
// character at (3, 1.5, 7). Where the vertical line meets no ground the height is 0.
void QZNavigation::UpdateCharacterPosition(LCharacter* apCharacter)
{
    if (apCharacter == nullptr || fpScene == nullptr || fpSteering == nullptr || fpGroundTree == nullptr
        || fpNavigation == nullptr)
        return;
    const LVector3& position = fpNavigation->GetPosition();
    LVector3 hit(0.0f, 0.0f, 0.0f);
    const float height = fpGroundTree->IntersectsVertLineThruPt(LVector2(position.x, position.y), hit) ? hit.y : 0.0f;
    apCharacter->SetPosition(LVector3(position.x, height, position.y));
}

void QZNavigation::OnFrame()
{
    if (fNearArmed && fpListener != nullptr) {
        QZCharacter* player = fpScene != nullptr ? fpScene->GetPlayer() : nullptr;
        if (player != nullptr) {
            const LVector3& position = player->GetPosition();
            // The target's y is compared with the player's z, and height is left out: a player at
            // x 10, z 20 is 5 away from the target (13, 24).
            const float dx = position.x - fWalkTarget.x;
            const float dz = position.z - fWalkTarget.y;
            if (std::sqrt(dx * dx + dz * dz) < fNearDistance) {
                // Disarmed before the calls below, since OnNavigationStopped may arm the notice
                // again for the stairs leg and clearing it afterwards would undo that.
                fNearArmed = false;
                fNearDistance = 0.0f;
                if (fStairsWalk) {
                    OnNavigationStopped();
                } else {
                    // Told, then forgotten: a listener set during the call
                    // is forgotten too, as after OnWalkDone.
                    fpListener->OnWalkNear(LString());
                    fpListener = nullptr;
                }
            }
        }
    }

    bool stairsFound = false;
    if (fCheckStairs) {
        // Without a path yet, fCheckStairs stays set and the next frame tries again; once there is
        // one, it is searched a single time.
        LShortestPath* path = fpPathFinding != nullptr ? fpPathFinding->GetLastPath() : nullptr;
        if (path == nullptr)
            return;
        fCheckStairs = false;
        fStairsWalk = false;
        const int length = path->fPath.GetCount();
        // Looks for the first waypoint on the path with a stair class that links to one of the
        // opposite class, also on the path. On the path 4, 7, 9, 12, with 7 of class 2 linked to 9
        // of class 1, the entry is 7, the exit 9 and the gait 3. Later stairs on the same path are
        // not looked for.
        for (int i = 0; i < length && !stairsFound; ++i) {
            int index = -1;
            path->fPath.GetAt(i, &index);
            LWayPoint* w = fpPathFinding->GetWayPoint(index);
            if (w == nullptr || w->fStairClass == 0)
                continue;
            const int opposite = w->fStairClass == 1 ? 2 : 1;
            for (int l = 0; l < w->fLinkCount && !stairsFound; ++l) {
                LWayPoint* v = fpPathFinding->GetWayPoint(w->fpLinks[l]);
                if (v == nullptr || v->fStairClass != opposite || !path->fPath.Contains(w->fpLinks[l]))
                    continue;
                fStairEntry = w->fPosition;
                fStairExit = v->fPosition;
                // Saved before fWalkTarget becomes the stair entry. The last leg uses gait 1,
                // whatever the walk began with, unless a new Walk on the flight replaces target
                // and gait.
                fFinalTarget = fWalkTarget;
                fFinalGait = 1;
                fFinalRedirected = false;
                fStairsGait = w->fStairClass == 1 ? 4 : 3;
                fStairsWalk = true;
                stairsFound = true;
            }
        }
    }
    if (stairsFound) {
        fStairsLeg = 0;
        fWalkTarget = fStairEntry;
        if (fpNavigation != nullptr) {
            fpNavigation->SetTarget(LVector3(fStairEntry.x, fStairEntry.y, 0.0f));
            fpNavigation->SetActive(true);
        }
        // Keeps the present gait, so the player does not change pace when the target moves to the
        // entry.
        if (fpSteering != nullptr)
            fpSteering->SetWalking(true, fpSteering->GetGait());
        // OnFrame tests the distance only when there is a listener; without one, the leg ends when
        // the navigation stops.
        if (fpListener != nullptr) {
            fNearDistance = kStairsNearDistance;
            fNearArmed = true;
        }
    }
}

// Called when the navigation stops, and by OnFrame when a stairs leg comes near its end. Leg 0
// leads to the entry, leg 1 over the flight, and then a plain walk goes to the final target. The
// listener hears nothing between the legs.
void QZNavigation::OnNavigationStopped()
{
    // A walk-turn onto the stairs stops the steering, which switches the
    // navigation off and calls here again: that stop is part of the switch
    // to the stairs leg, not the end of it.
    if (fSwitchingLeg)
        return;
    fNearArmed = false;
    fNearDistance = 0.0f;
    if (fStairsWalk) {
        if (fStairsLeg == 0) {
            // From here on Halt is ignored and a new Walk only notes its target.
            fStairsLeg = 1;
            fSwitchingLeg = true;
            // The leg's near notice measures from the stair exit also while a
            // walk-turn toward it keeps Walk waiting: measured from the entry,
            // where the player stands, it would end the stairs leg at once.
            fWalkTarget = fStairExit;
            // The player either begins a walk-turn or walks at once. The last argument is false
            // because Walk, asked to check stairs during leg 1, would merely note the exit as the
            // final target.
            QZCharacter* player = fpScene != nullptr ? fpScene->GetPlayer() : nullptr;
            if (player == nullptr || !player->TurnWalk(fStairExit, fStairsGait))
                Walk(fStairExit, false, fStairsGait, false);
            fSwitchingLeg = false;
            if (fpListener != nullptr) {
                fNearDistance = kStairsNearDistance;
                fNearArmed = true;
            }
        } else {
            // Cleared before Walk, which for a redirected target would otherwise take the player
            // to be still on the flight and only store the target again.
            fStairsWalk = false;
            // A target clicked on the flight may lie beyond other stairs.
            Walk(fFinalTarget, false, fFinalGait, fFinalRedirected);
            fFinalRedirected = false;
        }
        return;
    }
    // Reached by a walk without stairs or by the last leg, so a whole stairs walk gives a single
    // OnWalkDone.
    if (fpListener != nullptr) {
        QZWalkListener* listener = fpListener;
        listener->OnWalkDone(LString());
        // Forgotten afterwards, also when it set itself again during the call.
        fpListener = nullptr;
    }
}
