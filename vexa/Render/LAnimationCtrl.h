// LAnimationCtrl: the seven-slot clip blender of a draw element. Slot 0 holds
// the primary clip, applied at full strength; slots 1 to 6 are blended over
// it by their weights (a replaced primary while it fades out, gestures).
// Advance moves times and weights on; a slot whose fade-out reaches weight 0
// is emptied and the secondary slots above it move down at once. Clips are
// not owned. The controller keeps its own stopwatch, which the draw element
// reads once per frame.
#pragma once

#include "Render/LAnimationSlot.h"
#include "Render/LAnimationSlotParams.h"

class LAnimation;
class LString;
class LStopwatch;

class LAnimationCtrl
{
public:
    static constexpr int kSlotCount = 7;

    LAnimationCtrl();
    ~LAnimationCtrl();
    LAnimationCtrl(const LAnimationCtrl&) = delete;
    LAnimationCtrl& operator=(const LAnimationCtrl&) = delete;

    bool Play(LAnimation* apClip, bool aSecondary, float aWeight, float aWeightSpeed, unsigned int aFlags,
              float aTimeScale);
    // Secondary: the first empty slot of 1 to 6, unless the clip already plays
    // there or all are taken. Primary: unless slot 0 already holds the clip,
    // the old primary moves to the first empty secondary slot and fades out
    // over 0.25 s (without a free slot it is simply replaced). True.
    bool PlayInSlot(LAnimation* apClip, bool aSecondary, const LAnimationSlotParams& aParams);

    LAnimationSlot* FindSlot(const LAnimation* apClip);
    int FindSlotIndex(const LAnimation* apClip) const;
    // Slot 0 to 6; no range check.
    LAnimationSlot* GetSlot(int aIndex) { return &fSlots[aIndex]; }
    // The name of the slot's clip, or null when empty.
    const LString* GetSlotClipName(int aIndex) const;
    // The slot's scaled time, or -1.0 when empty.
    float GetSlotTime(int aIndex) const;
    LAnimationSlot* FindFreeSecondarySlot();
    bool IsInSecondarySlot(const LAnimation* apClip) const;
    // Moves occupied secondary slots down into the empty ones below them.
    void CompactSecondarySlots();
    void ClearSecondarySlots();

    bool RemoveAnimation(const LAnimation* apClip);
    bool PauseAnimation(const LAnimation* apClip);
    bool SetSlotParameters(const LAnimation* apClip, const LAnimationSlotParams& aParams);
    // Puts the clip into the slot: time 0 (the previous time stays), not ended.
    bool SetSlot(LAnimation* apClip, int aIndex, float aWeight, float aWeightSpeed, unsigned int aFlags,
                 float aTimeScale);
    bool SetSlotUnscaled(LAnimation* apClip, int aIndex, unsigned int aFlags, float aWeight, float aWeightSpeed);

    void SetPaused(bool aPaused);
    bool IsPaused() const { return fPaused; }
    void FadeOutAll(float aWeightSpeed);
    // A speed of exactly 0 empties the slot at once.
    void FadeOutSlot(int aIndex, float aWeightSpeed);

    // One frame: aTime is the stopwatch reading; the slots move on by the
    // time since the previous call. True.
    bool Advance(float aTime);

    LStopwatch* GetStopwatch() const { return fpStopwatch; }

private:
    LStopwatch* fpStopwatch;
    float fLastTime;
    LAnimationSlot fSlots[kSlotCount];
    bool fPaused;
};
