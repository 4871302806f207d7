#include "scene/QZNavigation.h"

#include "memory/LMemoryManager.h"

// Bodies follow; for now the controller answers as for absent data.
QZNavigation* QZNavigation::sInstance = nullptr;

QZNavigation* QZNavigation::Get()
{
    if (sInstance == nullptr)
        sInstance = LNEW QZNavigation();
    return sInstance;
}

QZNavigation::QZNavigation()
    : fpScene(nullptr), fpPathFinding(nullptr), fpNavigation(nullptr), fpSteering(nullptr), fpDisplay(nullptr),
      fpGroundTree(nullptr), fpMeshOctree(nullptr), fpListener(nullptr), fNearArmed(false), fNearDistance(0.0f),
      fCheckStairs(false), fStairsWalk(false), fStairsLeg(0), fStairsGait(0)
{
}

QZNavigation::~QZNavigation()
{
    if (sInstance == this)
        sInstance = nullptr;
}

bool QZNavigation::SetScene(QZScene*) { return false; }
void QZNavigation::Clear() {}
bool QZNavigation::Walk(const LVector2&, bool, int, bool) { return false; }
bool QZNavigation::SetListener(QZWalkListener*) { return false; }
bool QZNavigation::RemoveListener(QZWalkListener*) { return false; }
void QZNavigation::SetNotifyDistance(float) {}
bool QZNavigation::IsInViewpoint(const LString&) { return false; }
bool QZNavigation::FindPathToViewpoint(const LString&, LShortestPath&) { return false; }
bool QZNavigation::PlaceAtStartWaypoint() { return false; }
void QZNavigation::UpdateCharacterPosition(LCharacter*) {}
bool QZNavigation::BuildGroundTree() { return false; }
bool QZNavigation::BuildMeshOctree() { return false; }
void QZNavigation::OnNavigationStopped() {}
void QZNavigation::OnFrame() {}
