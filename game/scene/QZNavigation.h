// QZNavigation: the game's one walk controller. For the viewpoint the current
// scene shows it builds the waypoint path finder, the walkable-area
// navigation, the steering and the debug overlay, a height tree of the ground
// meshes and a picking tree of all scene meshes; it walks the player on
// request (splitting a walk over a flight of stairs into three legs), tells
// one QZWalkListener how the walk ended and lifts the player onto the ground.
#pragma once

#include "LVector2.h"
#include "Render/LNavigationListener.h"
#include "container/LString.h"
#include "object/LBase.h"
#include "stdlib/LFrameListener.h"

class LCharacter;
class LMeshOctree;
class LMeshQuadTree;
class LNavigationRKV;
class LNavigationRKVDisplay;
class LPathFindingWeb;
class LSteeringRKV;
class QZScene;
class QZWalkListener;
struct LShortestPath;

class QZNavigation : public LBase, public LNavigationListener, public LFrameListener
{
public:
    // Made on first call, handed to QZCleaner and registered as a frame
    // listener at priority 0; null (after "QZNavigation creation failure.")
    // when it cannot be allocated.
    static QZNavigation* Get();
    // The controller when it exists; never makes one.
    static QZNavigation* GetExisting() { return sInstance; }

    // Unregisters the frame listener; deletes the engine objects and both trees.
    ~QZNavigation() override;

    // Builds the walking machinery for the scene's current viewpoint and
    // places the player at its start waypoint. Without a depth mesh the
    // previous viewpoint's objects stay and the answer is false.
    bool SetScene(QZScene* apScene);
    // Drops the path finder, navigation, steering and overlay and forgets the
    // scene; the trees stay until the next SetScene.
    void Clear();
    // Walks the player to a point of the walking plane (world x, world z).
    // With aTurnFirst a standing player turns first and calls Walk again
    // himself. aCheckStairs lets the walk split at a flight of stairs.
    bool Walk(const LVector2& aTarget, bool aTurnFirst, int aGait, bool aCheckStairs);
    // One listener at a time; null is refused. Forgotten once told.
    bool SetListener(QZWalkListener* apListener);
    // Forgets the listener when it is the current one.
    bool RemoveListener(QZWalkListener* apListener);
    // Forgets whichever listener is set, untold: a walk given up for another
    // click goes on (or is replaced) without acting when it ends.
    void ForgetListener();
    // Stops the player where he stands and forgets the listener, untold;
    // nothing while he is on a flight of stairs.
    void Halt();
    // Only while a listener is set: OnWalkNear instead of OnWalkDone once the
    // player is within aDistance of the target.
    void SetNotifyDistance(float aDistance);
    // Whether the player stands in a walkable area of the viewpoint's camera.
    bool IsInViewpoint(const LString& aViewpointId);
    // The cheapest waypoint path from the player to a waypoint inside the
    // viewpoint's walkable areas; false when none is reachable.
    bool FindPathToViewpoint(const LString& aViewpointId, LShortestPath& aPath);
    // Puts the player at the current viewpoint's "startwaypoint".
    bool PlaceAtStartWaypoint();
    // The navigation's position in world space, lifted onto the ground.
    void UpdateCharacterPosition(LCharacter* apCharacter);

    LPathFindingWeb* GetPathFinding() { return fpPathFinding; }
    LNavigationRKV* GetNavigation() { return fpNavigation; }
    LSteeringRKV* GetSteering() { return fpSteering; }
    LNavigationRKVDisplay* GetDisplay() { return fpDisplay; }
    LMeshOctree* GetMeshOctree() { return fpMeshOctree; }
    LMeshQuadTree* GetGroundTree() { return fpGroundTree; }
    QZScene* GetScene() { return fpScene; }
    QZWalkListener* GetListener() { return fpListener; }
    // The target of the walk or stairs leg under way.
    const LVector2& GetWalkTarget() const { return fWalkTarget; }
    // Whether the next frame looks for stairs on the planned path.
    bool IsCheckingStairs() const { return fCheckStairs; }
    // The player is on a flight of stairs (the climb of a stairs walk).
    bool IsOnStairs() const { return fStairsWalk && fStairsLeg == 1; }

    void OnNavigationStopped() override;
    void OnFrame() override;

private:
    QZNavigation();

    bool BuildGroundTree();
    bool BuildMeshOctree();

    QZScene* fpScene;
    LPathFindingWeb* fpPathFinding;
    LNavigationRKV* fpNavigation;
    LSteeringRKV* fpSteering;
    LNavigationRKVDisplay* fpDisplay;
    LMeshQuadTree* fpGroundTree;
    LMeshOctree* fpMeshOctree;
    QZWalkListener* fpListener;
    bool fNearArmed;
    float fNearDistance;
    LVector2 fWalkTarget;
    bool fCheckStairs;
    bool fStairsWalk;
    LVector2 fStairEntry;
    LVector2 fStairExit;
    LVector2 fFinalTarget;
    int fStairsLeg;
    // The gait of the walk after the stairs, and whether a click on the
    // flight chose its target.
    int fFinalGait;
    bool fFinalRedirected;
    int fStairsGait;
    // Set while a stairs leg is being started.
    bool fSwitchingLeg;

    static QZNavigation* sInstance;
};
