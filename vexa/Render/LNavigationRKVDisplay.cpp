/*
 * Draws a map of a walk as an overlay: area and obstacle outlines, waypoints with links, and the
 * walker with its target, next point and route. Create builds the display tree and must come
 * first; it registers for keys and frames, after which OnFrame copies the navigation's state into
 * the marks. The map shapes hang under one content group in the scene's floor coordinates, so
 * FitContentRect zooms the whole map by changing that group's scale and position. ShowCamera picks
 * the rectangle to fit, and SetGroundMeshes swaps the ground triangles at any later time.
 */
#include "Render/LNavigationRKVDisplay.h"

#include <algorithm>
#include <string>

#include "Gdi/LDisplayManager.h"
#include "Gdi/LSPolygon.h"
#include "Gdi/LSRectangle.h"
#include "Gdi/LTextArea.h"
#include "Input/LKeyboard.h"
#include "LMeshTriangle.h"
#include "LMatrix.h"
#include "Render/LFrame.h"
#include "Render/LINavigation.h"
#include "Render/LIPathFinding.h"
#include "Render/LISteering.h"
#include "Render/LNavigationRKV.h"
#include "Render/LWayPoint.h"
#include "container/LColor.h"
#include "container/LVector.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LLog.h"

namespace {

constexpr float kFramePriority = -90.0f;
const char* const kFont = "tahoma10";

// Makes numbered ids and messages: Text("wp_", 3) gives "wp_3".
LString Text(const char* apPrefix, int aValue)
{
    return LString((std::string(apPrefix) + std::to_string(aValue)).c_str());
}

// The new shape has no owner until a group takes it. A null array with a count of 0 gives an empty
// line, which Create uses for the route before there is one.
LSPolygon* Outline(const LString& aId, const LVector2* apPoints, int aCount, bool aClosed, const LColor& aColour)
{
    LSPolygon* shape = new LSPolygon();
    shape->SetId(aId);
    shape->SetPoints(apPoints, aCount, aClosed);
    shape->SetStrokeColor(aColour);
    return shape;
}

// The square is 5 wide and its centre is set to 2.5, 2.5, so SetPosition puts its middle, not its
// corner, on the given point.
LSRectangle* Mark(const char* apId, const LColor& aColour)
{
    LSRectangle* mark = new LSRectangle();
    mark->SetId(LString(apId));
    mark->SetRectangle(LRectangle(0.0f, 0.0f, 5.0f, 5.0f));
    mark->SetCenter(2.5f, 2.5f);
    mark->SetStrokeColor(aColour);
    return mark;
}

} // namespace

// Puts an inactive, empty panel into the display manager. The pointers start null because
// SetPickPosition, SetGroundMeshes and OnFrame test them to do nothing until Create has run.
LNavigationRKVDisplay::LNavigationRKVDisplay()
    : fpNavigation(nullptr), fpPathFinding(nullptr), fpSteering(nullptr), fpContent(nullptr), fpPositive(nullptr),
      fpNegative(nullptr), fpViewName(nullptr), fpPick(nullptr), fpTarget(nullptr), fpVisibleTarget(nullptr),
      fpWayPoints(nullptr), fpPlayer(nullptr), fpPathGroup(nullptr), fpPath(nullptr), fpGroundMeshes(nullptr),
      fFittedToCamera(false), fGroundMeshesActive(false), fCreated(false)
{
    SetId(LString(u"navdisplay"));
    SetPosition(220.0f, 20.0f);
    LPolygon boundary(LRectangle(0.0f, 0.0f, kSize, kSize));
    SetBoundary(&boundary);
    LDisplayManager::Get()->AddMember(this);
    SetActive(false);
}

LNavigationRKVDisplay::~LNavigationRKVDisplay()
{
    // The walk controller deletes one overlay per viewpoint: the keyboard
    // and the frame manager must not keep calling a deleted one.
    if (fCreated) {
        if (LKeyboard* keyboard = LKeyboard::Get())
            keyboard->RemoveListener(this);
        if (LFrameManager* frames = LFrameManager::GetExisting())
            frames->RemoveListener(this);
    }
}

// Call it once, as each call adds a full set of members. The navigation is kept but not owned, and
// OnFrame reads it, so it must outlive the overlay. A null steering is accepted and leaves the
// arrow unturned; missing waypoints are logged but do not make the call fail.
bool LNavigationRKVDisplay::Create(LINavigation* apNavigation, LISteering* apSteering)
{
    if (apNavigation == nullptr) {
        LASSERT_FAILURE(u"Create failure. NULL arg.");
        return false;
    }
    fpNavigation = apNavigation;
    fpPathFinding = apNavigation->GetPathFinding();
    fpSteering = apSteering;
    // Bounds exist just in this kind of navigation. With another kind the pointer is null: no
    // outlines or camera view, but waypoints, marks and route still work.
    LNavigationRKV* navigation = dynamic_cast<LNavigationRKV*>(apNavigation);

    LSRectangle* background = new LSRectangle();
    background->SetId(LString(u"navdisplaybkg"));
    background->SetRectangle(LRectangle(0.0f, 0.0f, kSize, kSize));
    background->SetFilled(true);
    background->SetFillColor(LColor(0.55f, 0.0f, 0.0f, 0.0f));
    background->SetStrokeColor(LColor(1.0f, 0.0f, 0.0f, 0.0f));
    AddMember(background, true);
    const LRectangle clip(-1.0f, -1.0f, kSize + 1.0f, kSize + 1.0f);
    SetClipRect(&clip);

    fpContent = new LDisplayGroup();
    fpContent->SetId(LString(u"contentgroup"));
    AddMember(fpContent, true);
    fpPositive = new LDisplayGroup();
    fpPositive->SetId(LString(u"positive"));
    fpContent->AddMember(fpPositive, true);
    fpNegative = new LDisplayGroup();
    fpNegative->SetId(LString(u"negative"));
    fpContent->AddMember(fpNegative, true);
    bool haveRect = false;
    // Collects the rectangle around all areas and obstacles. The first one is assigned rather than
    // united, so the initial value of fAllRect does not stretch the result; areas without points
    // are left out.
    auto grow = [this, &haveRect](const LPolygon& aArea) {
        if (aArea.GetNumPoints() == 0)
            return;
        LRectangle rect(aArea);
        if (haveRect)
            fAllRect.Union(rect);
        else
            fAllRect = rect;
        haveRect = true;
    };
    if (navigation != nullptr) {
        const LHashKeyList& positive = navigation->GetPositiveBounds();
        // ShowCamera takes member i of this group as the outline of area i, so the group must hold
        // one outline per area in the list's order and nothing else.
        for (int i = 0; i < positive.GetCount(); ++i) {
            const LPosBounds* area = static_cast<const LPosBounds*>(positive.GetAt(i));
            fpPositive->AddMember(Outline(area->fId, area->fArea.GetPointArray(), area->fArea.GetNumPoints(), true,
                                          LColor(0.2f, 1.0f, 1.0f, 1.0f)),
                                  true);
            grow(area->fArea);
        }
        const LHashKeyList& negative = navigation->GetNegativeBounds();
        for (int i = 0; i < negative.GetCount(); ++i) {
            const LNegBounds* area = static_cast<const LNegBounds*>(negative.GetAt(i));
            fpNegative->AddMember(Outline(area->fId, area->fArea.GetPointArray(), area->fArea.GetNumPoints(), true,
                                          LColor(1.0f, 1.0f, 0.0f, 0.0f)),
                                  true);
            grow(area->fArea);
        }
    }

    fpViewName = new LTextArea();
    fpViewName->Create(LString(kFont));
    fpViewName->SetId(LString(u"viewname"));
    fpViewName->SetPosition(10.0f, 5.0f);
    fpViewName->SetActive(false);
    AddMember(fpViewName, true);
    // ShowCamera writes to the view name and recolours the positive outlines, so both must exist
    // by now.
    if (navigation != nullptr)
        ShowCamera(navigation->GetCamera());

    LKeyboard* keyboard = LKeyboard::Get();
    if (keyboard != nullptr)
        keyboard->AddListener(this, 0.0f);
    // From here on the destructor unregisters the overlay from the keyboard and the frame manager.
    fCreated = true;

    fpPick = Mark("pick", LColor(1.0f, 1.0f, 1.0f, 1.0f));
    fpContent->AddMember(fpPick, true);
    fpTarget = Mark("target", LColor(1.0f, 0.0f, 1.0f, 0.0f));
    fpContent->AddMember(fpTarget, true);
    // Reaches 6 units from its centre against 5 for a waypoint, so it stays visible around a
    // waypoint when the walker heads for one.
    const LVector2 bigDiamond[] = {LVector2(0, 6), LVector2(-6, 0), LVector2(0, -6), LVector2(6, 0)};
    fpVisibleTarget = Outline(LString(u"visibletarget"), bigDiamond, 4, true, LColor(1.0f, 0.0f, 1.0f, 0.0f));
    // A starting place that lasts until OnFrame moves the mark to the next point.
    fpVisibleTarget->SetPosition(-171.0f, -227.0f);
    fpContent->AddMember(fpVisibleTarget, true);

    fpWayPoints = new LDisplayGroup();
    fpWayPoints->SetId(LString(u"waypointgroup"));
    fpContent->AddMember(fpWayPoints, true);
    if (!SetupWayPoints())
        LASSERT_FAILURE(u"SetupWayPoints failure.");

    // An open line: from the origin round a box 20 wide and 8 high, then out to (0, 12). Unrotated
    // it points along +y, the direction OnFrame measures the facing from.
    const LVector2 arrow[] = {LVector2(0, 0),   LVector2(0, 4),   LVector2(-10, 4), LVector2(-10, -4),
                              LVector2(10, -4), LVector2(10, 4), LVector2(0, 4),   LVector2(0, 12)};
    fpPlayer = Outline(LString(u"player"), arrow, 8, false, LColor(1.0f, 1.0f, 1.0f, 0.0f));
    fpPlayer->SetPosition(-300.0f, -300.0f);
    fpContent->AddMember(fpPlayer, true);
    // This changes the navigation itself, not just the drawing, because OnFrame copies the
    // position back to the arrow. A position set before Create is therefore replaced.
    fpNavigation->SetPosition(LVector3(-300.0f, -300.0f, 0.0f));

    fpPathGroup = new LDisplayGroup();
    fpPathGroup->SetId(LString(u"pathgroup"));
    fpContent->AddMember(fpPathGroup, true);
    fpPath = Outline(LString(u"path"), nullptr, 0, false, LColor(1.0f, 0.0f, 1.0f, 0.0f));
    fpPathGroup->AddMember(fpPath, true);

    fpGroundMeshes = new LDisplayGroup();
    fpGroundMeshes->SetId(LString(u"groundmeshes"));
    fpGroundMeshes->SetActive(fGroundMeshesActive);
    fpContent->AddMember(fpGroundMeshes, true);

    // Registered last because OnFrame uses the path, the marks and the player without testing them
    // for null.
    LFrameManager::Get()->AddListener(this, kFramePriority);
    return true;
}

// Works in three passes: marks, links, labels. Needs fpWayPoints to exist; returns false, with
// nothing added, when there is no path finding or it yields no waypoints.
bool LNavigationRKVDisplay::SetupWayPoints()
{
    if (fpPathFinding == nullptr)
        return false;
    int count = 0;
    LWayPoint* wayPoints = nullptr;
    if (!fpPathFinding->GetWayPoints(count, wayPoints) || wayPoints == nullptr)
        return false;
    const LVector2 diamond[] = {LVector2(0, 5), LVector2(-5, 0), LVector2(0, -5), LVector2(5, 0)};
    for (int i = 0; i < count; ++i) {
        LSPolygon* mark = Outline(Text("wp_", i), diamond, 4, true, LColor(1.0f, 1.0f, 0.0f, 0.0f));
        mark->SetPosition(wayPoints[i].fPosition);
        // Adding with false puts off the index work to the single SortMemberIndex call at the end,
        // which must follow the last add.
        fpWayPoints->AddMember(mark, false);
    }
    for (int i = 0; i < count; ++i) {
        for (int l = 0; l < wayPoints[i].fLinkCount; ++l) {
            const int j = wayPoints[i].fpLinks[l];
            // Draws a link from its lower end, so one stored at both ends appears once: between 2
            // and 5 it is made as wplink_2_5 when i is 2 and passed over when i is 5. Links from a
            // waypoint to itself drop out too.
            if (i >= j)
                continue;
            const LVector2 ends[] = {wayPoints[i].fPosition, wayPoints[j].fPosition};
            LSPolygon* link = Outline(LString((std::string("wplink_") + std::to_string(i) + "_" + std::to_string(j)).c_str()),
                                      ends, 2, false, LColor(0.7f, 0.0f, 0.0f, 1.0f));
            // A second link between the same pair has the same id and is refused.
            if (!fpWayPoints->AddMember(link, false))
                delete link;
        }
    }
    for (int i = 0; i < count; ++i) {
        LTextArea* label = new LTextArea();
        if (!label->Create(LString(kFont))) {
            delete label;
            // A failed label ends the labelling only; the marks and links stay, the index is still
            // sorted and the result is still true.
            LASSERT_FAILURE(u"Could not create wp labels.");
            break;
        }
        label->SetId(Text("wplabel_", i));
        label->SetText(wayPoints[i].fName);
        label->SetPosition(wayPoints[i].fPosition);
        fpWayPoints->AddMember(label, false);
    }
    fpWayPoints->SortMemberIndex();
    return true;
}

// Zooms to the areas of one camera and highlights them. The previous view stays unchanged when the
// navigation has no current areas or none with points names this camera.
void LNavigationRKVDisplay::ShowCamera(const LString& aCamera)
{
    LNavigationRKV* navigation = dynamic_cast<LNavigationRKV*>(fpNavigation);
    if (navigation == nullptr || navigation->GetCurrentAreaCount() == 0)
        return;
    const LHashKeyList& positive = navigation->GetPositiveBounds();
    bool found = false;
    for (int i = 0; i < positive.GetCount(); ++i) {
        const LPosBounds* area = static_cast<const LPosBounds*>(positive.GetAt(i));
        if (!(area->fCamera == aCamera) || area->fArea.GetNumPoints() == 0)
            continue;
        LRectangle rect(area->fArea);
        if (found)
            fCameraRect.Union(rect);
        else
            fCameraRect = rect;
        found = true;
    }
    if (!found)
        return;
    fCamera = aCamera;
    // Set before FitContentRect, which clears it again if the camera's rectangle equals the one
    // around everything.
    fFittedToCamera = true;
    // Goes over all outlines, not just the matching ones, so the previous camera's highlight is
    // taken back.
    for (int i = 0; i < positive.GetCount(); ++i) {
        const LPosBounds* area = static_cast<const LPosBounds*>(positive.GetAt(i));
        LSPolygon* outline = static_cast<LSPolygon*>(fpPositive->GetMemberAt(i));
        outline->SetStrokeColor(area->fCamera == aCamera ? LColor(1.0f, 1.0f, 1.0f, 1.0f)
                                                         : LColor(0.2f, 1.0f, 1.0f, 1.0f));
    }
    fpViewName->SetActive(true);
    FitContentRect(&fCameraRect);
}

// Fits the rectangle's longer side between the margins and uses that scale on both axes to keep
// proportions. The longer side must be above zero, since the scale divides by it.
bool LNavigationRKVDisplay::FitContentRect(const LRectangle* apRect)
{
    if (apRect == nullptr) {
        LASSERT_FAILURE(u"FitContentRect failure. NULL arg.");
        return false;
    }
    const float side = apRect->width > apRect->height ? apRect->width : apRect->height;
    const float scale = (kSize - 2.0f * kMargin) / side;
    // Scene y grows upwards and panel y downwards, hence the negative y scale and the plus sign in
    // the y position. With scale 2 and cy 100 the group sits at kSize / 2 + 200; a point at y 100
    // lands at kSize / 2, one at y 110 lands 20 higher on the panel.
    fpContent->SetScale(scale, -scale);
    const float cx = apRect->x + apRect->width * 0.5f;
    const float cy = apRect->y + apRect->height * 0.5f;
    fpContent->SetPosition(kSize * 0.5f - scale * cx, kSize * 0.5f + scale * cy);
    // Exact comparison is enough to recognise fAllRect itself being passed in.
    if (apRect->x == fAllRect.x && apRect->y == fAllRect.y && apRect->width == fAllRect.width &&
        apRect->height == fAllRect.height)
        fFittedToCamera = false;
    fpViewName->SetText(fCamera);
    return true;
}

// Replaces the ground triangles; a count of 0 just clears them. Does nothing before Create, and
// frames that are null or have no mesh are skipped.
void LNavigationRKVDisplay::SetGroundMeshes(int aCount, LFrame** appFrames)
{
    if (fpGroundMeshes == nullptr)
        return;
    // Removal shrinks the group, so the next member is again at index 0. Each is taken out before
    // it is deleted, so the group never holds a dead pointer.
    while (fpGroundMeshes->GetMemberCount() > 0) {
        LIDisplayObject* member = fpGroundMeshes->GetMemberAt(0);
        fpGroundMeshes->RemoveMember(member);
        delete member;
    }
    // Runs on across the frames to keep ids unique, as a group refuses a repeated id: after 12
    // triangles from the first mesh, the second starts at tri_12.
    int made = 0;
    const LMatrix identity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    for (int f = 0; f < aCount; ++f) {
        if (appFrames == nullptr || appFrames[f] == nullptr || appFrames[f]->GetMesh() == nullptr)
            continue;
        LVector triangles(16, 16);
        LMeshTriangle::ReadMesh(appFrames[f]->GetMesh(), identity, triangles);
        for (int t = 0; t < triangles.GetCount(); ++t) {
            LMeshTriangle* triangle = static_cast<LMeshTriangle*>(triangles[t]);
            // Seen from above: the mesh's x and z become the map's x and y, and the height is
            // dropped.
            const LVector2 corners[] = {LVector2(triangle->fVertex0.x, triangle->fVertex0.z),
                                        LVector2(triangle->fVertex1.x, triangle->fVertex1.z),
                                        LVector2(triangle->fVertex2.x, triangle->fVertex2.z)};
            fpGroundMeshes->AddMember(Outline(Text("tri_", made++), corners, 3, true, LColor(1.0f, 0.0f, 1.0f, 0.0f)),
                                      false);
            // ReadMesh leaves the triangles to this loop; the vector does not know their type.
            delete triangle;
        }
    }
    fpGroundMeshes->SortMemberIndex();
}

// Takes scene floor coordinates, like the areas, not panel coordinates.
void LNavigationRKVDisplay::SetPickPosition(const LVector2& aPoint)
{
    if (fpPick != nullptr)
        fpPick->SetPosition(aPoint);
}

void LNavigationRKVDisplay::OnKeyDown(int aScanCode)
{
    Report(Text("aKey:", aScanCode));
}

void LNavigationRKVDisplay::OnKeyUp(int) {}

void LNavigationRKVDisplay::OnFrame()
{
    if (fpNavigation == nullptr)
        return;
    const LVector3& position = fpNavigation->GetPosition();
    const LVector3& target = fpNavigation->GetTarget();
    if (fpPathFinding != nullptr) {
        // Without a last path the line drawn earlier stays. With waypoints 4 and 7 the route has
        // four points: position, 4, 7, target; an empty path gives a straight line, and indices
        // without a waypoint are skipped.
        if (LShortestPath* last = fpPathFinding->GetLastPath()) {
            LPolygon route;
            route.AddPoint(position.x, position.y);
            for (int i = 0; i < last->fPath.GetCount(); ++i) {
                if (LWayPoint* point = fpPathFinding->GetWayPoint(last->fPath[i]))
                    route.AddPoint(point->fPosition);
            }
            route.AddPoint(target.x, target.y);
            fpPath->SetPolygon(route);
        }
    }
    const LVector3& next = fpNavigation->GetNextPoint();
    fpVisibleTarget->SetPosition(next.x, next.y);
    fpTarget->SetPosition(target.x, target.y);
    if (fpSteering != nullptr) {
        const LVector3 facing = fpSteering->GetDirection();
        // 57.29578 turns radians into degrees. The angle from +y carries no side, so the sign of x
        // supplies it: facing (1, 0) gives 90 and facing (-1, 0) gives -90.
        float degrees = LVector2(0.0f, 1.0f).AngleTo(LVector2(facing.x, facing.y)) * 57.29578f;
        if (facing.x < 0.0f)
            degrees = -degrees;
        fpPlayer->SetRotation(degrees);
    }
    fpPlayer->SetPosition(position.x, position.y);
}
