// LNavigationRKV: the navigation of a walker on the floor of a pre-rendered
// scene. Walkable areas belong to one camera and one ground frame each;
// obstacles hold for the whole scene. SetCamera makes a camera's areas
// current and enables the waypoints on them plus those one link beyond.
// While active it is a frame listener (priority -100, before the steering)
// that keeps the target walkable, plans a route over the waypoints and
// picks the next point: the target when the straight line is clear,
// otherwise the farthest clear point of the route.
#pragma once

#include "LPolygon.h"
#include "Render/LINavigation.h"
#include "container/LHashKeyList.h"
#include "container/LString.h"
#include "stdlib/LFrameListener.h"

class LDrawElement;
class LFrame;
class LPropertyList;
class LVectorString;

// One walkable area. Orientation: 1 counter-clockwise or flat, 0 clockwise,
// 2 not yet computed.
struct LPosBounds
{
    LString fId;
    LPolygon fArea;
    int fOrientation = 2;
    LString fCamera;
    LString fGround;
    LFrame* fpGroundFrame = nullptr;
};

// One obstacle; its ground name is kept but not used.
struct LNegBounds
{
    LString fId;
    LPolygon fArea;
    int fOrientation = 2;
    LString fGround;
};

class LNavigationRKV : public LINavigation, public LFrameListener
{
public:
    LNavigationRKV();
    ~LNavigationRKV() override;

    // Reads the "positive" and "negative" groups of a parsed bounds list.
    bool Create(LPropertyList* apBounds);
    bool SetSceneRoot(LDrawElement* apRoot);
    bool SetPathFinding(LIPathFinding* apPathFinding) override;
    bool SetCamera(const LString& aCamera);
    // Registers (true) or unregisters (false) the frame listener; false also
    // tells the listener. Always true.
    bool SetActive(bool aActive) override;
    void Reserved() override {}
    const LString& GetCamera() const { return fCurrentCamera; }

    // oppArray must hold null; receives a new array (the caller's) of the
    // records (still owned here) whose camera matches without regard to case.
    bool GetPosBoundsForCamera(const LString& aCamera, int& aCount, LPosBounds**& oppArray);
    bool GetGroundIDsForCamera(const LString& aCamera, LVectorString& aOut);
    bool GetValidTarget(const LVector2& aWanted, LVector2& aOut);
    bool FindTargetPt(const LVector2& aWanted, LVector2& aOut, int& aArea);
    bool ClipTarget(const LVector2& aPoint, LVector2& aOut, const LPolygon* apArea);
    void PushAwayFromEdges(float aRadius, float aDistance, LVector2& aPoint);
    int GetClosestWayPoint(const LVector2& aPoint);
    bool IsSegmentClear(const LVector2& aA, const LVector2& aB);
    bool Navigation(LPolygon& aRoute);
    bool GetFarthestClearPoint(const LVector2& aFrom, const LPolygon& aRoute, LVector2& aOut);
    // The point a walk from the current position to aTarget would head for
    // first, as the frame work chooses it, without starting the walk; false
    // (aOut untouched) when no route is found.
    bool GetFirstPoint(const LVector2& aTarget, LVector2& aOut);
    void OnFrame() override;

    int GetCurrentAreaCount() const { return fCurrentCount; }
    LPosBounds* GetCurrentArea(int aIndex) const { return fppCurrent[aIndex]; }
    int GetGroundCount() const { return fGroundCount; }
    LFrame* GetGround(int aIndex) const { return fppGrounds[aIndex]; }
    const LHashKeyList& GetPositiveBounds() const { return fPositive; }
    const LHashKeyList& GetNegativeBounds() const { return fNegative; }

private:
    LDrawElement* fpSceneRoot;
    LHashKeyList fPositive;
    LHashKeyList fNegative;
    LString fCurrentCamera;
    int fCurrentCount;
    LPosBounds** fppCurrent;
    int fGroundCount;
    LFrame** fppGrounds;
    bool fActiveFlag;
};
