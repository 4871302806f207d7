// Scene characters in motion: turns on the spot and turns into a walk, the
// player's footsteps heard through the mixer, and the head look-at.
#include "CharacterFixture.h"
#include "FrameLengths.h"

#include "LIMatrixUtil.h"
#include "LMatrix.h"
#include "Render/LDrawElement.h"
#include "Render/LFrame.h"
#include "container/LPropertyList.h"
#include "stdlib/LMemoryStream.h"

#include <algorithm>
#include <regex>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

using ::testing::Contains;
using ::testing::MatchesRegex;

const char* const kFootstepsSource = "game/scene/QZCharacterFootsteps.cpp";
const char* const kLookAtSource = "game/scene/QZCharacterLookAt.cpp";
// Degrees per radian as the turn tables count them.
const float kTableDegrees = 57.3248f;

std::string Failure(const char* aSource, const std::string& aMessage)
{
    return testlog::LinePattern("ASSERT FAILURE: ", aSource, aMessage);
}

// The point 10 units away from the origin at aDegrees (table degrees)
// counter-clockwise from the facing +z of the walking plane.
LVector3 PointAt(float aDegrees)
{
    const float angle = aDegrees / kTableDegrees;
    return LVector3(-std::sin(angle) * 10.0f, 0.0f, std::cos(angle) * 10.0f);
}

LVector2 GroundAt(float aDegrees)
{
    const LVector3 point = PointAt(aDegrees);
    return LVector2(point.x, point.z);
}

// --- Turns -------------------------------------------------------------

TEST_F(SceneCharacterTest, TurnClipsFollowTheAngle)
{
    struct Case
    {
        float degrees;
        const char* clip; // null: no turn
    } cases[] = {
        {19.0f, nullptr},        {-19.9f, nullptr},         {20.0f, "Turn-45-CCW_M"},
        {59.9f, "Turn-45-CCW_M"}, {-59.9f, "Turn-45-CW_M"},  {60.0f, "Turn-90-CCW_M"},
        {-60.0f, "Turn-90-CW_M"}, {139.0f, "Turn-90-CCW_M"}, {140.0f, "Turn-180-CCW_M"},
        {-140.0f, "Turn-180-CW_M"},
    };
    QZCharacter& player = Player();
    for (const Case& c : cases) {
        const bool turned = player.TurnTowards(PointAt(c.degrees), fpHotspot.get());
        EXPECT_EQ(turned, c.clip != nullptr) << c.degrees;
        EXPECT_EQ(player.IsTurning(), c.clip != nullptr) << c.degrees;
        EXPECT_EQ(Name(player.GetTurnClip()), c.clip != nullptr ? c.clip : "(none)") << c.degrees;
        EXPECT_NEAR(player.GetTurnAngle() * kTableDegrees, c.degrees, 0.01f);
        // The listener is kept either way.
        EXPECT_EQ(player.GetListener(), fpHotspot.get());
        if (c.clip != nullptr) {
            // Over the idle, in a secondary slot at full weight.
            const int slot = player.GetAnimationCtrl()->FindSlotIndex(player.GetTurnClip());
            EXPECT_GE(slot, 1) << c.degrees;
        }
        player.StopTurn();
        EXPECT_FALSE(player.IsTurning());
        EXPECT_EQ(player.GetTurnClip(), nullptr);
    }
    EXPECT_TRUE(characterdoubles::HotspotCalls().empty());
}

// A point straight ahead is no turn at all; the sign rule makes the point
// straight behind a counter-clockwise turn.
TEST_F(SceneCharacterTest, AheadIsZeroAndBehindTurnsCounterClockwise)
{
    QZCharacter& player = Player();
    EXPECT_EQ(player.GetAngleTo(LVector3(0.0f, 3.0f, 10.0f)), 0.0f);
    EXPECT_FALSE(player.TurnTowards(LVector3(0.0f, 0.0f, 10.0f), nullptr));
    EXPECT_EQ(player.GetAnimationCtrl()->FindSlotIndex(player.GetTurnClip()), -1);
    EXPECT_FLOAT_EQ(player.GetAngleTo(LVector3(0.0f, 0.0f, -10.0f)), 3.14159265f);
    EXPECT_TRUE(player.TurnTowards(LVector3(0.0f, 0.0f, -10.0f), nullptr));
    EXPECT_EQ(Name(player.GetTurnClip()), "Turn-180-CCW_M");
}

// The player's facing follows the clip key by key and ends exactly on the
// target facing; the hotspot hears the end once and is forgotten.
TEST_F(SceneCharacterTest, ThePlayerEndsExactlyOnTheTargetFacing)
{
    QZCharacter& player = Player();
    ASSERT_TRUE(player.TurnTowards(PointAt(-100.0f), fpHotspot.get()));
    const LVector2 target = player.GetTargetFacing();
    EXPECT_NEAR(target.x, std::sin(100.0f / kTableDegrees), 1e-5f);
    float previous = 0.0f;
    int frames = 0;
    for (; frames < 300 && player.IsTurning(); ++frames) {
        Frame();
        const LVector3 facing = fpSteering->GetDirection();
        const float turned = std::atan2(facing.x, facing.y);
        EXPECT_GE(turned + 1e-6f, previous) << frames; // clockwise: x grows
        previous = turned;
    }
    EXPECT_FALSE(player.IsTurning());
    const LVector3 facing = fpSteering->GetDirection();
    EXPECT_EQ(facing.x, target.x);
    EXPECT_EQ(facing.y, target.y);
    ASSERT_EQ(characterdoubles::CountHotspotCalls("turn"), 1);
    EXPECT_EQ(characterdoubles::HotspotCalls()[0].hotspot, fpHotspot.get());
    EXPECT_EQ(player.GetListener(), nullptr);
    EXPECT_EQ(player.GetTurnClip(), nullptr);
    // The clip ran to its third-last key: 28 of the 30 keys.
    EXPECT_NEAR(frames * 0.01f, 28.0f / 30.0f, 0.02f);
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_EQ(characterdoubles::CountHotspotCalls("turn"), 1);
}

// Another character ends at its last rotation step: key K - 3 of K.
TEST_F(SceneCharacterTest, AnotherCharacterEndsAtItsLastRotationStep)
{
    QZCharacter& witness = Witness();
    ASSERT_TRUE(witness.TurnTowards(PointAt(90.0f), nullptr));
    const float angle = witness.GetTurnAngle();
    for (int i = 0; i < 300 && witness.IsTurning(); ++i) {
        Wait(10);
        witness.Update();
    }
    const float last = 27.0f / 29.0f * angle;
    EXPECT_NEAR(witness.GetDirection().x, -std::sin(last), 1e-4f);
    EXPECT_NEAR(witness.GetDirection().z, std::cos(last), 1e-4f);
    EXPECT_EQ(witness.GetDirection().y, 0.0f);
}

// However long the frames, steady, mixed, or short with one long hitch at
// any point of the clip, a turn ends within a frame of its clip's end: the
// hotspot hears it once, the player faces the target facing exactly over
// the idle, and another character faces as its clip's third-last key turns
// it.
TEST_F(SceneCharacterTest, ATurnEndsWhateverTheFrameLengths)
{
    QZCharacter& player = Player();
    QZCharacter& witness = Witness();
    for (const framelengths::Pattern& pattern : framelengths::VariedAndHitches(96, 4)) {
        for (const float degrees : {30.0f, -100.0f, 170.0f}) {
            SCOPED_TRACE(pattern.name + ", " + std::to_string(degrees) + " degrees");
            characterdoubles::ClearHotspotCalls();
            fpSteering->SetDirection(LVector2(0.0f, 1.0f));
            witness.SetDirection(LVector3(0.0f, 0.0f, 1.0f));
            player.UpdateFromSteering();
            ASSERT_TRUE(player.TurnTowards(PointAt(degrees), fpHotspot.get()));
            ASSERT_TRUE(witness.TurnTowards(PointAt(degrees), nullptr));
            const float length = player.GetTurnClip()->GetDuration();
            const int keys = static_cast<int>(player.GetTurnClip()->GetKeyCount());
            const float angle = witness.GetTurnAngle();
            float elapsed = 0.0f;
            float ended = 0.0f;
            for (size_t f = 0; (player.IsTurning() || witness.IsTurning()) && elapsed < 5.0f; ++f) {
                const int ms = pattern.At(f);
                Frame(ms);
                witness.Update();
                elapsed += ms / 1000.0f;
                if (ended == 0.0f && !player.IsTurning())
                    ended = elapsed;
            }
            ASSERT_FALSE(player.IsTurning());
            ASSERT_FALSE(witness.IsTurning());
            // The update after the frame that carried the clip over its end.
            EXPECT_LE(ended, length + 0.31f);
            EXPECT_EQ(characterdoubles::CountHotspotCalls("turn"), 1);
            const LVector3 facing = fpSteering->GetDirection();
            EXPECT_EQ(facing.x, player.GetTargetFacing().x);
            EXPECT_EQ(facing.y, player.GetTargetFacing().y);
            EXPECT_EQ(player.GetTurnClip(), nullptr);
            if (player.GetAmbientClip() == nullptr)
                EXPECT_EQ(Primary(player), player.GetIdleAnimation());
            const float last = static_cast<float>(keys - 3) / static_cast<float>(keys - 1) * angle;
            EXPECT_NEAR(witness.GetDirection().x, -std::sin(last), 1e-4f);
            EXPECT_NEAR(witness.GetDirection().z, std::cos(last), 1e-4f);
        }
    }
}

// A pause of the ambient gestures that ends while the player walks or
// turns starts anew: no gesture takes the walk's clip and leaves him
// gliding on in the gesture and then the idle.
TEST_F(SceneCharacterTest, NoAmbientGestureStartsWhileThePlayerWalks)
{
    QZCharacter& player = Player();
    fpSteering->SetWalking(true, 1);
    for (int i = 0; i < 1500; ++i)
        Frame(20);
    EXPECT_EQ(player.GetAmbientClip(), nullptr);
    EXPECT_EQ(Name(Primary(player)), "tarno_walk");
    fpSteering->SetWalking(false, 0);
    for (int i = 0; i < 500 && player.GetAmbientClip() == nullptr; ++i)
        Frame(20);
    EXPECT_NE(player.GetAmbientClip(), nullptr) << "standing, he gestures again";
}

// However long the frames, a walk-turn hands over to its walk, with its
// target and gait, and the walk clip plays.
TEST_F(SceneCharacterTest, AWalkTurnHandsOverWhateverTheFrameLengths)
{
    QZCharacter& player = Player();
    for (const framelengths::Pattern& pattern : framelengths::VariedAndHitches(80, 4)) {
        for (const float degrees : {-50.0f, 100.0f, -150.0f}) {
            SCOPED_TRACE(pattern.name + ", " + std::to_string(degrees) + " degrees");
            fpSteering->SetWalking(false, 0);
            fpNavigation->SetPosition(LVector3(0.0f, 0.0f, 0.0f));
            fpSteering->SetDirection(LVector2(0.0f, 1.0f));
            player.UpdateFromSteering();
            const LVector2 target = GroundAt(degrees);
            ASSERT_TRUE(player.TurnWalk(target, 1));
            const float length = player.GetTurnClip()->GetDuration();
            float elapsed = 0.0f;
            for (size_t f = 0; player.IsTurning() && elapsed < 5.0f; ++f) {
                const int ms = pattern.At(f);
                Frame(ms);
                elapsed += ms / 1000.0f;
            }
            ASSERT_FALSE(player.IsTurning());
            EXPECT_LE(elapsed, length + 0.16f);
            ASSERT_EQ(characterdoubles::Walks().size(), 1u);
            EXPECT_EQ(characterdoubles::Walks()[0].target.x, target.x);
            EXPECT_EQ(characterdoubles::Walks()[0].target.y, target.y);
            EXPECT_EQ(characterdoubles::Walks()[0].gait, 1);
            EXPECT_EQ(Name(Primary(player)), "tarno_walk");
        }
    }
}

// A turn whose clip cannot be read ends on the next update and still tells
// its listener.
TEST_F(SceneCharacterTest, AMissingTurnClipEndsAtOnceAndStillTellsTheListener)
{
    std::unique_ptr<QZCharacter> woman = Made("mesh=tarno.kvm1\ngender=F\nname=Ada\n");
    EXPECT_TRUE(woman->TurnTowards(PointAt(90.0f), fpHotspot.get()));
    EXPECT_TRUE(woman->IsTurning());
    EXPECT_EQ(woman->GetTurnClip(), nullptr); // "Turn-90-CCW_F.kva1" is not in the sample data
    Wait(10);
    woman->Update();
    EXPECT_FALSE(woman->IsTurning());
    EXPECT_EQ(characterdoubles::CountHotspotCalls("turn"), 1);
    EXPECT_EQ(woman->GetListener(), nullptr);
}

TEST_F(SceneCharacterTest, AWalkWithinTheThresholdStartsWithoutATurn)
{
    QZCharacter& player = Player();
    for (float angle : {0.785f, -0.785f, 0.0f}) {
        const LVector2 target(-std::sin(angle) * 10.0f, std::cos(angle) * 10.0f);
        EXPECT_FALSE(player.TurnWalk(target, 1)) << angle;
        EXPECT_FALSE(player.IsTurning());
        EXPECT_EQ(player.GetTurnClip(), nullptr);
    }
    EXPECT_TRUE(player.TurnWalk(GroundAt(46.0f), 1));
    EXPECT_EQ(Name(player.GetTurnClip()), "Turn-Walk_45-CCW_M");
    EXPECT_TRUE(characterdoubles::Walks().empty());
}

// A walk asked for while the player is busy with an action (putting the
// phone away after a call) is put off, and starts once the action is over:
// the click that asked for it is not lost.
TEST_F(SceneCharacterTest, AWalkAskedForDuringAnActionStartsWhenTheActionEnds)
{
    QZCharacter& player = Player();
    player.PlayAction(QZCharacter::kActionPhoneIn, nullptr);
    ASSERT_TRUE(player.IsBusy());
    const LVector2 target = GroundAt(0.0f);
    EXPECT_TRUE(player.TurnWalk(target, 1));
    EXPECT_TRUE(characterdoubles::Walks().empty());
    for (int f = 0; player.IsBusy() && f < 300; ++f)
        Frame(20);
    ASSERT_FALSE(player.IsBusy());
    ASSERT_EQ(characterdoubles::Walks().size(), 1u);
    EXPECT_EQ(characterdoubles::Walks()[0].target.x, target.x);
    EXPECT_EQ(characterdoubles::Walks()[0].target.y, target.y);
    EXPECT_EQ(characterdoubles::Walks()[0].gait, 1);
}

TEST_F(SceneCharacterTest, WalkTurnClipsFollowTheAngle)
{
    struct Case
    {
        float degrees;
        const char* clip;
        int startKey;
    } cases[] = {
        {59.9f, "Turn-Walk_45-CCW_M", 24},  {-60.0f, "Turn-Walk_90-CW_M", 5},
        {109.9f, "Turn-Walk_90-CCW_M", 24}, {-110.0f, "Turn-Walk_135-CW_M", 5},
        {179.0f, "Turn-Walk_135-CCW_M", 24},
    };
    QZCharacter& player = Player();
    for (const Case& c : cases) {
        EXPECT_TRUE(player.TurnWalk(GroundAt(c.degrees), 1)) << c.degrees;
        EXPECT_EQ(Name(player.GetTurnClip()), c.clip) << c.degrees;
        EXPECT_EQ(Primary(player), player.GetTurnClip()) << c.degrees;
        EXPECT_EQ(player.GetFootToggle(), c.startKey == 5) << c.degrees;
        player.StopTurn();
    }
}

// A walk-turn of 110 degrees clockwise plays the 135 clip, moves the player
// forward from 40 percent of its keys and hands over to the walk at 70
// percent (key 12 of the sample's 18, 0.4 s after the click), with the walk
// clip's time set from its start key 5.
TEST_F(SceneCharacterTest, AWalkTurnHandsOverToTheWalkAtSeventyPercent)
{
    QZCharacter& player = Player();
    fpSteering->SetWalking(true, 1);
    player.SetAmbientPaused(true);
    player.SetAmbientPaused(false);
    const LVector2 target = GroundAt(-110.0f);
    player.TurnWalk(LVector2(0.0f, 0.0f), 1); // stops the walk; a point on the spot is no turn
    EXPECT_EQ(fpSteering->GetGait(), 0);
    ASSERT_TRUE(player.TurnWalk(target, 1));
    EXPECT_EQ(player.GetListener(), nullptr);
    LAnimation* clip = player.GetTurnClip();
    ASSERT_EQ(Name(clip), "Turn-Walk_135-CW_M");
    ASSERT_EQ(clip->GetKeyCount(), 18u);
    int handOverKey = -1;
    int movedFromKey = -1;
    for (int i = 0; i < 300 && player.IsTurning(); ++i) {
        const int key = Key(*SlotOf(player, clip));
        const LVector3 before = fpNavigation->GetPosition();
        Frame();
        if (movedFromKey < 0 && fpNavigation->GetPosition().x != before.x)
            movedFromKey = key;
        if (!player.IsTurning())
            handOverKey = key;
        else
            EXPECT_TRUE(characterdoubles::Walks().empty());
    }
    EXPECT_EQ(handOverKey, 12);
    // Acceleration starts at key 7 (40 percent); the player moves from the
    // next update on.
    EXPECT_EQ(movedFromKey, 7);
    // Moved forward along the turning facing: to the right (+x), clockwise.
    EXPECT_GT(fpNavigation->GetPosition().x, 0.0f);
    ASSERT_EQ(characterdoubles::Walks().size(), 1u);
    const characterdoubles::WalkCall& walk = characterdoubles::Walks()[0];
    EXPECT_EQ(walk.target.x, target.x);
    EXPECT_EQ(walk.target.y, target.y);
    EXPECT_FALSE(walk.turnFirst);
    EXPECT_EQ(walk.gait, 1);
    EXPECT_TRUE(walk.checkStairs);
    LAnimationSlot* primary = player.GetAnimationCtrl()->GetSlot(0);
    ASSERT_EQ(Name(primary->clip), "tarno_walk");
    // Set from key 5 of the 37, then advanced by the update's 10 ms.
    const float start = primary->clip->GetDuration() * (5.0f / 37.0f);
    EXPECT_FLOAT_EQ(primary->previousTime, start);
    EXPECT_NEAR(primary->time, start + 0.01f, 1e-4f);
    EXPECT_TRUE(characterdoubles::HotspotCalls().empty());
}

// The hand-over walks with the walk-turn's gait; stairs are checked except
// on the stairs gaits.
TEST_F(SceneCharacterTest, TheHandOverKeepsTheGait)
{
    QZCharacter& player = Player();
    for (int gait : {1, 2, 3, 4}) {
        characterdoubles::ClearWalks();
        fpNavigation->SetPosition(LVector3(0.0f, 0.0f, 0.0f));
        player.UpdateFromSteering();
        ASSERT_TRUE(player.TurnWalk(GroundAt(90.0f), gait));
        for (int i = 0; i < 300 && player.IsTurning(); ++i)
            Frame();
        ASSERT_EQ(characterdoubles::Walks().size(), 1u) << gait;
        EXPECT_EQ(characterdoubles::Walks()[0].gait, gait);
        EXPECT_EQ(characterdoubles::Walks()[0].checkStairs, gait == 1 || gait == 2) << gait;
        // Face the other way for the next round.
        fpSteering->SetDirection(LVector2(0.0f, 1.0f));
    }
}

// An action other than crossing the arms makes the walk wait; crossing the
// arms does not, and the walk-turn forgets a listener of an earlier turn.
TEST_F(SceneCharacterTest, AWalkWaitsForAnActionButNotForCrossedArms)
{
    QZCharacter& player = Player();
    player.PlayAction(2, fpHotspot.get());
    EXPECT_TRUE(player.TurnWalk(GroundAt(90.0f), 1));
    EXPECT_FALSE(player.IsTurning());
    EXPECT_EQ(player.GetListener(), fpHotspot.get());
    for (int i = 0; i < 400 && player.GetActionCode() != 0; ++i)
        Frame();
    characterdoubles::ClearHotspotCalls();

    player.PlayAction(1, nullptr);
    ASSERT_NE(player.GetGesturePlayer(), nullptr);
    ASSERT_TRUE(player.TurnTowards(PointAt(90.0f), fpHotspot.get()));
    EXPECT_EQ(player.GetGesturePlayer(), nullptr);
    EXPECT_TRUE(player.TurnWalk(GroundAt(-90.0f), 1));
    EXPECT_TRUE(player.IsTurning());
    EXPECT_EQ(player.GetListener(), nullptr);
    for (int i = 0; i < 300 && player.IsTurning(); ++i)
        Frame();
    EXPECT_TRUE(characterdoubles::HotspotCalls().empty());
    EXPECT_EQ(characterdoubles::Walks().size(), 1u);
}

// A walk asked for during an ambient gesture cuts the gesture: the walk
// turns and starts, or starts at once within the threshold.
TEST_F(SceneCharacterTest, AWalkCutsAnAmbientGesture)
{
    QZCharacter& player = Player();
    for (bool ahead : {false, true}) {
        characterdoubles::ClearWalks();
        // The walk of the round before ends: a gesture starts only while the
        // player stands.
        fpSteering->SetWalking(false, 0);
        for (int i = 0; i < 2000 && player.GetAmbientClip() == nullptr; ++i)
            Frame(20);
        ASSERT_TRUE(player.IsBusy()) << ahead;
        // Facing +z: ahead, or a quarter turn to the left.
        fpSteering->SetDirection(LVector2(0.0f, 1.0f));
        const LVector3 at = player.GetPosition();
        const LVector2 way = GroundAt(ahead ? 0.0f : 90.0f);
        const LVector2 target(at.x + way.x, at.z + way.y);
        EXPECT_EQ(player.TurnWalk(target, 1), !ahead) << ahead;
        EXPECT_EQ(player.IsTurning(), !ahead) << ahead;
        EXPECT_EQ(player.GetAmbientClip(), nullptr) << ahead;
        if (!ahead) {
            for (int i = 0; i < 300 && player.IsTurning(); ++i)
                Frame();
            EXPECT_EQ(characterdoubles::Walks().size(), 1u);
        }
    }
}

// A turn clip whose file gives a key count no int holds: the turn and the
// walk-turn steps count with it without overflowing.
TEST_F(SceneCharacterTest, AKeyCountNoIntHoldsIsHeldToTheIntRange)
{
    QZCharacter& player = Player();
    for (bool walk : {false, true}) {
        if (walk)
            ASSERT_TRUE(player.TurnWalk(GroundAt(90.0f), 1));
        else
            ASSERT_TRUE(player.TurnTowards(PointAt(90.0f), nullptr));
        LAnimation* clip = player.GetTurnClip();
        ASSERT_NE(clip, nullptr);
        const unsigned int keys = clip->GetKeyCount();
        // A record with no tracks keeps the clip's tracks and takes the count.
        const auto count = [clip](unsigned int aKeys) {
            LMemoryStream record(64, 64);
            record.WriteString(clip->GetName());
            record.WriteUInt(0);
            record.WriteUInt(aKeys);
            record.SetPosition(0);
            return clip->Read(record);
        };
        ASSERT_TRUE(count(0x80000000u));
        for (int i = 0; i < 20; ++i)
            Frame();
        EXPECT_TRUE(player.IsTurning()) << walk;
        ASSERT_TRUE(count(keys));
        player.StopTurn();
    }
}

// --- Footsteps ---------------------------------------------------------

// Steps heard through the mixer: the key each started at and its pitch.
struct Step
{
    int key;
    float hertz;
};

class FootstepTest : public SceneCharacterTest
{
protected:
    void SetUp() override
    {
        SceneCharacterTest::SetUp();
        compat::testing::CaptureMixerOutput(true);
    }
    void TearDown() override
    {
        compat::testing::CaptureMixerOutput(false);
        SceneCharacterTest::TearDown();
    }
    void LoadSceneSounds(QZCharacter& aCharacter)
    {
        LPropertyList sounds;
        ASSERT_TRUE(sounds.LoadFromFile(LString(u"//scenes/case01/riverbank/sounds.txt"), true));
        aCharacter.LoadFootsteps(sounds);
    }
    // Runs the player's frames (10 ms each) for aSeconds and collects the
    // steps that started: the primary clip's key the update read, and the
    // pitch of the sound in the 10 ms after it.
    std::vector<Step> Listen(float aSeconds, QZCharacter* apOther = nullptr)
    {
        std::vector<Step> steps;
        compat::testing::TakeMixerOutput();
        bool sounding = false;
        const int frames = static_cast<int>(aSeconds * 100.0f);
        for (int i = 0; i < frames; ++i) {
            LAnimationSlot* primary = Player().GetAnimationCtrl()->GetSlot(0);
            const int key = primary->clip != nullptr ? Key(*primary) : -1;
            if (apOther != nullptr) {
                apOther->Update();
            } else {
                Player().UpdateFromSteering();
                Player().Update();
            }
            Wait(10);
            const std::vector<float> output = compat::testing::TakeMixerOutput();
            float peak = 0.0f;
            int crossings = 0;
            for (size_t s = 0; s < output.size(); s += 2) {
                peak = std::max(peak, std::fabs(output[s]));
                if (s >= 2 && (output[s] < 0.0f) != (output[s - 2] < 0.0f))
                    ++crossings;
            }
            const bool now = peak > 0.05f;
            if (now && !sounding)
                steps.push_back({key, crossings / 2 / 0.01f});
            sounding = now;
        }
        return steps;
    }
    void Place(float aX, float aZ) { fpNavigation->SetPosition(LVector3(aX, aZ, 0.0f)); }
};

std::vector<int> Keys(const std::vector<Step>& aSteps)
{
    std::vector<int> keys;
    for (const Step& step : aSteps)
        keys.push_back(step.key % 37);
    return keys;
}

TEST_F(FootstepTest, WalkStepsFallAtKeysFourteenAndThirtyTwo)
{
    LoadSceneSounds(Player());
    EXPECT_EQ(Player().GetFootstepAreaCount(), 1);
    Place(3.0f, 0.0f);
    fpSteering->SetWalking(true, 1);
    ASSERT_EQ(Name(Primary(Player())), "tarno_walk");
    const std::vector<Step> steps = Listen(2.6f);
    EXPECT_EQ(Keys(steps), (std::vector<int>{14, 32, 14, 32}));
    for (const Step& step : steps)
        EXPECT_NEAR(step.hertz, 1320.0f, 250.0f); // outside the area: the default
}

// However long the frames, every cycle of the walk and of the run sounds
// both its steps, one foot after the other.
TEST_F(FootstepTest, EveryCycleStepsTwiceWhateverTheFrameLengths)
{
    LoadSceneSounds(Player());
    Place(3.0f, 0.0f);
    for (const int gait : {1, 2}) {
        for (const framelengths::Pattern& pattern : framelengths::Varied()) {
            SCOPED_TRACE(pattern.name + ", gait " + std::to_string(gait));
            fpSteering->SetWalking(true, gait);
            LAnimationSlot* primary = Player().GetAnimationCtrl()->GetSlot(0);
            int steps = 0;
            int cycles = 0;
            int lastKey = -1;
            float elapsed = 0.0f;
            for (size_t f = 0; elapsed < 5.0f; ++f) {
                const bool toggle = Player().GetFootToggle();
                const int ms = pattern.At(f);
                Frame(ms);
                elapsed += ms / 1000.0f;
                steps += Player().GetFootToggle() != toggle ? 1 : 0;
                const int key = Key(*primary);
                cycles += key < lastKey ? 1 : 0;
                lastKey = key;
            }
            EXPECT_GE(cycles, 4);
            EXPECT_GE(steps, 2 * cycles);
            EXPECT_LE(steps, 2 * cycles + 2);
            fpSteering->SetWalking(false, 0);
            Frame(10);
        }
    }
}

TEST_F(FootstepTest, RunStepsFallAtKeysOneAndTwelve)
{
    LoadSceneSounds(Player());
    Place(-3.0f, 0.0f);
    fpSteering->SetWalking(true, 2);
    ASSERT_EQ(Name(Primary(Player())), "tarno_run");
    const std::vector<Step> steps = Listen(1.5f);
    std::vector<int> keys;
    for (const Step& step : steps) {
        keys.push_back(step.key % 23);
        EXPECT_NEAR(step.hertz, 440.0f, 150.0f); // inside the gravel area
    }
    EXPECT_EQ(keys, (std::vector<int>{1, 12, 1, 12}));
}

// Crossing into the area switches the sound at the next step.
TEST_F(FootstepTest, TheGroundUnderThePlayerChoosesTheSound)
{
    LoadSceneSounds(Player());
    Place(1.0f, 0.0f);
    fpSteering->SetWalking(true, 1);
    // The first step (key 14) and its sound's end, then the second (key 32).
    std::vector<Step> steps = Listen(0.7f);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_NEAR(steps[0].hertz, 1320.0f, 250.0f);
    Place(-1.0f, 0.0f);
    steps = Listen(0.6f);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_NEAR(steps[0].hertz, 440.0f, 150.0f);
}

// Overlapping areas: the first in file order that holds the player sounds,
// a later one where only it holds him, the default outside both.
TEST_F(FootstepTest, TheFirstAreaInFileOrderThatHoldsThePlayerSounds)
{
    LPropertyList sounds;
    ASSERT_TRUE(sounds.Parse(LString("defaultsound=gravel\nsounds\n"
                                     "\tnear\n\t\tsoundid=gravel\n\t\tgroundmesh=WG_A\n"
                                     "\t\tpolygon\n\t\t\tcoords=-5|-5|0|-5|0|5|-5|5\n\t\t\tclosed=true\n"
                                     "\twide\n\t\tsoundid=concrete\n\t\tgroundmesh=WG_B\n"
                                     "\t\tpolygon\n\t\t\tcoords=-10|-5|0|-5|0|5|-10|5\n\t\t\tclosed=true\n")));
    Player().LoadFootsteps(sounds);
    ASSERT_EQ(Player().GetFootstepAreaCount(), 2);
    Place(-1.0f, 0.0f); // in both: the first
    fpSteering->SetWalking(true, 1);
    std::vector<Step> steps = Listen(0.7f);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_NEAR(steps[0].hertz, 440.0f, 150.0f);
    Place(-7.0f, 0.0f); // in the second only
    steps = Listen(0.6f);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_NEAR(steps[0].hertz, 1320.0f, 250.0f);
    Place(3.0f, 0.0f); // in neither: the default
    steps = Listen(0.6f);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_NEAR(steps[0].hertz, 440.0f, 150.0f);
}

TEST_F(FootstepTest, TheFirstStepAfterAWalkTurnDependsOnItsDirection)
{
    for (float degrees : {-110.0f, 110.0f}) {
        fpPlayer.reset();
        characterdoubles::ClearWalks();
        QZCharacter& player = Player();
        LoadSceneSounds(player);
        ASSERT_TRUE(player.TurnWalk(GroundAt(degrees), 1));
        for (int i = 0; i < 300 && player.IsTurning(); ++i)
            Frame();
        ASSERT_EQ(characterdoubles::Walks().size(), 1u);
        const std::vector<Step> steps = Listen(1.0f);
        ASSERT_FALSE(steps.empty()) << degrees;
        EXPECT_EQ(steps[0].key, degrees < 0.0f ? 14 : 32) << degrees;
    }
}

TEST_F(FootstepTest, AStandingPlayerAndOtherCharactersMakeNoSteps)
{
    LoadSceneSounds(Player());
    EXPECT_TRUE(Listen(1.5f).empty());
    QZCharacter& witness = Witness();
    LoadSceneSounds(witness);
    fpSteering->SetWalking(true, 1);
    EXPECT_TRUE(Listen(1.5f, &witness).empty());
}

TEST_F(FootstepTest, MissingSoundsAreReportedAndStayQuiet)
{
    LPropertyList sounds;
    ASSERT_TRUE(sounds.Parse(LString("sounds\n\tarea\n\t\tsoundid=nothing\n")));
    Player().LoadFootsteps(sounds);
    const std::vector<std::string> lines = LogLines();
    EXPECT_THAT(lines, Contains(MatchesRegex(Failure(kFootstepsSource, "Default footstep sound missing"))));
    const std::regex anyFailure(Failure(kFootstepsSource, ""));
    EXPECT_GE(std::count_if(lines.begin(), lines.end(),
                            [&anyFailure](const std::string& aLine) { return std::regex_match(aLine, anyFailure); }),
              4); // the catalogue entry, the ground mesh, the corners, the default
    fpSteering->SetWalking(true, 1);
    Place(0.0f, 0.0f);
    EXPECT_TRUE(Listen(1.5f).empty());
}

// --- Look-at -----------------------------------------------------------

class LookAtTest : public SceneCharacterTest
{
protected:
    // Two characters in their bind pose, 5 units apart on z, facing each
    // other, eyes at the same height.
    void SetUp() override
    {
        SceneCharacterTest::SetUp();
        fpFirst = Made("mesh=tarno.kvm1\nname=Tarno\n");
        fpSecond = Made("mesh=tarno.kvm1\nname=Venn\n");
        fpFirst->SetDirection(LVector3(0.0f, 0.0f, 1.0f));
        fpSecond->SetPosition(LVector3(0.0f, 0.0f, 5.0f));
        fpSecond->SetDirection(LVector3(0.0f, 0.0f, -1.0f));
        Both();
    }
    void TearDown() override
    {
        fpFirst.reset();
        fpSecond.reset();
        SceneCharacterTest::TearDown();
    }
    void Both()
    {
        fpFirst->Update();
        fpSecond->Update();
    }
    std::unique_ptr<QZCharacter> fpFirst;
    std::unique_ptr<QZCharacter> fpSecond;
};

TEST_F(LookAtTest, ATargetAheadAtEyeHeightGivesBothAnglesZero)
{
    EXPECT_TRUE(fpFirst->SetLookAtTarget(fpSecond.get()));
    EXPECT_EQ(fpFirst->GetLookAtHorizontal(), 0.0f);
    EXPECT_EQ(fpFirst->GetLookAtVertical(), 0.0f);
    EXPECT_TRUE(fpSecond->SetLookAtTarget(fpFirst.get()));
    EXPECT_EQ(fpSecond->GetLookAtHorizontal(), 0.0f);
    EXPECT_EQ(fpSecond->GetLookAtVertical(), 0.0f);
}

// A facing a hair longer than a unit (left as it is by the normalisation's
// tolerance) carries the dot product past 1: the angle stays 0, not NaN.
TEST_F(LookAtTest, RoundingNeverTurnsAHeadByNotANumber)
{
    fpSecond->SetDirection(LVector3(0.0f, 0.0f, -1.00004f));
    Both();
    EXPECT_TRUE(fpSecond->SetLookAtTarget(fpFirst.get()));
    EXPECT_EQ(fpSecond->GetLookAtHorizontal(), 0.0f);
    EXPECT_EQ(fpSecond->GetLookAtVertical(), 0.0f);
    fpSecond->SetLookAt(true);
    Wait(400);
    Both();
    const LMatrix& neck = fpSecond->GetArrayElement(0)->FindFrame(LString(u"BN_Neck"), true)->GetLocalMatrix();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_FALSE(std::isnan(neck.m[r][c]));
}

// A target to the side and above: the neck turns about x by 0.9 of the
// horizontal angle and the head about y by 0.4 of the vertical one, on top
// of the pose (the bind pose here).
TEST_F(LookAtTest, TheHeadTurnsTowardATargetAside)
{
    fpSecond->SetPosition(LVector3(3.0f, 1.0f, 5.0f));
    Both();
    ASSERT_TRUE(fpFirst->SetLookAtTarget(fpSecond.get()));
    const float horizontal = std::acos(5.0f / std::sqrt(34.0f));
    const float vertical = std::acos(std::sqrt(34.0f) / std::sqrt(35.0f));
    EXPECT_NEAR(std::fabs(fpFirst->GetLookAtHorizontal()), 0.9f * horizontal, 1e-5f);
    EXPECT_NEAR(fpFirst->GetLookAtVertical(), -0.4f * vertical, 1e-5f); // the target's eyes are higher
    // The other side of the facing gives the other sign.
    fpSecond->SetPosition(LVector3(-3.0f, 1.0f, 5.0f));
    Both();
    const float right = fpFirst->GetLookAtHorizontal();
    ASSERT_TRUE(fpFirst->SetLookAtTarget(fpSecond.get()));
    EXPECT_FLOAT_EQ(fpFirst->GetLookAtHorizontal(), -right);

    fpFirst->SetLookAt(true);
    Wait(400);
    Both();
    LFrame* neck = fpFirst->GetArrayElement(0)->FindFrame(LString(u"BN_Neck"), true);
    LFrame* head = fpFirst->GetArrayElement(0)->FindFrame(LString(u"BN_Head"), true);
    LMatrix turn, expectedNeck, expectedHead;
    MatrixRotationX(&turn, fpFirst->GetLookAtHorizontal());
    MatrixMultiply(&expectedNeck, &turn, &neck->GetBindMatrix());
    MatrixRotationY(&turn, fpFirst->GetLookAtVertical());
    MatrixMultiply(&expectedHead, &head->GetBindMatrix(), &turn);
    LMatrix expectedCombined;
    MatrixMultiply(&expectedCombined, &expectedHead, &neck->GetCombinedMatrix());
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(neck->GetLocalMatrix().m[r][c], expectedNeck.m[r][c], 1e-5f);
            EXPECT_NEAR(head->GetLocalMatrix().m[r][c], expectedHead.m[r][c], 1e-5f);
            EXPECT_NEAR(head->GetCombinedMatrix().m[r][c], expectedCombined.m[r][c], 1e-5f);
        }
    }
}

// On the sample's people the turns move the head as a player expects: a
// target aside turns the face toward it and a lower one tips it down, while
// the head stays upright (its frames lie along the bone, so the neck's turn
// about x is a turn aside, the head's about y a nod).
TEST_F(LookAtTest, TheSampleHeadTurnsTowardTheTargetAndStaysUpright)
{
    struct Case
    {
        LVector3 target;
        float aside; // expected turn toward the target, radians
        float down;  // expected tip downward, radians
    } cases[] = {
        {LVector3(150.0f, 0.0f, 150.0f), 0.9f * 0.7854f, 0.0f},
        {LVector3(-150.0f, 0.0f, 150.0f), -0.9f * 0.7854f, 0.0f},
        {LVector3(0.0f, -60.0f, 150.0f), 0.0f, 0.4f * std::atan(60.0f / 150.0f)},
    };
    LFrame* head = fpFirst->GetArrayElement(0)->FindFrame(LString(u"BN_Head"), true);
    ASSERT_NE(head, nullptr);
    // A world direction turned by the head's change from before to after.
    auto turned = [](const LMatrix& aBefore, const LMatrix& aAfter, const LVector3& aDirection) {
        const float in[3] = {aDirection.x, aDirection.y, aDirection.z};
        float local[3], out[3];
        for (int c = 0; c < 3; ++c)
            local[c] = in[0] * aBefore.m[c][0] + in[1] * aBefore.m[c][1] + in[2] * aBefore.m[c][2];
        for (int c = 0; c < 3; ++c)
            out[c] = local[0] * aAfter.m[0][c] + local[1] * aAfter.m[1][c] + local[2] * aAfter.m[2][c];
        return LVector3(out[0], out[1], out[2]).Normalize(1e-4f);
    };
    for (const Case& c : cases) {
        fpFirst->SetLookAt(false);
        Wait(400);
        fpSecond->SetPosition(c.target);
        Both();
        ASSERT_FALSE(fpFirst->IsLookAtActive());
        const LMatrix before = head->GetCombinedMatrix();
        ASSERT_TRUE(fpFirst->SetLookAtTarget(fpSecond.get()));
        fpFirst->SetLookAt(true);
        Wait(400);
        Both();
        const LMatrix after = head->GetCombinedMatrix();
        const LVector3 face = turned(before, after, LVector3(0.0f, 0.0f, 1.0f)); // he faces +z
        const LVector3 up = turned(before, after, LVector3(0.0f, 1.0f, 0.0f));
        // The idle sways the head by up to 0.05 either way.
        EXPECT_NEAR(std::atan2(face.x, face.z), c.aside, 0.12f) << c.target.x << " " << c.target.y;
        EXPECT_NEAR(std::asin(-face.y), c.down, 0.12f) << c.target.x << " " << c.target.y;
        EXPECT_GT(up.y, std::cos(0.12f + c.down)) << c.target.x << " " << c.target.y;
    }
}

// Blending in reaches 1 after a third of a second; switched off halfway it
// blends out from where it stood.
TEST_F(LookAtTest, TheBlendRunsAThirdOfASecondAndTurnsBackFromWhereItStands)
{
    ASSERT_TRUE(fpFirst->SetLookAtTarget(fpSecond.get()));
    fpFirst->SetLookAt(true);
    EXPECT_TRUE(fpFirst->IsLookAtActive());
    for (int i = 1; i <= 33; ++i) {
        Wait(10);
        Both();
        EXPECT_NEAR(fpFirst->GetLookAtBlend(), 0.03f * i, 1e-3f) << i;
    }
    Wait(10);
    Both();
    EXPECT_EQ(fpFirst->GetLookAtBlend(), 1.0f);
    EXPECT_TRUE(fpFirst->IsLookAtActive());

    // In again from 0, out at about half.
    fpFirst->SetLookAt(false);
    for (int i = 0; i < 40 && fpFirst->IsLookAtActive(); ++i) {
        Wait(10);
        Both();
    }
    EXPECT_FALSE(fpFirst->IsLookAtActive());
    EXPECT_EQ(fpFirst->GetLookAtBlend(), 0.0f);
    fpFirst->SetLookAt(true);
    for (int i = 0; i < 17; ++i) {
        Wait(10);
        Both();
    }
    const float half = fpFirst->GetLookAtBlend();
    EXPECT_NEAR(half, 0.51f, 1e-3f);
    fpFirst->SetLookAt(false);
    Wait(10);
    Both();
    EXPECT_NEAR(fpFirst->GetLookAtBlend(), half - 0.03f, 1e-3f);
    int frames = 1;
    for (; frames < 40 && fpFirst->IsLookAtActive(); ++frames) {
        Wait(10);
        Both();
    }
    EXPECT_NEAR(frames, 17, 1);
    EXPECT_EQ(fpFirst->GetLookAtBlend(), 0.0f);
    // Switching off what is already out changes nothing.
    fpFirst->SetLookAt(false);
    EXPECT_FALSE(fpFirst->IsLookAtActive());
}

TEST_F(LookAtTest, MissingTargetsEyeDataAndEyeFramesAnswerFalseAndKeepTheAngles)
{
    fpSecond->SetPosition(LVector3(3.0f, 1.0f, 5.0f));
    Both();
    ASSERT_TRUE(fpFirst->SetLookAtTarget(fpSecond.get()));
    const float horizontal = fpFirst->GetLookAtHorizontal();
    const float vertical = fpFirst->GetLookAtVertical();
    ASSERT_NE(horizontal, 0.0f);

    std::unique_ptr<QZCharacter> stranger = Made("mesh=tarno.kvm1\nname=Stranger\n");
    std::unique_ptr<QZCharacter> ghost = Made("mesh=tarno.kvm1\nname=Ghost\n");
    struct Case
    {
        QZCharacter* looker;
        QZCharacter* target;
        std::string line;
    } cases[] = {
        {fpFirst.get(), nullptr, Failure(kLookAtSource, "NULL arg.")},
        {stranger.get(), fpFirst.get(), Failure(kLookAtSource, "'right' eye data not found.")},
        {fpFirst.get(), stranger.get(), Failure(kLookAtSource, "'left' eye data not found.")},
        {fpFirst.get(), ghost.get(), Failure(kLookAtSource, "Target eye frame not found:BN_Eye_L")},
        {ghost.get(), fpFirst.get(), Failure(kLookAtSource, "")},
    };
    for (const Case& c : cases) {
        testlog::Clear();
        EXPECT_FALSE(c.looker->SetLookAtTarget(c.target)) << c.line;
        EXPECT_THAT(LogLines(), Contains(MatchesRegex(c.line)));
    }
    EXPECT_EQ(fpFirst->GetLookAtHorizontal(), horizontal);
    EXPECT_EQ(fpFirst->GetLookAtVertical(), vertical);
}

} // namespace VEXA_FILE_NAMESPACE
