// LAnimationSlot: one of the seven places of an animation controller: the
// clip it plays (not owned; null when empty), its flags, blend weight and
// fade speed, its time and the time before the last advance, and whether
// the clip has come to its end since it was put in.
#pragma once

class LAnimation;

class LAnimationSlot
{
public:
    static constexpr unsigned int kFadeIn = 0x1;
    static constexpr unsigned int kFadeOut = 0x2;
    static constexpr unsigned int kKeep = 0x4; // carried with the others, never tested
    static constexpr unsigned int kLoop = 0x8;
    static constexpr unsigned int kPaused = 0x10;
    static constexpr unsigned int kHold = 0x20;

    LAnimationSlot();

    float GetTime() const { return time; }
    float GetPreviousTime() const { return previousTime; }
    float GetScaledTime() const { return time * timeScale; }
    // previous time = time; time += aDelta.
    void AdvanceTime(float aDelta);
    void SetTime(float aTime, bool aAlsoPrevious);
    // No clip, not ended; the other fields stay.
    void Clear();
    // Marks the pass over the clip's last key: ended for this pose, and
    // reached for as long as the clip stays in the slot.
    void MarkEnd()
    {
        ended = true;
        endReached = true;
    }

    LAnimation* clip;
    unsigned int flags;
    float weight;
    float weightSpeed;
    float timeScale;
    bool ended;
    // Set with ended, but only cleared when a clip is put in (or the slot
    // emptied): a looping clip wraps to its start and a finished one is set
    // back to its previous time, so the time alone cannot tell that the end
    // was passed by a long frame. Readers that wait for a point late in a
    // clip take it as reached.
    bool endReached;
    float time;
    float previousTime;
};
