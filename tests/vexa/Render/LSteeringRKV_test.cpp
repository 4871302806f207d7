// The steering walking the real character on the manual clock: arrival,
// turning on the spot, capped steps, gait changes and a missing move clip.
#include "GraphicsFixture.h"
#include "SampleData.h"
#include "TestLog.h"
#include "WalkDoubles.h"
#include "Math/LMatrixUtilDX9Creator.h"
#include "Render/LAnimationCtrl.h"
#include "Render/LAnimationSlot.h"
#include "Render/LCharacter.h"
#include "Render/LNavigationRKV.h"
#include "Render/LSteeringRKV.h"
#include "Render/LTextureManager.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "stdlib/LFrameManager.h"
#include "testing.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

// Drives a real character along points the tests set by hand, one frame at a time on a manual
// clock, and checks where it stands, how it faces, which clip it plays and what is logged. SetUp
// loads the character from the sample data and ties it, a navigation object and a listener to the
// steering. A test then calls Place, starts a walk with SetWalking and calls Frame, which moves
// the clock and lets the steering act. The clock goes manual before the character and the steering
// are made.
class SteeringTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        LRegistry::Get()->AddCreator(LNEW LMatrixUtilDX9Creator());
        compat::testing::SetManualTime(10000);
        ASSERT_TRUE(sampledata::MountRoots());
        // A relative texture path is refused while the manager has no root, so the root is set
        // before the character is created.
        ASSERT_TRUE(LTextureManager::Get()->SetRoot(LString(u"//textures")));
        ASSERT_TRUE(fDescription.LoadFromFile(LString(u"//characters/detective.txt"), true));
        fpCharacter.reset(new LCharacter());
        ASSERT_TRUE(Walker().Create(fDescription, nullptr));
        fpNavigation = new LNavigationRKV();
        fpNavigation->SetListener(&fListener);
        fpSteering.reset(new LSteeringRKV());
        Steer().SetDefaultGaits();
        Steer().SetNavigation(fpNavigation);
        ASSERT_TRUE(Steer().SetCharacter(&Walker()));
        testlog::Clear();
    }
    void TearDown() override
    {
        // The steering was given plain pointers to the character and the navigation, so it goes
        // first. This also runs after an ASSERT failed in SetUp; empty unique_ptrs and a null
        // fpNavigation make the three releases harmless then.
        fpSteering.reset();
        fpCharacter.reset();
        delete fpNavigation;
        GraphicsTest::TearDown();
        compat::testing::UseSystemTime();
    }
    // Writes the next point straight through the reference GetNextPoint returns, so a test can
    // choose it apart from the target. The tests work in the x-y plane, so z stays 0.
    void Place(LVector2 aPosition, LVector2 aNext, LVector2 aTarget)
    {
        fpNavigation->SetPosition(LVector3(aPosition.x, aPosition.y, 0.0f));
        fpNavigation->GetNextPoint() = LVector3(aNext.x, aNext.y, 0.0f);
        fpNavigation->SetTarget(LVector3(aTarget.x, aTarget.y, 0.0f));
    }
    static void Frame(int aMilliseconds)
    {
        // The clock moves before the listeners are told; the other way round they would act on the
        // time of the previous frame.
        compat::testing::AdvanceManualTime(static_cast<DWORD>(aMilliseconds));
        LFrameManager::Get()->NotifyListeners();
    }
    LVector2 Position() { return LVector2(fpNavigation->GetPosition().x, fpNavigation->GetPosition().y); }
    LAnimation* Primary() { return Walker().GetAnimationCtrl()->GetSlot(0)->clip; }

    LPropertyList fDescription;
    std::unique_ptr<LCharacter> fpCharacter;
    LNavigationRKV* fpNavigation = nullptr;
    std::unique_ptr<LSteeringRKV> fpSteering;
    walkdoubles::Listener fListener;
    LCharacter& Walker() { return *fpCharacter; }
    LSteeringRKV& Steer() { return *fpSteering; }
};

TEST_F(SteeringTest, ATargetWithinFourUnitsStopsTheWalkOnItsFirstFrame)
{
    // Three units lie between walker and target, inside the arrival distance of 4, so the first
    // frame must stop the walk before any step. At 14.4 units a second, 50 ms would otherwise
    // carry it 0.72 units.
    Place(LVector2(0, 0), LVector2(3, 0), LVector2(3, 0));
    EXPECT_TRUE(Steer().SetWalking(true, 1));
    EXPECT_EQ(Primary(), Walker().GetMoveClip(0)->fpClip);
    EXPECT_FLOAT_EQ(Steer().GetSpeed(), 1.2f * 12.0f);
    Frame(50);
    EXPECT_FALSE(Steer().IsMoving());
    EXPECT_EQ(Steer().GetGait(), 0);
    EXPECT_EQ(Steer().GetSpeed(), 0.0f);
    EXPECT_EQ(Primary(), Walker().GetIdleAnimation());
    EXPECT_EQ(Walker().GetAnimationCtrl()->GetSlot(0)->weightSpeed, -8.0f);
    EXPECT_FALSE(fpNavigation->IsActive());
    EXPECT_EQ(fListener.fStops, 1);
    EXPECT_EQ(Position().x, 0.0f);
    // Not a frame listener any more: later frames move nothing.
    fpNavigation->SetTarget(LVector3(100, 0, 0));
    Frame(50);
    EXPECT_EQ(Position().x, 0.0f);
    EXPECT_EQ(fListener.fStops, 1);
}

TEST_F(SteeringTest, AWalkTurnsOnTheSpotThenStepsAtMostToTheNextPoint)
{
    // Facing (0, 1), the next point straight to the right: 90 degrees off.
    Place(LVector2(0, 0), LVector2(5, 0), LVector2(100, 0));
    Steer().SetWalking(true, 1);
    const float speed = 1.2f * 12.0f;
    // At 0.7 pi rad a second a 50 ms frame turns 0.110 rad. With the factor at 1, 1.2, 1.44 and so
    // on, seven frames add up to 1.42 rad and eight to 1.81, so the quarter turn of 1.571 needs at
    // least eight.
    int turningFrames = 0;
    bool advanced = false;
    for (int frame = 0; frame < 80; ++frame) {
        const LVector2 before = Position();
        Frame(50);
        const LVector2 after = Position();
        const float moved = after.Distance(before);
        if (!advanced && moved == 0.0f) {
            ++turningFrames;
            continue;
        }
        if (!advanced) {
            advanced = true;
            LVector3 facing = Steer().GetDirection();
            EXPECT_LT(LVector2(facing.x, facing.y).AngleTo(LVector2(1, 0)), 0.001f);
            EXPECT_FALSE(Steer().IsTurningInPlace());
        }
        EXPECT_LE(moved, 0.05f * speed + 1e-4f);
        // Nothing moves the next point on, so the walker has to stay at x = 5 for the rest of the
        // 80 frames, although the target is at 100.
        EXPECT_LE(after.x, 5.0f + 1e-4f);
    }
    EXPECT_TRUE(advanced);
    // pi/2 at 0.7 pi rad/s would take 14 frames of 50 ms; the next point
    // being nearer than the turn needs, the factor grows by 1.2 a frame.
    EXPECT_GE(turningFrames, 8);
    EXPECT_GT(Steer().GetTurnFactor(), 1.0f);
    EXPECT_NEAR(Position().x, 5.0f, 1e-3f);
}

TEST_F(SteeringTest, EveryGaitArrivesFromAnyStartAngleAtSteadyFrameTimes)
{
    // Once the turn factor passes 2.0 a frame's turn must still stop at the
    // remaining angle; an overshoot swings the walker to and fro on the spot.
    const float pi = 3.14159265f;
    for (int gait = 1; gait <= 4; ++gait) {
        for (int milliseconds : {16, 33}) {
            for (int start = 0; start < 24; ++start) {
                SCOPED_TRACE(testing::Message() << "gait " << gait << ", " << milliseconds << " ms, start "
                                                << start);
                // Steps of 15 degrees from -174.45. The 0.37 keeps each start off the exact
                // directions towards and away from the target; start 12, for instance, gives 5.55
                // degrees.
                const float angle = -pi + (2.0f * pi) * (static_cast<float>(start) + 0.37f) / 24.0f;
                Place(LVector2(0, 0), LVector2(30, 0), LVector2(30, 0));
                Steer().SetDirection(LVector2(std::cos(angle), std::sin(angle)));
                const int stopsBefore = fListener.fStops;
                Steer().SetWalking(true, gait);
                int frames = 0;
                float largestTurnPastAim = 0.0f;
                // Caps a walk at 20 simulated seconds, 1250 frames of 16 ms or 606 of 33, so a
                // walker that swings without arriving fails the test instead of hanging it.
                while (Steer().IsMoving() && frames < 20000 / milliseconds) {
                    const LVector2 before = Position();
                    const LVector3 facing = Steer().GetDirection();
                    const float remaining = LVector2(facing.x, facing.y).AngleTo(LVector2(30, 0) - before);
                    Frame(milliseconds);
                    ++frames;
                    const LVector3 turned = Steer().GetDirection();
                    const float turn = LVector2(facing.x, facing.y).AngleTo(LVector2(turned.x, turned.y));
                    // Positive when the frame turned farther than the angle left before it: 0.5
                    // rad turned with 0.3 left gives 0.2, far over the 0.001 allowed below.
                    largestTurnPastAim = std::max(largestTurnPastAim, turn - remaining);
                }
                EXPECT_FALSE(Steer().IsMoving());
                EXPECT_EQ(fListener.fStops, stopsBefore + 1);
                EXPECT_LT(Position().Distance(LVector2(30, 0)), 4.0f);
                EXPECT_LT(largestTurnPastAim, 1e-3f);
            }
        }
    }
}

TEST_F(SteeringTest, ANewGaitWhileWalkingSwapsClipAndSpeedAndResetsTheTurnFactor)
{
    // A next point that close cannot be reached turning at the walk's rate.
    Place(LVector2(0, 0), LVector2(0.5f, -0.1f), LVector2(100, 0));
    Steer().SetWalking(true, 1);
    Frame(50);
    Frame(50);
    Frame(50);
    // Three frames hold two raises of 1.2, hence 1.44. They turn about 0.4 rad of the 1.77 needed,
    // so the walker is still on the spot when the gait changes.
    EXPECT_FLOAT_EQ(Steer().GetTurnFactor(), 1.2f * 1.2f);
    EXPECT_TRUE(Steer().IsTurningInPlace());
    Steer().SetWalking(true, 2);
    EXPECT_EQ(Steer().GetGait(), 2);
    EXPECT_FLOAT_EQ(Steer().GetSpeed(), 3.0f * 12.0f);
    EXPECT_EQ(Steer().GetTurnFactor(), 1.0f);
    EXPECT_TRUE(Steer().IsTurningInPlace());
    // Move clips count from 0 and gaits from 1, so gait 2 plays clip 1.
    EXPECT_EQ(Primary(), Walker().GetMoveClip(1)->fpClip);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(SteeringTest, AGaitWithoutMoveClipKeepsTheClipAndWalksTheTableSpeed)
{
    // Works on a copy, so fDescription keeps the list removed here. Without it the character has
    // three move clips, and gait 4 would need the fourth.
    LPropertyList description(fDescription);
    ASSERT_TRUE(description.RemoveList(LString(u"animations.move.stairsdown"), nullptr));
    LCharacter character;
    ASSERT_TRUE(character.Create(description, nullptr));
    ASSERT_EQ(character.GetMoveClipCount(), 3);
    // Gets no navigation, so changing the gait has to work without one.
    LSteeringRKV steering;
    steering.SetDefaultGaits();
    steering.SetCharacter(&character);
    steering.SetWalking(true, 1);
    LAnimation* walk = character.GetAnimationCtrl()->GetSlot(0)->clip;
    testlog::Clear();
    EXPECT_TRUE(steering.SetWalking(true, 4));
    EXPECT_EQ(character.GetAnimationCtrl()->GetSlot(0)->clip, walk);
    EXPECT_EQ(steering.GetSpeed(), 36.0f);
    EXPECT_EQ(steering.GetGait(), 4);
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(testlog::LinePattern(
                                "ASSERT FAILURE: ", "vexa/Render/LSteeringRKV.cpp",
                                "SetWalking failure. No move clip for gait:4"))));
    steering.SetWalking(false, 0);
    EXPECT_FALSE(steering.Reserved());
}

} // namespace VEXA_FILE_NAMESPACE
