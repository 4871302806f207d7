/*
 * Keeps the clips that play at the same time in a fixed array of slots: slot 0 is the primary one,
 * the rest are secondary, and a slot with a null clip is free. Play starts a clip and moves the
 * former primary into a free secondary slot to fade out. Advance then moves time, changes weights
 * and frees slots whose fade-out has reached 0. Clips are only pointed to and not deleted here, so
 * they must outlive their use in a slot.
 */
#include "Render/LAnimationCtrl.h"

#include "Render/LAnimation.h"
#include "memory/LMemoryManager.h"
#include "time/LStopwatch.h"

LAnimationCtrl::LAnimationCtrl() : fpStopwatch(LNEW LStopwatch()), fLastTime(0.0f), fPaused(false)
{
    // Advance works with time differences, so the first one counts from the stopwatch's time at
    // construction.
    if (fpStopwatch != nullptr)
        fLastTime = fpStopwatch->GetElapsed();
}

LAnimationCtrl::~LAnimationCtrl()
{
    delete fpStopwatch;
}

bool LAnimationCtrl::Play(LAnimation* apClip, bool aSecondary, float aWeight, float aWeightSpeed,
                          unsigned int aFlags, float aTimeScale)
{
    const LAnimationSlotParams params = {aFlags, aWeight, aWeightSpeed, aTimeScale};
    return PlayInSlot(apClip, aSecondary, params);
}

// Answers true even when no secondary slot is free and the clip is not started. A clip already in
// the wanted kind of slot goes on with its old parameters. Null as the primary clip fades out the
// present one and leaves slot 0 free.
bool LAnimationCtrl::PlayInSlot(LAnimation* apClip, bool aSecondary, const LAnimationSlotParams& aParams)
{
    LAnimationSlot* target;
    if (aSecondary) {
        if (IsInSecondarySlot(apClip))
            return true;
        target = FindFreeSecondarySlot();
        if (target == nullptr)
            return true;
    } else {
        LAnimationSlot& primary = fSlots[0];
        if (primary.clip == apClip)
            return true;
        if (primary.clip != nullptr) {
            // The copy keeps its time, so the old clip goes on from where it was while its weight
            // falls from 1 at -4 per second, gone in 0.25 s. With no free slot it is cut off at
            // once.
            if (LAnimationSlot* fading = FindFreeSecondarySlot()) {
                *fading = primary;
                fading->flags |= LAnimationSlot::kFadeOut;
                fading->weight = 1.0f;
                fading->weightSpeed = -4.0f;
                fading->timeScale = 1.0f;
            }
        }
        target = &primary;
    }
    target->clip = apClip;
    target->flags = aParams.flags;
    target->weight = aParams.weight;
    target->weightSpeed = aParams.weightSpeed;
    target->timeScale = aParams.timeScale;
    target->time = 0.0f;
    target->previousTime = 0.0f;
    target->ended = false;
    target->endReached = false;
    return true;
}

LAnimationSlot* LAnimationCtrl::FindSlot(const LAnimation* apClip)
{
    const int index = FindSlotIndex(apClip);
    return index >= 0 ? &fSlots[index] : nullptr;
}

// The search starts at 0, so the primary slot wins when a clip is in both kinds. Null gives -1
// instead of matching a free slot.
int LAnimationCtrl::FindSlotIndex(const LAnimation* apClip) const
{
    for (int i = 0; i < kSlotCount; ++i)
        if (fSlots[i].clip == apClip && apClip != nullptr)
            return i;
    return -1;
}

const LString* LAnimationCtrl::GetSlotClipName(int aIndex) const
{
    const LAnimation* clip = fSlots[aIndex].clip;
    return clip != nullptr ? &clip->GetName() : nullptr;
}

float LAnimationCtrl::GetSlotTime(int aIndex) const
{
    const LAnimationSlot& slot = fSlots[aIndex];
    return slot.clip != nullptr ? slot.GetScaledTime() : -1.0f;
}

LAnimationSlot* LAnimationCtrl::FindFreeSecondarySlot()
{
    for (int i = 1; i < kSlotCount; ++i)
        if (fSlots[i].clip == nullptr)
            return &fSlots[i];
    return nullptr;
}

bool LAnimationCtrl::IsInSecondarySlot(const LAnimation* apClip) const
{
    for (int i = 1; i < kSlotCount; ++i)
        if (fSlots[i].clip == apClip && apClip != nullptr)
            return true;
    return false;
}

// Closes gaps and keeps the order: with A, free, B in slots 1 to 3, B moves to 2 and 3 becomes
// free. Slot 0 takes no part.
void LAnimationCtrl::CompactSecondarySlots()
{
    for (int i = 1; i < kSlotCount; ++i) {
        if (fSlots[i].clip != nullptr)
            continue;
        int above = i + 1;
        while (above < kSlotCount && fSlots[above].clip == nullptr)
            ++above;
        if (above == kSlotCount)
            return;
        fSlots[i] = fSlots[above];
        fSlots[above].clip = nullptr;
    }
}

void LAnimationCtrl::ClearSecondarySlots()
{
    for (int i = 1; i < kSlotCount; ++i)
        fSlots[i].clip = nullptr;
}

bool LAnimationCtrl::RemoveAnimation(const LAnimation* apClip)
{
    LAnimationSlot* slot = FindSlot(apClip);
    if (slot == nullptr)
        return false;
    // The gap is not closed here; the loops over the slots test for a null clip and cope with it.
    slot->clip = nullptr;
    return true;
}

bool LAnimationCtrl::PauseAnimation(const LAnimation* apClip)
{
    LAnimationSlot* slot = FindSlot(apClip);
    if (slot == nullptr)
        return false;
    // Stops only the clip's time; a fade under way goes on in Advance.
    slot->flags |= LAnimationSlot::kPaused;
    return true;
}

bool LAnimationCtrl::SetSlotParameters(const LAnimation* apClip, const LAnimationSlotParams& aParams)
{
    LAnimationSlot* slot = FindSlot(apClip);
    if (slot == nullptr)
        return false;
    // Replaces all flags, so a pause set by PauseAnimation ends unless aParams carries kPaused.
    slot->flags = aParams.flags;
    slot->weight = aParams.weight;
    slot->weightSpeed = aParams.weightSpeed;
    slot->timeScale = aParams.timeScale;
    return true;
}

bool LAnimationCtrl::SetSlot(LAnimation* apClip, int aIndex, float aWeight, float aWeightSpeed, unsigned int aFlags,
                             float aTimeScale)
{
    LAnimationSlot& slot = fSlots[aIndex];
    slot.clip = apClip;
    slot.weight = aWeight;
    slot.weightSpeed = aWeightSpeed;
    slot.flags = aFlags;
    slot.timeScale = aTimeScale;
    slot.time = 0.0f;
    slot.ended = false;
    slot.endReached = false;
    return true;
}

bool LAnimationCtrl::SetSlotUnscaled(LAnimation* apClip, int aIndex, unsigned int aFlags, float aWeight,
                                     float aWeightSpeed)
{
    return SetSlot(apClip, aIndex, aWeight, aWeightSpeed, aFlags, 1.0f);
}

void LAnimationCtrl::SetPaused(bool aPaused)
{
    // A repeated call stops here, so the stopwatch gets Pause and Resume only in turn.
    if (aPaused == fPaused)
        return;
    fPaused = aPaused;
    if (fpStopwatch == nullptr)
        return;
    if (aPaused)
        fpStopwatch->Pause();
    else
        fpStopwatch->Resume();
}

void LAnimationCtrl::FadeOutAll(float aWeightSpeed)
{
    for (int i = 0; i < kSlotCount; ++i)
        if (fSlots[i].clip != nullptr)
            FadeOutSlot(i, aWeightSpeed);
}

void LAnimationCtrl::FadeOutSlot(int aIndex, float aWeightSpeed)
{
    LAnimationSlot& slot = fSlots[aIndex];
    if (aWeightSpeed == 0.0f) {
        slot.clip = nullptr;
        return;
    }
    // aWeightSpeed must be negative for the fade to end, as Advance adds it times the delta: -2
    // takes weight 1 to 0 in 0.5 s.
    slot.flags = (slot.flags & ~LAnimationSlot::kFadeIn) | LAnimationSlot::kFadeOut;
    slot.weightSpeed = aWeightSpeed;
}

bool LAnimationCtrl::Advance(float aTime)
{
    const float delta = aTime - fLastTime;
    fLastTime = aTime;
    for (int i = 0; i < kSlotCount; ++i) {
        LAnimationSlot& slot = fSlots[i];
        if (slot.clip == nullptr)
            continue;
        if (slot.ended && (slot.flags & LAnimationSlot::kLoop) == 0) {
            // The ended clip freezes and fades out within 0.25 s from full weight.
            slot.flags = (slot.flags & ~LAnimationSlot::kFadeIn) | LAnimationSlot::kFadeOut | LAnimationSlot::kPaused;
            slot.weightSpeed = -4.0f;
        }
        if ((slot.flags & LAnimationSlot::kPaused) == 0)
            slot.AdvanceTime(delta);
        // Tested before kFadeIn because PlayInSlot adds kFadeOut without removing kFadeIn. With
        // weight 0.3, speed -4 and a delta of 0.1 the weight becomes -0.1 and the slot is freed.
        if ((slot.flags & LAnimationSlot::kFadeOut) != 0) {
            slot.weight += delta * slot.weightSpeed;
            if (slot.weight <= 0.0f) {
                // The slot that moves down into this index is only clamped in
                // this pass; the ones behind it are handled at their new places.
                slot.Clear();
                CompactSecondarySlots();
            }
        } else if ((slot.flags & LAnimationSlot::kFadeIn) != 0) {
            slot.weight += delta * slot.weightSpeed;
            if (slot.weight >= 1.0f)
                slot.flags &= ~LAnimationSlot::kFadeIn;
        }
        if (slot.weight < 0.0f)
            slot.weight = 0.0f;
        else if (slot.weight > 1.0f)
            slot.weight = 1.0f;
    }
    return true;
}
