/*
 * Turns a click on an exit into a walk and then a change of viewpoint or scene. Read fills the
 * exit's data; Navigate tests the condition, plays a line if there is one and picks a ground point
 * to walk to. The walk's callbacks, or Navigate itself when no walk is needed, lead to
 * StartTransition, which either changes the viewpoint or asks the screen manager for work that
 * ends in AtBlack. While other screens cover the scene the move is parked: fWaiting records that
 * the hotspot listens for frames, and OnFrame tries again.
 */
#include "scene/QZHotspotNavigate.h"

#include "LLine2.h"
#include "LPolygon.h"
#include "LVector3.h"
#include "QZScreenManager.h"
#include "Render/LGesturePlayer.h"
#include "Render/LNavigationRKV.h"
#include "Render/LPathFindingWeb.h"
#include "Render/LWayPoint.h"
#include "Sound/LISoundManager.h"
#include "Sound/LISoundPlayer.h"
#include "container/LPropertyList.h"
#include "container/LVectorFloat.h"
#include "memory/LMemoryManager.h"
#include "pda/QZPDAMinimized.h"
#include "scene/QZCharacter.h"
#include "scene/QZHotspotNavigateData.h"
#include "scene/QZNavigation.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "script/LScript.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LLog.h"
#include "time/LGameClock.h"
#include "ui/QZCursor.h"
#include "ui/QZSubtitle.h"
#include "util/QZListenerSwitch.h"
#include "util/QZOptions.h"

#include <cmath>

namespace {

// The order is fixed: CursorKindOf adds 5 to the index, so "left" gives 5, "top" 7 and
// "bottomright" 12.
const char16_t* const kDirections[8] = {u"left",    u"right",    u"top",        u"bottom",
                                        u"topleft", u"topright", u"bottomleft", u"bottomright"};

float Distance(const LVector2& aA, const LVector2& aB)
{
    const float dx = aA.x - aB.x;
    const float dy = aA.y - aB.y;
    return std::sqrt(dx * dx + dy * dy);
}

// The first walkable area of the camera, null when it has none.
const LPolygon* FirstBounds(LNavigationRKV* apNavigation, const LString& aCamera)
{
    if (apNavigation == nullptr)
        return nullptr;
    int count = 0;
    LPosBounds** bounds = nullptr;
    const LPolygon* area = nullptr;
    if (apNavigation->GetPosBoundsForCamera(aCamera, count, bounds) && count > 0 && bounds[0] != nullptr)
        area = &bounds[0]->fArea;
    // Only the array of pointers is freed here. The returned area is part of a bounds object, so
    // the caller must not delete it.
    delete[] bounds;
    return area;
}

// The first crossing of the ray with the area's outline.
bool FirstCrossing(const LPolygon* apArea, const LLine2& aRay, LVector2& aPoint)
{
    if (apArea == nullptr)
        return false;
    int count = 0;
    LVector2* points = nullptr;
    const bool found = apArea->Intersections(aRay, count, &points, false) && count > 0;
    // Without a crossing aPoint keeps its old value, which lets Navigate try a second area and
    // still fall back on the first point.
    if (found)
        aPoint = points[0];
    delete[] points;
    return found;
}

} // namespace

QZHotspotNavigate::QZHotspotNavigate() : fWaiting(false) {}

QZHotspotNavigate::~QZHotspotNavigate()
{
    if (fpVoicePlayer != nullptr) {
        if (QZSubtitle* subtitle = QZSubtitle::Get())
            subtitle->Hide();
    }
    if (fpLipSyncSpeaker != nullptr)
        fpLipSyncSpeaker->StopLipSync();
    fpLipSyncSpeaker = nullptr;
    // A hotspot destroyed while its move is parked must leave the frame manager, which would
    // otherwise call OnFrame on a deleted object.
    if (fWaiting)
        if (LFrameManager* frames = LFrameManager::GetExisting())
            frames->RemoveListener(this);
}

QZHotspotNavigateData* QZHotspotNavigate::GetNavigateData() const
{
    // The cast is unchecked and relies on Read having stored a QZHotspotNavigateData in
    // fpTypeData.
    return static_cast<QZHotspotNavigateData*>(fpTypeData);
}

int QZHotspotNavigate::CursorKindOf(const LString& aDirection)
{
    // The table is in lower case, so "TopLeft" is lowered first, matches index 4 and gives kind 9.
    const LString direction = aDirection.ToLower();
    for (int i = 0; i < 8; ++i)
        if (direction == LString(kDirections[i]))
            return 5 + i;
    return -1;
}

bool QZHotspotNavigate::Read(const LPropertyList& aEntry)
{
    fpVoicePlayer = nullptr;
    fTransitionStarted = false;
    if (!QZHotspot::Read(aEntry))
        return false;
    QZHotspotNavigateData* data = LNEW QZHotspotNavigateData();
    if (data == nullptr)
        return true;
    // The new data is installed before the list is read, so an entry without "typedata.navigate"
    // still leaves an exit with default values: no walk target, no condition and cursor kind -1.
    delete fpTypeData;
    fpTypeData = data;

    const LPropertyList* list = aEntry.GetList(LString(u"typedata.navigate"));
    if (list == nullptr) {
        LASSERT_FAILURE(u"'typedata.navigate' not found.");
        return true;
    }
    bool found = false;
    LString enabled = list->GetString(LString(u"enabled"), &found);
    if (!found)
        LASSERT_FAILURE(u"'type.navigate.enabled' not found.");
    data->fpEnabled = BuildScript(enabled);

    if (const LPropertyList* conditional = list->GetList(LString(u"conditional"))) {
        LString condition = conditional->GetString(LString(u"condition"), &found);
        // A conditional list without a condition still gets a script, because Navigate plays the
        // satisfied line only for exits whose fpCondition is set.
        data->fpCondition = BuildScript(found ? condition : LString(u"script[true]"));
        data->fSatisfied = conditional->GetVectorString(LString(u"satisfied"), &found);
        data->fUnsatisfied = conditional->GetVectorString(LString(u"unsatisfied"), &found);
    }

    data->fSceneId = list->GetString(LString(u"sceneid"), &found);
    data->fViewpointId = list->GetString(LString(u"viewpointid"), &found);
    // One of the two is enough: a viewpoint alone stays in this scene, a scene alone is shown as
    // LoadScene leaves it, and with both the viewpoint is set after loading.
    if (data->fSceneId.GetLength() == 0 && data->fViewpointId.GetLength() == 0)
        LASSERT_FAILURE(u"sceneid or viewpointid must be specified");

    LString waypointName = list->GetString(LString(u"targetwaypoint"), &found);
    if (found) {
        QZNavigation* navigation = QZNavigation::Get();
        LPathFindingWeb* paths = navigation != nullptr ? navigation->GetPathFinding() : nullptr;
        if (LWayPoint* waypoint = paths != nullptr ? paths->GetWayPoint(waypointName) : nullptr)
            data->fpWalkTarget = LNEW LVector2(waypoint->fPosition);
    }
    LVectorFloat position = list->GetVectorFloat(LString(u"targetpos"), &found);
    if (found) {
        // An explicit "targetpos" wins over the waypoint, whose point is freed first. Missing
        // numbers count as 0, so a list holding only 120 gives (120, 0).
        delete data->fpWalkTarget;
        data->fpWalkTarget = LNEW LVector2(position.GetCount() > 0 ? position[0] : 0.0f,
                                           position.GetCount() > 1 ? position[1] : 0.0f);
    }

    // A door of another scene puts the player beside the door that leads
    // back, which need not be where the target viewpoint starts him.
    LVectorFloat arrival = list->GetVectorFloat(LString(u"arrivalpos"), &found);
    // Unlike "targetpos", an arrival with fewer than two numbers is ignored, and AtBlack then
    // falls back on the start waypoint.
    if (found && arrival.GetCount() >= 2)
        data->fpArrival = LNEW LVector2(arrival[0], arrival[1]);

    LString direction = list->GetString(LString(u"cursordirection"), &found);
    if (!found) {
        LASSERT_FAILURE(u"'type.navigate.cursordirection' not found.");
    } else {
        data->fCursorKind = CursorKindOf(direction);
        if (data->fCursorKind < 0)
            LASSERT_FAILURE(u"Cursor id not found.");
    }
    return true;
}

bool QZHotspotNavigate::Read(LIStream&)
{
    LERROR(u"Read NYI.");
    return false;
}

bool QZHotspotNavigate::Write(LIStream&)
{
    LERROR(u"Write NYI.");
    return false;
}

void QZHotspotNavigate::UpdateCursor()
{
    const QZHotspotNavigateData* data = GetNavigateData();
    if (fpCursor == nullptr)
        return;
    if (fHovered)
        fpCursor->SetCursor(data != nullptr ? data->fCursorKind : -1, fId);
    else
        fpCursor->RestoreCursor(fId);
}

bool QZHotspotNavigate::PlayLine(const LVectorString& aLine, bool aDenial)
{
    // The line id is read without a check, so callers must pass a vector that is not empty;
    // Navigate tests the count before both calls.
    const LString lineId = aLine[0];
    // The listener is removed before the old player is deleted, so that cutting a line short is
    // not taken for its end in OnSoundDone.
    if (fpVoicePlayer != nullptr)
        fpVoicePlayer->RemoveListener(this);
    delete fpVoicePlayer;
    fpVoicePlayer = nullptr;
    LISoundManager* sounds = LISoundManager::Get();
    if (sounds != nullptr)
        fpVoicePlayer = sounds->CreateStream(LString(u"deniedNav"), LString(u"//sounds/") + lineId + u".ogg");
    if (fpVoicePlayer == nullptr)
        return false;
    ShowLineSubtitle(lineId);

    QZCharacter* speaker = nullptr;
    if (fpScene != nullptr)
        speaker = aLine.GetCount() >= 2 ? fpScene->FindCharacter(aLine[1]) : fpScene->GetPlayer();
    if (speaker != nullptr) {
        StartLineLipSync(lineId, speaker,
                         aDenial ? LString(u"//dataroot/phonemes/") + speaker->GetHeadType()
                                 : LString(u"//dataroot/phonemes/tn"));
        StartLineGesture(lineId, speaker);
    } else {
        // With no speaker neither the lip sync nor the gesture is started anew, so what an earlier
        // line left behind is cleared here.
        delete fpGesturePlayer;
        fpGesturePlayer = nullptr;
        fpLipSyncSpeaker = nullptr;
    }
    // Only a denial blocks the scene, and OnSoundDone gives input and hotspots back. A satisfied
    // line accompanies the walk and leaves input alone.
    if (aDenial) {
        if (QZScene* scene = QZSceneManager::Get()->GetCurrentScene()) {
            scene->SetInputEnabled(false);
            scene->SetHotspotsEnabled(false);
        }
        fVoicePlaying = true;
    }
    PlayLineMotion();
    // Listener and volume are set before Play, so even a very short line reports its end and
    // starts at the volume from the options.
    fpVoicePlayer->SetListener(this);
    if (QZOptions* options = QZOptions::Get())
        fpVoicePlayer->SetVolume(options->volume);
    fpVoicePlayer->Play();
    if (aDenial && fpCursor != nullptr)
        fpCursor->RestoreCursor(fId);
    return true;
}

void QZHotspotNavigate::Navigate(bool aDoubleClick)
{
    const QZHotspotNavigateData* data = GetNavigateData();
    if (data == nullptr)
        return;
    // A refused exit ends here: no walk is started and the scene does not change, whether or not
    // there is a denial line to play.
    if (data->fpCondition != nullptr && !Evaluate(data->fpCondition)) {
        if (data->fUnsatisfied.GetCount() > 0)
            PlayLine(data->fUnsatisfied, true);
        return;
    }
    // Another click while the line's player exists, or after an immediate transition has begun,
    // does not start the line again.
    if (data->fpCondition != nullptr && data->fSatisfied.GetCount() > 0 && fpVoicePlayer == nullptr &&
        !fTransitionStarted)
        PlayLine(data->fSatisfied, false);

    const int gait = aDoubleClick ? 2 : 1;
    QZNavigation* navigation = QZNavigation::Get();
    if (navigation == nullptr)
        return;
    auto walkTo = [this, navigation, gait](const LVector2& aTarget) {
        // The listener is set before Walk so that a walk ending at once would still be reported.
        // Within 40 units of the target OnWalkNear starts the move without waiting for the last
        // steps.
        navigation->SetListener(this);
        fWalkListener = true;
        navigation->Walk(aTarget, true, gait, true);
        navigation->SetNotifyDistance(40.0f);
    };
    if (data->fpWalkTarget != nullptr) {
        walkTo(*data->fpWalkTarget);
        return;
    }

    // No walk target: a point at the edge of the current view, on the way to
    // the target viewpoint.
    LShortestPath path;
    LPathFindingWeb* paths = navigation->GetPathFinding();
    QZCharacter* player = fpScene != nullptr ? fpScene->GetPlayer() : nullptr;
    LWayPoint* last = nullptr;
    if (navigation->FindPathToViewpoint(data->fViewpointId, path) && path.fPath.GetCount() > 0 && paths != nullptr)
        last = paths->GetWayPoint(path.fPath[path.fPath.GetCount() - 1]);
    if (last != nullptr && player != nullptr && fpScene != nullptr) {
        const LVector3 position = player->GetPosition();
        // Ground points are two-dimensional: a position of (10, 5, 30) becomes (10, 30), dropping
        // y.
        const LVector2 ground(position.x, position.z);
        const LVector2 end = last->fPosition;
        LVector2 start = ground;
        // The ray follows the last leg of the path. With waypoints A, B and C it runs from B
        // through C; with a single waypoint it starts at the player.
        if (path.fPath.GetCount() > 1)
            if (LWayPoint* before = paths->GetWayPoint(path.fPath[path.fPath.GetCount() - 2]))
                start = before->fPosition;
        const LLine2 ray(start, end, LLine2::kRay);
        LNavigationRKV* rkv = navigation->GetNavigation();
        const LPolygon* current = FirstBounds(rkv, fpScene->GetCameraId(fpScene->GetViewpoint()));
        const LPolygon* target = FirstBounds(rkv, fpScene->GetCameraId(data->fViewpointId));
        LVector2 point;
        bool found = FirstCrossing(current, ray, point);
        // When both cameras' areas contain the last waypoint, the crossing with the current area
        // counts only if it also lies in the target area. Otherwise the target's outline is tried,
        // and if the ray misses it, an earlier crossing stays in use.
        if (current != nullptr && target != nullptr && current->ContainsPoint(end) && target->ContainsPoint(end) &&
            !(found && target->ContainsPoint(point)))
            found = FirstCrossing(target, ray, point) || found;
        // From a player at (0, 0), the point (30, 40) is exactly 50 away and starts no walk, while
        // (60, 80) is 100 away and does. The limit exceeds the notify distance of 40, so such a
        // walk does not begin already near its end.
        if (found && Distance(point, ground) > 50.0f) {
            walkTo(point);
            return;
        }
    }
    // Near enough, or no way to the target viewpoint: move on at once.
    fTransitionStarted = true;
    StartTransition();
}

// The move waits while a screen covers the scene or another change of the
// screens is under way: it starts from the scene as the player sees it.
void QZHotspotNavigate::StartTransition()
{
    const QZHotspotNavigateData* data = GetNavigateData();
    if (data == nullptr)
        return;
    // This test comes before the clock is advanced, so a move that waits for many frames still
    // adds its 2.0 only once.
    if (fpScene != nullptr && !fpScene->IsShownAlone()) {
        QZSwitchListener(&LFrameManager::Get, static_cast<LFrameListener*>(this), fWaiting, true);
        return;
    }
    if (LGameClock* clock = LGameClock::Get())
        clock->AdvanceTime(2.0f, true);
    if (fpCursor != nullptr)
        fpCursor->RestoreCursor(LString());
    if (data->fSceneId.GetLength() == 0) {
        if (fpScene != nullptr)
            fpScene->GoToViewpoint(data->fViewpointId);
        return;
    }
    // The hotspot hands itself over as the work to do, so it must stay alive until AtBlack has
    // been called.
    if (QZScreenManager* screens = QZScreenManager::Get())
        screens->Ask(QZScreenRequest::Work(this, 0));
}

void QZHotspotNavigate::OnFrame()
{
    if (fpScene != nullptr && !fpScene->IsShownAlone())
        return;
    // Stops listening before the move starts, so later frames do not start it again and
    // StartTransition is free to register anew.
    QZSwitchListener(&LFrameManager::Get, static_cast<LFrameListener*>(this), fWaiting, false);
    StartTransition();
}

void QZHotspotNavigate::OnWalkDone(const LString&)
{
    // Leaves the navigation before moving on, so a walk that first comes near and then ends does
    // not start the transition twice. OnWalkNear passes through here for the same reason.
    if (QZNavigation* navigation = QZNavigation::Get())
        navigation->RemoveListener(this);
    fWalkListener = false;
    StartTransition();
}

void QZHotspotNavigate::OnWalkNear(const LString& aId)
{
    OnWalkDone(aId);
}

void QZHotspotNavigate::AtBlack(int)
{
    const QZHotspotNavigateData* data = GetNavigateData();
    if (data == nullptr)
        return;
    // Loading the scene deletes this hotspot with the old scene: only copies
    // are used from here on.
    const LString sceneId = data->fSceneId;
    const LString viewpointId = data->fViewpointId;
    const bool hasArrival = data->fpArrival != nullptr;
    const LVector2 arrival = hasArrival ? *data->fpArrival : LVector2(0.0f, 0.0f);
    QZSceneManager* manager = QZSceneManager::Get();
    if (manager == nullptr)
        return;
    // A result of 0 from LoadScene counts as failure, and the manager is then left to decide what
    // is shown; no fade is pushed.
    QZScene* scene = manager->LoadScene(sceneId, false, true) != 0 ? manager->GetCurrentScene() : nullptr;
    if (scene == nullptr) {
        manager->ShowAfterFailedLoad();
        return;
    }
    if (viewpointId.GetLength() > 0) {
        bool found = false;
        LString start;
        if (scene->fpDescription != nullptr)
            start = scene->fpDescription->GetString(LString(u"viewpoints.") + viewpointId + u".startwaypoint", &found);
        // The arrival point wins over the start waypoint, which takes two lookups. For viewpoint
        // "hall" the scene description's "viewpoints.hall.startwaypoint" may name "door", and
        // "door.coords" in waypoints.txt then gives the position. If either is missing, the
        // player's position is not set here.
        if (hasArrival) {
            manager->SetPlayerPosition(arrival);
        } else if (found) {
            LPropertyList waypoints;
            waypoints.LoadFromFile(scene->GetFolder() + u"waypoints.txt", true);
            bool hasCoords = false;
            LVectorFloat coords = waypoints.GetVectorFloat(start + u".coords", &hasCoords);
            if (hasCoords && coords.GetCount() >= 2)
                manager->SetPlayerPosition(LVector2(coords[0], coords[1]));
        }
        scene->SetViewpoint(viewpointId);
    }
    if (QZScreenManager* screens = QZScreenManager::Get()) {
        screens->Clear();
        screens->PushFade(scene);
    }
    if (QZPDAMinimized* bar = QZPDAMinimized::Get())
        bar->Show();
}

void QZHotspotNavigate::OnSoundDone(const LString&)
{
    // Ends the line, then undoes what a denial switched off in PlayLine. This also runs after a
    // satisfied line, since both kinds set this listener.
    FinishLine();
    if (QZScene* scene = QZSceneManager::Get()->GetCurrentScene()) {
        scene->SetInputEnabled(true);
        scene->SetHotspotsEnabled(true);
    }
}
