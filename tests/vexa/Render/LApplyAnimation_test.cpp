// Sampling the controller's slots onto a frame tree: which key is taken,
// what happens at a clip's end, how secondary slots blend, which frames take
// position keys, and the order of the steps inside LDrawElement::Update.
#include "ClipBytes.h"
#include "ServiceTest.h"

#include "Render/LAnimation.h"
#include "Render/LAnimationCtrl.h"
#include "Render/LDrawElement.h"
#include "Render/LFrame.h"
#include "Math/LMatrixUtilDX9Creator.h"
#include "Render/LIUpdateHook.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "stdlib/LMemoryStream.h"

#include "testing.h"

#include <gmock/gmock.h>

#include <cmath>
#include <memory>

namespace VEXA_FILE_NAMESPACE {

using namespace clipbytes;

// Keys of a 31-key clip: "Biped" turns by 0.01 k and stands at (k, 0, 0);
// "Spine" turns by 0.02 k and carries position keys it must ignore.
Bytes WalkClip()
{
    std::vector<Key> biped, spine;
    for (int k = 0; k < 31; ++k) {
        biped.push_back(TurnZ(0.01f * k, float(k), 0, 0));
        spine.push_back(TurnZ(0.02f * k, 50, 50, 50));
    }
    return CurrentClip(u"Walk", 2, 31, {CurrentTrack(u"Biped", biped), CurrentTrack(u"Spine", spine)});
}

// The turn about z of a frame's local matrix (scale divided out).
float TurnOf(LFrame* apFrame)
{
    const LMatrix& m = apFrame->GetLocalMatrix();
    return std::atan2(m.m12, m.m11);
}

class ApplyAnimationTest : public ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        LRegistry::Get()->AddCreator(LNEW LMatrixUtilDX9Creator());
        compat::testing::SetManualTime(5000);
        std::unique_ptr<LMemoryStream> stream(meshbytes::Stream(SkeletonFile()));
        ASSERT_TRUE(fElement.Read(*stream));
        fBiped = fElement.FindFrame(LString(u"Biped"), false);
        fSpine = fElement.FindFrame(LString(u"Spine"), false);
        fScaled = fElement.FindFrame(LString(u"Scaled"), false);
        ASSERT_TRUE(Load(fWalk, WalkClip()));
        fCtrl = fElement.CreateAnimationCtrl();
    }
    void TearDown() override
    {
        ServiceTest::TearDown();
        compat::testing::UseSystemTime();
    }
    static bool Load(LAnimation& aClip, const Bytes& aBytes)
    {
        std::unique_ptr<LMemoryStream> stream(meshbytes::Stream(aBytes));
        return aClip.Read(*stream);
    }
    // Plays aClip as primary at aTime (previous time aPrevious) and samples.
    LAnimationSlot& SampleAt(LAnimation& aClip, float aTime, unsigned int aFlags, float aPrevious = 0.0f)
    {
        fCtrl->Play(&aClip, false, 1.0f, 0.0f, aFlags, 1.0f);
        LAnimationSlot& slot = *fCtrl->GetSlot(0);
        slot.SetTime(aPrevious, true);
        slot.SetTime(aTime, false);
        fElement.ApplyAnimation();
        return slot;
    }

    LDrawElement fElement;
    LFrame* fBiped = nullptr;
    LFrame* fSpine = nullptr;
    LFrame* fScaled = nullptr;
    LAnimation fWalk;
    LAnimationCtrl* fCtrl = nullptr;
};

TEST_F(ApplyAnimationTest, PrimaryTakesTheTruncatedKeyAndOnlyTheBipedMoves)
{
    SampleAt(fWalk, 0.5f, 0);
    EXPECT_NEAR(TurnOf(fBiped), 0.15f, 1e-5);
    EXPECT_FLOAT_EQ(fBiped->GetLocalMatrix().m41, 15.0f);
    EXPECT_NEAR(TurnOf(fSpine), 0.30f, 1e-5);
    // The spine keeps its bind translation despite its position keys.
    EXPECT_EQ(fSpine->GetLocalMatrix().m41, 0.0f);
    EXPECT_EQ(fSpine->GetLocalMatrix().m42, 1.0f);
    // Frames without a track keep their bind matrix.
    EXPECT_EQ(fScaled->GetLocalMatrix().m11, 2.0f);
    EXPECT_FALSE(fCtrl->GetSlot(0)->ended);

    SampleAt(fWalk, 0.499f, 0); // 14.97 truncates to 14
    EXPECT_FLOAT_EQ(fBiped->GetLocalMatrix().m41, 14.0f);
}

TEST_F(ApplyAnimationTest, TheLastKeyHoldsLoopsOrEndsTheClip)
{
    struct Case
    {
        const char* what;
        unsigned int flags;
        bool ended;
        float time;
        float previous;
        bool paused;
    };
    const Case cases[] = {
        {"hold", LAnimationSlot::kHold, false, 1.0f, 0.9f, false},
        {"loop", LAnimationSlot::kLoop, true, 0.0f, 0.0f, false},
        {"neither", 0, true, 0.9f, 0.9f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fCtrl->RemoveAnimation(&fWalk);
        LAnimationSlot& slot = SampleAt(fWalk, 1.0f, c.flags, 0.9f);
        EXPECT_FLOAT_EQ(fBiped->GetLocalMatrix().m41, 30.0f); // key 30 in every case
        EXPECT_EQ(slot.ended, c.ended);
        EXPECT_FLOAT_EQ(slot.GetTime(), c.time);
        EXPECT_FLOAT_EQ(slot.GetPreviousTime(), c.previous);
        EXPECT_EQ((slot.flags & LAnimationSlot::kPaused) != 0, c.paused);
    }
    // The ended clip fades out on the next advances and leaves its slot.
    fCtrl->Advance(0.1f);
    EXPECT_FLOAT_EQ(fCtrl->GetSlot(0)->weight, 0.6f);
    EXPECT_FLOAT_EQ(fCtrl->GetSlot(0)->GetTime(), 0.9f); // frozen
    fCtrl->Advance(0.25f);
    EXPECT_EQ(fCtrl->GetSlot(0)->clip, nullptr);
}

// A pass over the last key is remembered after the pose that ended the
// clip: the looping clip wraps to its start and is sampled on, the finished
// one is set back to its time before the pass. Only a clip put into the
// slot anew forgets it; a held clip never ends.
TEST_F(ApplyAnimationTest, TheClipsEndStaysReachedUntilAClipIsPutIn)
{
    for (const unsigned int flags : {LAnimationSlot::kLoop, 0u, LAnimationSlot::kHold}) {
        SCOPED_TRACE(flags);
        fCtrl->RemoveAnimation(&fWalk);
        LAnimationSlot& slot = SampleAt(fWalk, 0.5f, flags, 0.4f);
        EXPECT_FALSE(slot.endReached);
        slot.SetTime(1.2f, false);
        fElement.ApplyAnimation();
        const bool ends = flags != LAnimationSlot::kHold;
        EXPECT_EQ(slot.endReached, ends);
        slot.SetTime(0.2f, false);
        fElement.ApplyAnimation();
        EXPECT_FALSE(slot.ended);
        EXPECT_EQ(slot.endReached, ends);
        fCtrl->RemoveAnimation(&fWalk);
        fCtrl->Play(&fWalk, false, 1.0f, 0.0f, flags, 1.0f);
        EXPECT_FALSE(slot.endReached);
    }
}

TEST_F(ApplyAnimationTest, SecondarySlotBlendsByItsWeight)
{
    LAnimation lean;
    ASSERT_TRUE(Load(lean, CurrentClip(u"Lean", 1, 1, {CurrentTrack(u"Spine", {TurnZ(-0.5f, 9, 9, 9)})})));
    SampleAt(fWalk, 0.5f, 0);
    fCtrl->Play(&lean, true, 0.0f, 0.0f, 0, 1.0f);
    for (float weight : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(weight);
        fCtrl->GetSlot(1)->weight = weight;
        fElement.ApplyAnimation();
        EXPECT_NEAR(TurnOf(fSpine), 0.30f + weight * (-0.5f - 0.30f), 1e-4);
        EXPECT_EQ(fSpine->GetLocalMatrix().m42, 1.0f);
    }
    // The Biped's translation blends toward the secondary key.
    LAnimation shift;
    ASSERT_TRUE(Load(shift, CurrentClip(u"Shift", 1, 1, {CurrentTrack(u"Biped", {TurnZ(0.15f, 5, 4, 0)})})));
    fCtrl->Play(&shift, true, 0.25f, 0.0f, 0, 1.0f);
    fElement.ApplyAnimation();
    EXPECT_FLOAT_EQ(fBiped->GetLocalMatrix().m41, 15.0f * 0.75f + 5.0f * 0.25f);
    EXPECT_FLOAT_EQ(fBiped->GetLocalMatrix().m42, 1.0f);
}

TEST_F(ApplyAnimationTest, ScaleOfTheFrameIsKept)
{
    LAnimation turn;
    ASSERT_TRUE(Load(turn, CurrentClip(u"Turn", 1, 1, {CurrentTrack(u"Scaled", {TurnZ(0.4f)})})));
    SampleAt(turn, 0.0f, 0);
    const LMatrix& m = fScaled->GetLocalMatrix();
    EXPECT_NEAR(std::hypot(m.m11, m.m12), 2.0f, 1e-5);
    EXPECT_NEAR(TurnOf(fScaled), 0.4f, 1e-5);
    EXPECT_EQ(m.m41, 3.0f);
}

TEST_F(ApplyAnimationTest, SecondarySlotBlendsOverAScaledFrame)
{
    // The primary turns the frame scaled by 2; the secondary's turn is
    // blended from the frame's rotation alone, and the scale stays.
    LAnimation turn, lean;
    ASSERT_TRUE(Load(turn, CurrentClip(u"Turn", 1, 1, {CurrentTrack(u"Scaled", {TurnZ(0.4f)})})));
    ASSERT_TRUE(Load(lean, CurrentClip(u"Lean", 1, 1, {CurrentTrack(u"Scaled", {TurnZ(-0.5f)})})));
    SampleAt(turn, 0.0f, 0);
    fCtrl->Play(&lean, true, 0.0f, 0.0f, 0, 1.0f);
    for (float weight : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(weight);
        fCtrl->GetSlot(1)->weight = weight;
        fElement.ApplyAnimation();
        const LMatrix& m = fScaled->GetLocalMatrix();
        EXPECT_NEAR(TurnOf(fScaled), 0.4f + weight * (-0.5f - 0.4f), 1e-4);
        EXPECT_NEAR(std::hypot(m.m11, m.m12), 2.0f, 1e-5);
        EXPECT_EQ(m.m41, 3.0f);
    }
}

// Tracks that cannot pose: no frame of their name, no rotation keys, no keys
// at all, or a clip without keys; a short track holds its own last key, and
// a Biped without position keys keeps its translation.
TEST_F(ApplyAnimationTest, TracksWithoutKeysOrFramePoseNothing)
{
    LAnimation odd;
    ASSERT_TRUE(Load(odd, CurrentClip(u"Odd", 4, 31,
                                      {CurrentTrack(u"Nobody", {TurnZ(1.0f)}),
                                       CurrentTrack(u"Spine", {TurnZ(1.0f, 7, 7, 7)}, true, false, true),
                                       CurrentTrack(u"Scaled", {}, true, true, true),
                                       CurrentTrack(u"Biped", {TurnZ(0.2f), TurnZ(0.3f)}, true, true, false)})));
    SampleAt(odd, 0.5f, 0);
    EXPECT_EQ(TurnOf(fSpine), 0.0f);
    EXPECT_EQ(fSpine->GetLocalMatrix().m42, 1.0f);
    EXPECT_EQ(fScaled->GetLocalMatrix().m11, 2.0f);
    EXPECT_NEAR(TurnOf(fBiped), 0.3f, 1e-5); // key 15 of a 2-key track: its last
    EXPECT_EQ(fBiped->GetLocalMatrix().m41, 0.0f);

    fCtrl->RemoveAnimation(&odd);
    LAnimation empty;
    ASSERT_TRUE(Load(empty, CurrentClip(u"Empty", 1, 0, {CurrentTrack(u"Biped", {TurnZ(1.0f, 3, 3, 3)})})));
    LAnimationSlot& slot = SampleAt(empty, 0.5f, 0);
    EXPECT_EQ(TurnOf(fBiped), 0.0f);
    EXPECT_EQ(fBiped->GetLocalMatrix().m41, 0.0f);
    EXPECT_FALSE(slot.ended);
}

class RecordingHook : public LIUpdateHook
{
public:
    explicit RecordingHook(LAnimationCtrl* apCtrl, LFrame* apBiped) : fpCtrl(apCtrl), fpBiped(apBiped) {}
    bool Update() override
    {
        seenTime = fpCtrl->GetSlot(0)->GetTime();
        seenX = fpBiped->GetLocalMatrix().m41;
        return true;
    }
    float seenTime = -1.0f;
    float seenX = -1.0f;

private:
    LAnimationCtrl* fpCtrl;
    LFrame* fpBiped;
};

TEST_F(ApplyAnimationTest, UpdateAdvancesRunsTheHookThenSamples)
{
    RecordingHook* hook = new RecordingHook(fCtrl, fBiped);
    ASSERT_TRUE(fElement.SetUpdateHook(hook));
    EXPECT_FALSE(fElement.SetUpdateHook(nullptr));
    const std::string refused =
        testlog::LinePattern("ASSERT FAILURE: ", "vexa/Render/LDrawElement.cpp", "NULL arg.");
    EXPECT_THAT(LogLines(), ::testing::ElementsAre(::testing::MatchesRegex(refused)));
    fCtrl->Play(&fWalk, false, 1.0f, 0.0f, LAnimationSlot::kLoop, 1.0f);
    LMatrix world;
    MatrixTranslation(&world, 0, 0, 10);
    compat::testing::AdvanceManualTime(500);
    fElement.Update(world);
    EXPECT_FLOAT_EQ(hook->seenTime, 0.5f); // advanced before the hook
    EXPECT_EQ(hook->seenX, 0.0f);          // sampled after it
    EXPECT_FLOAT_EQ(fBiped->GetLocalMatrix().m41, 15.0f);
    EXPECT_FLOAT_EQ(fBiped->GetCombinedMatrix().m43, 10.0f);
    // The spine's origin turns with the Biped.
    EXPECT_NEAR(fSpine->GetCombinedMatrix().m41, 15.0f - std::sin(0.15f), 1e-5);
}

TEST_F(ApplyAnimationTest, PausedControllerHoldsItsClipsUntilResumed)
{
    const LMatrix world(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    fCtrl->Play(&fWalk, false, 1.0f, 0.0f, LAnimationSlot::kLoop, 1.0f);
    fCtrl->SetPaused(true);
    compat::testing::AdvanceManualTime(500);
    fElement.Update(world);
    EXPECT_EQ(fCtrl->GetSlot(0)->GetTime(), 0.0f);
    EXPECT_EQ(fBiped->GetLocalMatrix().m41, 0.0f);
    fCtrl->SetPaused(false);
    compat::testing::AdvanceManualTime(250);
    fElement.Update(world);
    EXPECT_NEAR(fCtrl->GetSlot(0)->GetTime(), 0.25f, 1e-4);
    EXPECT_FLOAT_EQ(fBiped->GetLocalMatrix().m41, 7.0f);
}

} // namespace VEXA_FILE_NAMESPACE
