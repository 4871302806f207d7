/*
 * Keeps a slot's clock together with the reading before the last advance; emptying it drops the
 * clip and both end marks but leaves times and weights.
 */
#include "Render/LAnimationSlot.h"

LAnimationSlot::LAnimationSlot()
    : clip(nullptr), flags(0), weight(0.0f), weightSpeed(0.0f), timeScale(1.0f), ended(false), endReached(false),
      time(0.0f), previousTime(0.0f)
{
}

void LAnimationSlot::AdvanceTime(float aDelta)
{
    previousTime = time;
    time += aDelta;
}

void LAnimationSlot::SetTime(float aTime, bool aAlsoPrevious)
{
    time = aTime;
    if (aAlsoPrevious)
        previousTime = aTime;
}

void LAnimationSlot::Clear()
{
    clip = nullptr;
    ended = false;
    endReached = false;
}
