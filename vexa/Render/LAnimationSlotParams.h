// LAnimationSlotParams: how a clip is played in a controller slot: the slot
// flags (see LAnimationSlot), the blend weight, the weight's speed per second
// while fading and the factor on the slot's time.
#pragma once

struct LAnimationSlotParams
{
    unsigned int flags;
    float weight;
    float weightSpeed;
    float timeScale;
};
