// The seven-slot blender: which slot a play takes, the fade-out of a replaced
// primary, ended clips fading out, and slots emptied and compacted within one
// Advance.
#include "Render/LAnimation.h"
#include "Render/LAnimationCtrl.h"

#include <gtest/gtest.h>

namespace VEXA_FILE_NAMESPACE {

constexpr unsigned int kFadeIn = LAnimationSlot::kFadeIn;
constexpr unsigned int kFadeOut = LAnimationSlot::kFadeOut;
constexpr unsigned int kLoop = LAnimationSlot::kLoop;
constexpr unsigned int kPaused = LAnimationSlot::kPaused;

class AnimationCtrlTest : public ::testing::Test
{
protected:
    LAnimationCtrl fCtrl;
    LAnimation fClips[8];
};

TEST_F(AnimationCtrlTest, NewPrimaryFadesTheOldOneOutFromTheFirstFreeSlot)
{
    fCtrl.Play(&fClips[0], false, 0.0f, 4.0f, kFadeIn, 2.0f);
    fCtrl.GetSlot(0)->SetTime(0.7f, false);
    fCtrl.Play(&fClips[0], false, 0.0f, 4.0f, kFadeIn, 1.0f); // already primary: nothing
    EXPECT_EQ(fCtrl.GetSlot(0)->GetTime(), 0.7f);
    EXPECT_EQ(fCtrl.GetSlot(0)->timeScale, 2.0f);

    fCtrl.Play(&fClips[1], false, 0.0f, 4.0f, kFadeIn, 1.0f);
    const LAnimationSlot& old = *fCtrl.GetSlot(1);
    EXPECT_EQ(old.clip, &fClips[0]);
    EXPECT_EQ(old.flags, kFadeIn | kFadeOut); // fading in while replaced: both bits, fade-out wins
    EXPECT_EQ(old.weight, 1.0f);
    EXPECT_EQ(old.weightSpeed, -4.0f);
    EXPECT_EQ(old.timeScale, 1.0f);
    EXPECT_EQ(old.GetTime(), 0.7f);
    const LAnimationSlot& primary = *fCtrl.GetSlot(0);
    EXPECT_EQ(primary.clip, &fClips[1]);
    EXPECT_EQ(primary.GetTime(), 0.0f);
    EXPECT_EQ(primary.weight, 0.0f);

    // The faded-out old primary is gone after a quarter of a second.
    fCtrl.Advance(0.1f);
    EXPECT_FLOAT_EQ(fCtrl.GetSlot(1)->weight, 0.6f);
    fCtrl.Advance(0.25f);
    EXPECT_EQ(fCtrl.GetSlot(1)->clip, nullptr);
    EXPECT_EQ(fCtrl.GetSlotTime(1), -1.0f);
}

TEST_F(AnimationCtrlTest, WithEverySecondarySlotTakenANewPrimaryReplacesWithoutFade)
{
    fCtrl.Play(&fClips[0], false, 1.0f, 0.0f, 0, 1.0f);
    for (int i = 1; i <= 6; ++i)
        fCtrl.Play(&fClips[i], true, 0.5f, 4.0f, 0x31, 1.0f);
    fCtrl.Play(&fClips[1], true, 0.9f, 1.0f, 0, 1.0f); // already secondary: left as it was
    EXPECT_EQ(fCtrl.GetSlot(1)->weight, 0.5f);
    EXPECT_EQ(fCtrl.GetSlot(1)->flags, 0x31u);

    fCtrl.Play(&fClips[7], false, 0.0f, 4.0f, kFadeIn, 1.0f);
    EXPECT_EQ(fCtrl.GetSlot(0)->clip, &fClips[7]);
    EXPECT_EQ(fCtrl.FindSlotIndex(&fClips[0]), -1);
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(fCtrl.GetSlot(i)->clip, &fClips[i]);
}

TEST_F(AnimationCtrlTest, SlotReachingZeroIsEmptiedAndTheOnesAboveMoveDownInTheSamePass)
{
    fCtrl.Play(&fClips[1], true, 0.1f, 0.0f, 0, 1.0f);
    fCtrl.Play(&fClips[2], true, 0.5f, 0.0f, 0, 1.0f);
    fCtrl.Play(&fClips[3], true, 0.5f, 0.0f, 0, 1.0f);
    fCtrl.FadeOutSlot(1, -4.0f);
    fCtrl.Advance(0.1f);
    EXPECT_EQ(fCtrl.GetSlot(1)->clip, &fClips[2]);
    EXPECT_EQ(fCtrl.GetSlot(2)->clip, &fClips[3]);
    EXPECT_EQ(fCtrl.GetSlot(3)->clip, nullptr);
    // The slot that moved into the emptied place is only clamped in this
    // pass; the one behind it advances at its new place.
    EXPECT_EQ(fCtrl.GetSlot(1)->GetTime(), 0.0f);
    EXPECT_FLOAT_EQ(fCtrl.GetSlot(2)->GetTime(), 0.1f);
}

TEST_F(AnimationCtrlTest, EndedClipFreezesAndFadesOutUnlessItLoops)
{
    fCtrl.Play(&fClips[0], false, 1.0f, 0.0f, 0, 1.0f);
    fCtrl.Play(&fClips[1], true, 1.0f, 0.0f, kLoop, 1.0f);
    fCtrl.GetSlot(0)->ended = true;
    fCtrl.GetSlot(1)->ended = true;
    fCtrl.Advance(0.1f);
    const LAnimationSlot& ended = *fCtrl.GetSlot(0);
    EXPECT_EQ(ended.flags, kFadeOut | kPaused);
    EXPECT_EQ(ended.weightSpeed, -4.0f);
    EXPECT_EQ(ended.GetTime(), 0.0f);
    EXPECT_FLOAT_EQ(ended.weight, 0.6f);
    const LAnimationSlot& looping = *fCtrl.GetSlot(1);
    EXPECT_EQ(looping.flags, kLoop);
    EXPECT_FLOAT_EQ(looping.GetTime(), 0.1f);
    EXPECT_EQ(looping.weight, 1.0f);
    fCtrl.Advance(0.25f);
    EXPECT_EQ(fCtrl.GetSlot(0)->clip, nullptr); // slot 0 stays empty until the next primary
    EXPECT_EQ(fCtrl.GetSlot(1)->clip, &fClips[1]);
}

TEST_F(AnimationCtrlTest, FadeInStopsAtFullWeightAndSlotOperationsFindTheirClip)
{
    fCtrl.Play(&fClips[2], true, 0.0f, 4.0f, kFadeIn, 1.0f);
    fCtrl.Advance(0.2f);
    EXPECT_FLOAT_EQ(fCtrl.GetSlot(1)->weight, 0.8f);
    fCtrl.Advance(0.3f);
    EXPECT_EQ(fCtrl.GetSlot(1)->weight, 1.0f);
    EXPECT_EQ(fCtrl.GetSlot(1)->flags, 0u);

    EXPECT_TRUE(fCtrl.PauseAnimation(&fClips[2]));
    EXPECT_EQ(fCtrl.GetSlot(1)->flags, kPaused);
    EXPECT_FALSE(fCtrl.PauseAnimation(&fClips[3]));
    EXPECT_TRUE(fCtrl.SetSlotParameters(&fClips[2], {kLoop, 0.25f, 1.0f, 3.0f}));
    EXPECT_FLOAT_EQ(fCtrl.GetSlotTime(1), 0.3f * 3.0f); // Advance takes the stopwatch reading, not a step
    EXPECT_TRUE(fCtrl.RemoveAnimation(&fClips[2]));
    EXPECT_FALSE(fCtrl.RemoveAnimation(&fClips[2]));
    EXPECT_EQ(fCtrl.GetSlotClipName(1), nullptr);

    fCtrl.SetSlotUnscaled(&fClips[4], 3, kLoop, 0.5f, 1.0f);
    EXPECT_EQ(fCtrl.FindSlot(&fClips[4]), fCtrl.GetSlot(3));
    fCtrl.CompactSecondarySlots();
    EXPECT_EQ(fCtrl.FindSlotIndex(&fClips[4]), 1);
    fCtrl.FadeOutAll(0.0f); // a speed of 0 empties at once
    EXPECT_EQ(fCtrl.FindSlotIndex(&fClips[4]), -1);
}

} // namespace VEXA_FILE_NAMESPACE
