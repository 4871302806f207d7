// A click on the floor to the detective's side or behind him, as a hand
// makes it (the button held 0.1 s, frames of 16 ms), through the platform's
// synthetic mouse into the program started in process (PuzzleBench): he
// moves off his spot within half a second of the press, and ends where the
// click sent him.
#include "PuzzleBench.h"

#include "LMeshOctree.h"
#include "Render/LCamera.h"
#include "Render/LNavigationRKV.h"
#include "Render/LPathFindingWeb.h"
#include "Render/LPickRay.h"
#include "Render/LSteeringRKV.h"
#include "Render/LWayPoint.h"
#include "pda/QZPDAMinimized.h"
#include "scene/QZCharacter.h"
#include "scene/QZNavigation.h"

#include <cstdio>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

constexpr int kFrameMs16 = 16;
// Units off his spot that show he has set off (the walk stops within 4.0
// units of its target).
constexpr float kOffHisSpot = 4.0f;

class WalkStartTest : public PuzzleBench
{
protected:
    static QZScene* Scene() { return QZSceneManager::Get()->GetCurrentScene(); }
    static float Clock() { return LITimer::Get()->GetTime(); }
    static LNavigationRKV* Navigation() { return QZNavigation::Get()->GetNavigation(); }
    static LSteeringRKV* Steering() { return QZNavigation::Get()->GetSteering(); }
    static LVector2 Position()
    {
        const LVector3 at = Navigation()->GetPosition();
        return LVector2(at.x, at.y);
    }
    static LVector2 Facing()
    {
        const LVector3 facing = Steering()->GetDirection();
        return LVector2(facing.x, facing.y);
    }
    static float Distance(const LVector2& aA, const LVector2& aB) { return std::hypot(aA.x - aB.x, aA.y - aB.y); }
    // Signed angle in degrees from the facing to the direction, positive
    // counter-clockwise as the turns count it.
    static float AngleDegrees(const LVector2& aFacing, const LVector2& aDirection)
    {
        const float cross = aFacing.x * aDirection.y - aFacing.y * aDirection.x;
        const float dot = aFacing.x * aDirection.x + aFacing.y * aDirection.y;
        return std::atan2(cross, dot) * 57.29578f;
    }

    void Step() { Frame(kFrameMs16); }
    void StepFor(int aMilliseconds)
    {
        const float end = Clock() + aMilliseconds / 1000.0f;
        while (Clock() < end - 0.0005f)
            Step();
    }

    // The viewpoint loaded and shown, its fade over.
    bool Reach(const char16_t* apScene, const char16_t* apViewpoint)
    {
        if (QZSceneManager::Get()->LoadScene(LString(apScene), LString(apViewpoint)) == 0)
            return false;
        Settle();
        return Scene() != nullptr && Scene()->GetViewpoint() == LString(apViewpoint);
    }

    // Where the rays of the floor search's screen grid meet open floor (no
    // enabled hotspot or the bar takes the point): the picks depend only on
    // the camera, the scene's mesh and which hotspots are enabled, not on
    // where the detective stands, so a viewpoint's picks are made once and
    // made again whenever any of those changes.
    struct FloorPick
    {
        int x, y;
        LVector3 hit;
    };
    const std::vector<FloorPick>& OpenPicks()
    {
        std::vector<unsigned char> key;
        const auto add = [&key](const void* apBytes, size_t aSize) {
            const auto* bytes = static_cast<const unsigned char*>(apBytes);
            key.insert(key.end(), bytes, bytes + aSize);
        };
        const void* pointers[] = {Scene(), Scene()->GetCamera(), QZNavigation::Get()->GetMeshOctree(),
                                  QZPDAMinimized::GetExisting()};
        add(pointers, sizeof pointers);
        if (LCamera* camera = Scene()->GetCamera()) {
            add(&camera->GetView(), sizeof(LMatrix));
            add(&camera->GetProjection(), sizeof(LMatrix));
        }
        LVector* hotspots = Scene()->GetHotspots();
        for (int i = 0; hotspots != nullptr && i < hotspots->GetCount(); ++i) {
            auto* hotspot = static_cast<QZHotspot*>((*hotspots)[i]);
            const unsigned char enabled = hotspot->IsEnabled() ? 1 : 0;
            add(&hotspot, sizeof hotspot);
            add(&enabled, 1);
        }
        if (key != fPickKey) {
            fPickKey = key;
            fPicks.clear();
            for (int y = 590; y > 150; y -= 15) {
                for (int x = 20; x < 780; x += 15) {
                    LVector3 hit;
                    if (sceneplaces::OpenPick(x, y, hit))
                        fPicks.push_back({x, y, hit});
                }
            }
        }
        return fPicks;
    }
    std::vector<FloorPick> fPicks;
    std::vector<unsigned char> fPickKey;

    // A screen point of open floor (no hotspot takes it, the picker finds
    // floor there, and the navigation walks to that very point) whose ground
    // point lies aDegrees from the detective's facing, aNear to aFar units
    // away; the one whose angle comes nearest. False when none lies within
    // 12 degrees.
    bool FloorPointAt(float aDegrees, float aNear, float aFar, LVector2& aScreen, LVector2& aGround)
    {
        if (Scene() == nullptr)
            return false;
        const LVector2 from = Position(), facing = Facing();
        float best = 12.0f;
        bool found = false;
        for (const FloorPick& pick : OpenPicks()) {
            const LVector2 at{static_cast<float>(pick.x), static_cast<float>(pick.y)};
            const LVector2 ground(pick.hit.x, pick.hit.z);
            LVector2 valid;
            if (!Navigation()->GetValidTarget(ground, valid) || Distance(valid, ground) > 0.5f ||
                Distance(ground, from) < aNear || Distance(ground, from) > aFar)
                continue;
            const float off = std::fabs(AngleDegrees(facing, LVector2(ground.x - from.x, ground.y - from.y)) - aDegrees);
            if (std::min(off, 360.0f - off) < best) {
                best = std::min(off, 360.0f - off);
                aScreen = at;
                aGround = ground;
                found = true;
            }
        }
        return found;
    }

    // Stands the detective still at the waypoint, facing the direction.
    void StandAt(const LVector2& aPlace, const LVector2& aFacing)
    {
        if (Steering()->GetGait() != 0)
            Steering()->SetWalking(false, 0);
        Navigation()->SetPosition(LVector3(aPlace.x, aPlace.y, 0.0f));
        Steering()->SetDirection(aFacing);
        StepFor(300);
    }
};

// From waypoints of two rooms, the floor is clicked about 90 degrees to his
// right, 90 to his left and 180 behind him, where there is floor; from one
// of the riverbank's places the way to some of it bends. He leaves
// his spot walking within half a second of the press and comes to stand at
// the point clicked, facing the way his last steps went.
TEST_F(WalkStartTest, AFloorClickToHisSideOrBehindMovesHimWithinHalfASecond)
{
    struct Room
    {
        const char16_t* scene;
        const char16_t* viewpoint;
        std::vector<const char16_t*> places;
    };
    const Room kRooms[] = {{u"case02/orsel_apt_upstairs", u"vp01", {}},
                           {u"case01/riverbank", u"vp01", {u"wp_front", u"wp_table", u"wp_venn_1"}}};
    // Waypoints a room without names of its own is tried from: its first.
    constexpr int kPlaces = 3;
    const float kAngles[] = {-90.0f, 90.0f, 180.0f};
    const bool trace = std::getenv("VEXA_WALK_TRACE") != nullptr;
    int walks = 0, bends = 0;
    int byAngle[3] = {0, 0, 0};
    float slowest = 0.0f;
    for (const Room& room : kRooms) {
        const std::string roomName = Narrow(LString(room.scene)) + " " + Narrow(LString(room.viewpoint));
        ASSERT_TRUE(Reach(room.scene, room.viewpoint)) << roomName;
        LPathFindingWeb* paths = QZNavigation::Get()->GetPathFinding();
        ASSERT_NE(paths, nullptr);
        std::vector<LWayPoint*> places;
        for (const char16_t* name : room.places)
            places.push_back(paths->GetWayPoint(LString(name)));
        for (int w = 0; room.places.empty() && w < kPlaces && w < paths->GetWayPointCount(); ++w)
            places.push_back(paths->GetWayPoint(w));
        for (LWayPoint* waypoint : places) {
            ASSERT_NE(waypoint, nullptr) << roomName;
            const LVector2 place = waypoint->fPosition;
            for (int a = 0; a < 3; ++a) {
                const float degrees = kAngles[a];
                // He faces along the room's x axis.
                StandAt(place, LVector2(1.0f, 0.0f));
                LVector2 screen, target;
                if (!FloorPointAt(degrees, 120.0f, 700.0f, screen, target))
                    continue;
                const std::string what = roomName + " from " + Narrow(waypoint->fName) + ", floor " +
                                         std::to_string(int(degrees)) + " degrees off";
                MoveTo(screen.x, screen.y, [this] { Step(); });
                StandAt(place, LVector2(1.0f, 0.0f));
                LVector2 first;
                if (Navigation()->GetFirstPoint(target, first) && Distance(first, target) > 1.0f)
                    ++bends;
                const LVector2 start = Position();
                compat::testing::PressButton(Window(), compat::testing::MouseButton::Left);
                const float pressed = Clock();
                // When he is first more than a step's fraction off his spot,
                // and when the walk first carries him forward.
                float moved = -1.0f, advancing = -1.0f;
                std::vector<LVector2> trail;
                for (int i = 0; Clock() - pressed < 20.0f; ++i) {
                    if (i == 6)
                        compat::testing::ReleaseButton(Window(), compat::testing::MouseButton::Left);
                    Step();
                    const float t = Clock() - pressed;
                    trail.push_back(Position());
                    if (moved < 0.0f && Distance(Position(), start) > kOffHisSpot)
                        moved = t;
                    if (advancing < 0.0f && Steering()->GetGait() != 0 && !Steering()->IsTurningInPlace())
                        advancing = t;
                    if (trace)
                        std::printf("%s t=%.3f pos=%.1f,%.1f turning=%d gait=%d inplace=%d\n", what.c_str(), t,
                                    Position().x, Position().y, Scene()->GetPlayer()->IsTurning() ? 1 : 0,
                                    Steering()->GetGait(), Steering()->IsTurningInPlace() ? 1 : 0);
                    if (i > 6 && advancing >= 0.0f && Steering()->GetGait() == 0 && !Scene()->GetPlayer()->IsTurning())
                        break;
                }
                if (trace)
                    std::printf("%s: off his spot %.3f s, walking forward %.3f s\n", what.c_str(), moved, advancing);
                ++walks;
                ++byAngle[a];
                slowest = std::max(slowest, std::max(moved, advancing));
                EXPECT_GE(moved, 0.0f) << what << ": he never moves";
                EXPECT_LE(moved, 0.5f) << what << ": he moves off his spot only " << moved << " s after the press";
                EXPECT_GE(advancing, 0.0f) << what << ": he never walks forward";
                EXPECT_LE(advancing, 0.5f) << what << ": he walks forward only " << advancing << " s after the press";
                EXPECT_EQ(Steering()->GetGait(), 0) << what << ": he is still walking";
                EXPECT_LT(Distance(Position(), target), 6.0f) << what << ": he stops away from the point clicked";
                // He faces the way his last steps went.
                LVector2 from = trail.back();
                for (auto it = trail.rbegin(); it != trail.rend() && Distance(*it, trail.back()) < 20.0f; ++it)
                    from = *it;
                if (Distance(from, trail.back()) > 10.0f) {
                    const float off = AngleDegrees(Facing(), LVector2(trail.back().x - from.x, trail.back().y - from.y));
                    EXPECT_LT(std::fabs(off), 20.0f) << what << ": he ends facing " << off << " degrees off his way";
                }
            }
        }
    }
    if (trace)
        std::printf("%d walks (%d bending), the slowest start %.3f s\n", walks, bends, slowest);
    EXPECT_GE(walks, 10);
    EXPECT_GT(bends, 0);
    for (int a = 0; a < 3; ++a)
        EXPECT_GT(byAngle[a], 0) << "no floor " << kAngles[a] << " degrees off";
}

} // namespace VEXA_FILE_NAMESPACE
