// The walk controller on the loaded sample scene as committed: walks on the manual clock with the real navigation,
// steering and player, the one walk listener, the near notice, the three
// legs over a flight of stairs, and a set-up without depth mesh.
#include "SceneFixture.h"
#include "TestLog.h"

#include "LVector2.h"
#include "LVector3.h"
#include "Render/LNavigationRKV.h"
#include "Render/LPathFindingWeb.h"
#include "Render/LSteeringRKV.h"
#include "Render/LWayPoint.h"
#include "TestText.h"
#include "container/LString.h"
#include "scene/QZCharacter.h"
#include "scene/QZNavigation.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "scene/QZWalkListener.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include <string>
#include <utility>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::MatchesRegex;
using ::testing::Pair;

std::string Assert(const std::string& aMessage)
{
    return testlog::LinePattern("ASSERT FAILURE: ", "game/scene/QZNavigation.cpp", aMessage);
}

class NoteListener : public QZWalkListener
{
public:
    void OnWalkDone(const LString& aId) override { notes.push_back("done" + std::to_string(aId.GetLength())); }
    void OnWalkNear(const LString& aId) override { notes.push_back("near" + std::to_string(aId.GetLength())); }
    std::vector<std::string> notes;
};

class NavigationTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        fpScene = LoadEntered();
        ASSERT_NE(fpScene, nullptr);
        fpController = QZNavigation::Get();
    }
    LNavigationRKV* Navigation() { return fpController->GetNavigation(); }
    LSteeringRKV* Steering() { return fpController->GetSteering(); }
    // Frames until the steering stands (at most aLimit); the frame count.
    int WalkOut(int aLimit)
    {
        int frames = 0;
        do {
            Frames(1);
            ++frames;
        } while (Steering()->IsMoving() && frames < aLimit);
        return frames;
    }

    QZScene* fpScene = nullptr;
    QZNavigation* fpController = nullptr;
};

TEST_F(NavigationTest, TheListenerHearsTheEndOfOneWalkAndIsForgotten)
{
    const LVector3 start = Navigation()->GetPosition();
    EXPECT_FLOAT_EQ(start.x, -400.0f);
    EXPECT_FLOAT_EQ(start.y, 400.0f);
    NoteListener listener;
    EXPECT_TRUE(fpController->SetListener(&listener));
    EXPECT_TRUE(fpController->Walk(LVector2(-400.0f, 250.0f), false, 1, true));
    EXPECT_EQ(Steering()->GetGait(), 1);
    EXPECT_LT(WalkOut(3000), 3000);
    EXPECT_THAT(listener.notes, ElementsAre("done0"));
    EXPECT_EQ(fpController->GetListener(), nullptr);
    EXPECT_NEAR(Navigation()->GetPosition().y, 250.0f, 4.0f);
    // The player stands where the navigation put him.
    EXPECT_NEAR(fpScene->GetPlayer()->GetPosition().z, Navigation()->GetPosition().y, 0.01f);

    fpController->Walk(LVector2(-400.0f, 350.0f), false, 2, true);
    EXPECT_EQ(Steering()->GetGait(), 2);
    WalkOut(3000);
    EXPECT_THAT(listener.notes, ElementsAre("done0"));
}

TEST_F(NavigationTest, WithANotifyDistanceOnlyTheNearNoticeComes)
{
    NoteListener listener;
    fpController->SetNotifyDistance(40.0f); // no listener yet: ignored
    fpController->SetListener(&listener);
    fpController->SetNotifyDistance(40.0f);
    fpController->Walk(LVector2(-400.0f, 100.0f), false, 1, true);
    int frames = 0;
    // How far he walks in a frame.
    float step = 0.0f;
    while (listener.notes.empty() && frames < 4000) {
        const float before = fpScene->GetPlayer()->GetPosition().z;
        Frames(1);
        step = std::abs(fpScene->GetPlayer()->GetPosition().z - before);
        ++frames;
    }
    ASSERT_THAT(listener.notes, ElementsAre("near0"));
    // Within the distance, told within two frames' walk of it.
    const LVector3& at = fpScene->GetPlayer()->GetPosition();
    EXPECT_GT(step, 0.0f);
    EXPECT_LT(std::abs(at.z - 100.0f), 40.0f);
    EXPECT_GT(std::abs(at.z - 100.0f), 40.0f - 2.0f * step);
    WalkOut(3000);
    EXPECT_THAT(listener.notes, ElementsAre("near0"));
}

// A listener that sets itself again while it hears the near notice is still
// forgotten once told: the end of the walk tells nobody.
TEST_F(NavigationTest, AListenerSetDuringTheNearNoticeIsForgottenToo)
{
    class Again : public NoteListener
    {
    public:
        void OnWalkNear(const LString& aId) override
        {
            NoteListener::OnWalkNear(aId);
            QZNavigation::Get()->SetListener(this);
        }
    } listener;
    fpController->SetListener(&listener);
    fpController->SetNotifyDistance(40.0f);
    fpController->Walk(LVector2(-400.0f, 100.0f), false, 1, true);
    WalkOut(4000);
    EXPECT_THAT(listener.notes, ElementsAre("near0"));
    EXPECT_EQ(fpController->GetListener(), nullptr);
}

// With a listener each leg ends at the near notice of 30; without one at the
// arrival. The scene takes clicks all the way.
TEST_F(NavigationTest, AWalkOverTheStairsRunsInThreeLegs)
{
    for (bool withListener : {true, false}) {
        // In cam02's area, by the foot of the stairs, nearer wp_bottom than
        // any other waypoint; the target lies beyond the top, nearest
        // wp_top: the planned path is wp_bottom, wp_top.
        QZSceneManager::Get()->SetPlayerPosition(LVector2(210.0f, -360.0f));
        fpScene->SetViewpoint(LString(u"vp02"));
        ASSERT_TRUE(fpScene->IsInputEnabled());
        // An ambient gesture at the switch would make the walk-turn wait.
        fpScene->GetPlayer()->SetAmbientPaused(true);
        NoteListener listener;
        if (withListener)
            fpController->SetListener(&listener);
        ASSERT_TRUE(fpController->Walk(LVector2(450.0f, -420.0f), false, 1, true));

        std::vector<std::pair<int, bool>> legs;
        int frames = 0;
        int standing = 0;
        while (listener.notes.empty() && standing < 100 && frames < 10000) {
            Frames(1);
            ++frames;
            const std::pair<int, bool> leg(Steering()->GetGait(), fpScene->IsInputEnabled());
            if (Steering()->IsMoving() && (legs.empty() || legs.back() != leg))
                legs.push_back(leg);
            standing = Steering()->IsMoving() ? 0 : standing + 1;
        }
        EXPECT_THAT(legs, ElementsAre(Pair(1, true), Pair(3, true), Pair(1, true))) << withListener;
        if (withListener) {
            EXPECT_THAT(listener.notes, ElementsAre("done0"));
        }
        WalkOut(3000);
        EXPECT_NEAR(Navigation()->GetPosition().x, 450.0f, 4.0f);
        EXPECT_NEAR(Navigation()->GetPosition().y, -420.0f, 4.0f);
        EXPECT_TRUE(fpScene->IsInputEnabled());
    }
}

// A new walk asked for on the flight of stairs (a click there) lets the
// player climb on and then walks him to the new target, down the stairs
// again when it lies below them; one asked for on
// the way to the flight replaces the stairs walk. The listener set last is
// told once, at the new target.
TEST_F(NavigationTest, ANewWalkOnTheStairsGoesOnFromTheTopOneBeforeThemReplacesThem)
{
    for (bool onTheFlight : {true, false}) {
        QZSceneManager::Get()->SetPlayerPosition(LVector2(210.0f, -360.0f));
        fpScene->SetViewpoint(LString(u"vp02"));
        fpScene->GetPlayer()->SetAmbientPaused(true);
        NoteListener first;
        NoteListener second;
        fpController->SetListener(&first);
        ASSERT_TRUE(fpController->Walk(LVector2(450.0f, -420.0f), false, 1, true));
        // Up to the climb, or some way toward the foot of the stairs.
        for (int frames = 0; frames < 10000; ++frames) {
            if (onTheFlight ? fpController->IsOnStairs() : Steering()->IsMoving())
                break;
            Frames(1);
        }
        Frames(onTheFlight ? 5 : 10);
        ASSERT_EQ(fpController->IsOnStairs(), onTheFlight);
        // Below the stairs, nearest wp_bottom: from the top he comes down
        // them again.
        const LVector2 target(180.0f, -350.0f);
        fpController->ForgetListener();
        fpController->SetListener(&second);
        ASSERT_TRUE(fpController->Walk(target, true, 1, true));
        for (int frames = 0; second.notes.empty() && frames < 10000; ++frames)
            Frames(1);
        EXPECT_TRUE(first.notes.empty()) << onTheFlight;
        EXPECT_THAT(second.notes, ElementsAre("done0")) << onTheFlight;
        EXPECT_NEAR(Navigation()->GetPosition().x, target.x, 4.0f) << onTheFlight;
        EXPECT_NEAR(Navigation()->GetPosition().y, target.y, 4.0f) << onTheFlight;
        EXPECT_FALSE(fpController->IsOnStairs());
    }
}

// A walk that starts on the top stair waypoint turns toward the foot of the
// stairs before it goes down them: while he turns, the leg's near notice
// measures from the foot, not from the top where he stands, so the stairs
// leg is not skipped and the last leg reaches the target.
TEST_F(NavigationTest, AWalkFromTheTopStairTurnsDownTheStairsAndGoesOn)
{
    QZSceneManager::Get()->SetPlayerPosition(LVector2(390.0f, -300.0f));
    fpScene->SetViewpoint(LString(u"vp02"));
    fpScene->GetPlayer()->SetAmbientPaused(true);
    NoteListener listener;
    fpController->SetListener(&listener);
    // Below the stairs, nearest wp_bottom.
    const LVector2 target(180.0f, -350.0f);
    ASSERT_TRUE(fpController->Walk(target, true, 1, true));
    std::vector<std::pair<int, bool>> legs;
    int frames = 0;
    while (listener.notes.empty() && frames < 10000) {
        Frames(1);
        ++frames;
        const std::pair<int, bool> leg(Steering()->GetGait(), fpScene->IsInputEnabled());
        if (Steering()->IsMoving() && (legs.empty() || legs.back() != leg))
            legs.push_back(leg);
    }
    EXPECT_THAT(legs, ElementsAre(Pair(1, true), Pair(4, true), Pair(1, true)));
    EXPECT_THAT(listener.notes, ElementsAre("done0"));
    EXPECT_NEAR(Navigation()->GetPosition().x, target.x, 4.0f);
    EXPECT_NEAR(Navigation()->GetPosition().y, target.y, 4.0f);
    EXPECT_TRUE(fpScene->IsInputEnabled());
}

TEST_F(NavigationTest, TheControllerKeepsOneListenerAtATime)
{
    NoteListener first, second;
    testlog::Clear();
    EXPECT_FALSE(fpController->SetListener(nullptr));
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(Assert("SetListener failure. NULL arg."))));
    EXPECT_TRUE(fpController->SetListener(&first));
    EXPECT_TRUE(fpController->SetListener(&second));
    EXPECT_FALSE(fpController->RemoveListener(&first));
    EXPECT_EQ(fpController->GetListener(), &second);
    EXPECT_TRUE(fpController->RemoveListener(&second));
    EXPECT_EQ(fpController->GetListener(), nullptr);
}

TEST_F(NavigationTest, ViewpointsAndPathsAreThoseOfTheCamerasAreas)
{
    EXPECT_TRUE(fpController->IsInViewpoint(LString(u"vp01")));
    EXPECT_FALSE(fpController->IsInViewpoint(LString(u"vp02")));
    LShortestPath path;
    ASSERT_TRUE(fpController->FindPathToViewpoint(LString(u"vp02"), path));
    std::vector<std::string> names;
    for (int i = 0; i < path.fPath.GetCount(); ++i)
        names.push_back(Narrow(fpController->GetPathFinding()->GetWayPoint(path.fPath[i])->fName));
    // Over the yard to wp_mid and its link to the landing's floor.
    EXPECT_THAT(names, ElementsAre("wp_door", "wp_mid", "wp_ramp"));

    Navigation()->SetPosition(LVector3(-50.0f, 0.0f, 0.0f));
    EXPECT_TRUE(fpController->PlaceAtStartWaypoint());
    EXPECT_FLOAT_EQ(Navigation()->GetPosition().x, -400.0f);
    EXPECT_FLOAT_EQ(Navigation()->GetPosition().y, 400.0f);
}

TEST_F(NavigationTest, ASceneWithoutDepthMeshKeepsThePreviousObjects)
{
    LNavigationRKV* navigation = Navigation();
    LSteeringRKV* steering = Steering();
    // The scene gives the controller no depth mesh.
    LDrawElement* mesh = fpScene->fpDepthMesh;
    fpScene->fpDepthMesh = nullptr;
    testlog::Clear();
    EXPECT_FALSE(fpController->SetScene(fpScene));
    EXPECT_THAT(LogLines(), Contains(MatchesRegex(Assert("SetScene failure. No depth mesh found."))));
    EXPECT_EQ(Navigation(), navigation);
    EXPECT_EQ(Steering(), steering);
    fpScene->fpDepthMesh = mesh;

    // After Clear, the same failure leaves nothing to link.
    fpController->Clear();
    fpScene->fpDepthMesh = nullptr;
    EXPECT_FALSE(fpController->SetScene(fpScene));
    EXPECT_EQ(Steering(), nullptr);
    EXPECT_EQ(Navigation(), nullptr);
    fpScene->fpDepthMesh = mesh;
}

// The witness stands in a hole of the yard's floor, with waypoints round it:
// a walk across the yard whose straight line passes her goes round her,
// keeping the detective's feet two figures' reach (2 x 27.6) from hers on
// every frame, and still arrives; a floor click on her very spot (or beside
// it) walks him to the hole's edge, outside her figure, where he stops.
TEST_F(NavigationTest, AWalkPastThePersonGoesRoundHerFigure)
{
    QZCharacter* witness = fpScene->FindCharacter(LString(u"venn"));
    ASSERT_NE(witness, nullptr);
    ASSERT_TRUE(witness->IsCharacterActive());
    const LVector3 feet = witness->GetPosition();
    const float apart = 55.0f;
    auto clearance = [&]() {
        const LVector3& at = Navigation()->GetPosition();
        return std::hypot(at.x - feet.x, at.y - feet.z);
    };
    struct Walk
    {
        LVector2 from, to;
        bool arrives;
    };
    // Each straight line passes within a few units of her feet.
    auto by = [&](float aX, float aZ) { return LVector2(feet.x + aX, feet.z + aZ); };
    const Walk walks[] = {
        {by(-160.0f, 100.0f), by(160.0f, -100.0f), true},
        {by(160.0f, -100.0f), by(-160.0f, 100.0f), true},
        {by(0.0f, -140.0f), by(0.0f, 160.0f), true},
        {by(-140.0f, 0.0f), by(140.0f, 10.0f), true},
        {by(-160.0f, 100.0f), by(0.0f, 0.0f), false},
        {by(140.0f, -50.0f), by(20.0f, -10.0f), false},
    };
    for (const Walk& walk : walks) {
        const std::string what = std::to_string(int(walk.from.x)) + "," + std::to_string(int(walk.from.y)) + " to " +
                                 std::to_string(int(walk.to.x)) + "," + std::to_string(int(walk.to.y));
        Navigation()->SetPosition(LVector3(walk.from.x, walk.from.y, 0.0f));
        Frames(1);
        ASSERT_TRUE(fpController->Walk(walk.to, true, 1, true)) << what;
        float nearest = clearance();
        int frames = 0;
        do {
            Frames(1);
            nearest = std::min(nearest, clearance());
        } while ((Steering()->IsMoving() || fpScene->GetPlayer()->IsTurning()) && ++frames < 8000);
        EXPECT_LT(frames, 8000) << what << ": he never stops";
        EXPECT_GE(nearest, apart) << what;
        const LVector3& at = Navigation()->GetPosition();
        if (walk.arrives)
            EXPECT_LT(std::hypot(at.x - walk.to.x, at.y - walk.to.y), 5.0f) << what;
        else
            EXPECT_LT(clearance(), 70.0f) << what << ": he stops at her, not elsewhere";
    }
}

} // namespace VEXA_FILE_NAMESPACE
