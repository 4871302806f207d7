// LNavigationRKVDisplay: a hidden 2-D map of one navigation drawn over the
// screen: walkable areas and obstacles, the waypoint graph with labels, the
// ground meshes' triangles, the planned route, the walker as an arrow and
// marks for the last pick, the target and the next point. While it is
// created it also writes every key press to the log ("aKey:" and the scan
// code) without consuming it. Destroying it lets go of the keyboard and the
// frame manager.
#pragma once

#include "Gdi/LDisplayGroup.h"
#include "Input/LKeyboardListener.h"
#include "Input/LMouseListener.h"
#include "LRectangle.h"
#include "container/LString.h"
#include "stdlib/LFrameListener.h"

class LFrame;
class LINavigation;
class LIPathFinding;
class LISteering;
class LNavigationRKV;
class LSPolygon;
class LSRectangle;
class LTextArea;

class LNavigationRKVDisplay : public LDisplayGroup, public LKeyboardListener, public LMouseListener, public LFrameListener
{
public:
    static constexpr float kSize = 560.0f;
    static constexpr float kMargin = 25.0f;

    // The overlay without content, added to the display manager, inactive.
    LNavigationRKVDisplay();
    ~LNavigationRKVDisplay() override;

    bool Create(LINavigation* apNavigation, LISteering* apSteering);
    void SetGroundMeshes(int aCount, LFrame** appFrames);
    void SetPickPosition(const LVector2& aPoint);
    // Scales the content uniformly by 510 over the larger side, y flipped,
    // and centres the rectangle in the overlay.
    bool FitContentRect(const LRectangle* apRect);
    const LRectangle& GetAllAreasRect() const { return fAllRect; }
    bool IsFittedToCamera() const { return fFittedToCamera; }

    void OnKeyDown(int aScanCode) override;
    void OnKeyUp(int aScanCode) override;
    void OnButtonDown(int) override {}
    void OnMouseMove(const LVector2&) override {}
    void OnButtonUp(int) override {}
    void OnFrame() override;

private:
    void ShowCamera(const LString& aCamera);
    bool SetupWayPoints();

    LINavigation* fpNavigation;
    LIPathFinding* fpPathFinding;
    LISteering* fpSteering;
    LDisplayGroup* fpContent;
    LDisplayGroup* fpPositive;
    LDisplayGroup* fpNegative;
    LTextArea* fpViewName;
    LSRectangle* fpPick;
    LSRectangle* fpTarget;
    LSPolygon* fpVisibleTarget;
    LDisplayGroup* fpWayPoints;
    LSPolygon* fpPlayer;
    LDisplayGroup* fpPathGroup;
    LSPolygon* fpPath;
    LDisplayGroup* fpGroundMeshes;
    LRectangle fAllRect;
    LRectangle fCameraRect;
    LString fCamera;
    bool fFittedToCamera;
    bool fGroundMeshesActive;
    bool fCreated;
};
