/*
 * Computes the blend afresh from the time since StartFade rather than adding to it frame by frame,
 * so uneven frames do not change the length of a fade. StartFade registers with the frame manager
 * and runs Update once; OnFrame then repeats Update until the fade time has passed. fValue keeps
 * the start value throughout, and only the object's blend moves. Update reads the fields each
 * time, so a setter called in mid-fade takes effect at the next step.
 */
#include "Gdi/LFader.h"

#include "Gdi/LIDisplayObject.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LITimer.h"
#include "stdlib/LLog.h"

#include <cmath>

LFader::LFader()
    : fpObject(nullptr), fDirection(1), fpListener(nullptr), fValue(0.0f), fTargetValue(1.0f), fFadeTime(1.0f),
      fStartTime(0.0f), fFading(false), fpTimer(LITimer::Get()), fFinishPending(false)
{
}

LFader::~LFader()
{
    fpObject = nullptr;
    fpTimer = nullptr;
    fpListener = nullptr;
    // At shut-down the frame manager may be gone already; it is not made again.
    if (LFrameManager* frames = LFrameManager::GetExisting())
        frames->RemoveListener(this);
}

bool LFader::SetGroup(LIDisplayObject* apObject)
{
    if (apObject == nullptr) {
        LERROR(u"SetGroup failure. NULL arg.");
        return false;
    }
    fpObject = apObject;
    return true;
}

bool LFader::SetListener(const LString& aId, LFaderListener* apListener)
{
    if (apListener == nullptr) {
        LERROR(u"SetListener failure. NULL arg.");
        return false;
    }
    if (aId.GetLength() == 0) {
        LERROR(u"SetListener failure. Invalid id.");
        return false;
    }
    fId = aId;
    fpListener = apListener;
    return true;
}

void LFader::RemoveListener()
{
    fpListener = nullptr;
}

bool LFader::SetValue(float aValue)
{
    if (aValue < 0.0f || aValue > 1.0f) {
        LERROR(LString(u"SetValue failure. Value out of range:") + aValue);
        return false;
    }
    fValue = aValue;
    // Without an object there is nothing to make active yet.
    if (fpObject != nullptr)
        fpObject->SetActive(true);
    return true;
}

bool LFader::SetTargetValue(float aValue)
{
    if (aValue < 0.0f || aValue > 1.0f) {
        LERROR(LString(u"SetTargetValue failure. Value out of range:") + aValue);
        return false;
    }
    fTargetValue = aValue;
    return true;
}

bool LFader::SetFadeTime(float aSeconds)
{
    if (aSeconds < 0.0f) {
        LERROR(LString(u"SetFadeTime failure. Value out of range: ") + aSeconds);
        return false;
    }
    fFadeTime = aSeconds;
    return true;
}

bool LFader::SetDirection(int aDirection)
{
    if (aDirection < -1 || aDirection > 1) {
        LERROR(LString(u"SetDirection failure. Invalid arg:") + aDirection);
        return false;
    }
    fDirection = aDirection;
    return true;
}

bool LFader::StartFade()
{
    if (fFading) {
        LERROR(u"StartFade failure. Fade already started.");
        return false;
    }
    LFrameManager* frames = LFrameManager::Get();
    if (frames == nullptr || !frames->AddListener(this, 0.0f))
        LASSERT_FAILURE(u"");
    fStartTime = fpTimer != nullptr ? fpTimer->GetTime() : 0.0f;
    // Set before the event goes out, so a listener that calls StartFade from inside the started
    // event is refused.
    fFading = true;
    NotifyListener(XFADEREVENT_STARTED);
    Update();
    return true;
}

bool LFader::StopFade()
{
    if (!fFading)
        return true;
    LFrameManager* frames = LFrameManager::Get();
    if (frames == nullptr || !frames->RemoveListener(this))
        LASSERT_FAILURE(u"");
    fStartTime = 0.0f;
    fFading = false;
    NotifyListener(XFADEREVENT_STOPPED);
    return true;
}

void LFader::OnFrame()
{
    if (fFading)
        Update();
}

void LFader::Update()
{
    // Without a timer both this and fStartTime are 0, so elapsed stays 0.
    const float now = fpTimer != nullptr ? fpTimer->GetTime() : 0.0f;
    const float elapsed = now - fStartTime;
    // This test also guards the division below: with a fade time of 0, an elapsed time of 0
    // already ends the fade here.
    if (elapsed >= fFadeTime) {
        if (fpObject != nullptr)
            fpObject->SetBlend(fTargetValue);
        if (!fFinishPending) {
            // The target blend is drawn once before the fade reports its end.
            fFinishPending = true;
            return;
        }
        fFinishPending = false;
        // Leaving the frame manager has to come before the event. A listener may call StartFade
        // from it, and removing afterwards would drop the new registration.
        if (LFrameManager* frames = LFrameManager::Get())
            frames->RemoveListener(this);
        fFading = false;
        fStartTime = 0.0f;
        NotifyListener(XFADEREVENT_FINISHED);
        return;
    }
    // With value 0, target 1, fade time 2, elapsed 0.5 and direction 1, the step is 1 x 0.25 x 1
    // and the blend 0.25. Fading from 1 to 0 needs direction -1, which gives 0.75 at the same
    // moment. Direction 0 holds the start value until the target is set at the end.
    const float step = std::fabs(fTargetValue - fValue) * (elapsed / fFadeTime) * static_cast<float>(fDirection);
    if (fpObject != nullptr)
        fpObject->SetBlend(fValue + step);
}

void LFader::NotifyListener(int aEvent)
{
    if (fpListener != nullptr)
        fpListener->OnFaderEvent(fId, aEvent);
}
