// LFader: fades the blend of one display object from a value toward a target
// value over a fade time, one step per frame while it is registered with the
// frame manager, and tells one listener of the start, a stop and the finish.
//
// The step is |target - value| x elapsed / fade time x direction, so the
// direction alone gives its sign. When the fade time has passed the target
// blend is set, and the fade finishes in the next frame. Finished and
// stopped are sent after the fader is idle, so a listener may start the next
// fade from inside the event. The object and the listener are not owned.
#pragma once

#include "Gdi/LFaderListener.h"
#include "stdlib/LFrameListener.h"

class LIDisplayObject;
class LITimer;

class LFader : public LFrameListener
{
public:
    // Value 0, target 1, direction 1, fade time 1 s, idle.
    LFader();
    // Leaves the frame manager (unless it is gone already); no event.
    ~LFader() override;
    LFader(const LFader&) = delete;
    LFader& operator=(const LFader&) = delete;

    // Any display object; null is refused.
    bool SetGroup(LIDisplayObject* apObject);
    // The id comes back with every event; an empty id or null is refused.
    bool SetListener(const LString& aId, LFaderListener* apListener);
    void RemoveListener();
    // 0..1; also makes the object active. The blend is set by the first step.
    bool SetValue(float aValue);
    // 0..1.
    bool SetTargetValue(float aValue);
    // Seconds, 0 or more.
    bool SetFadeTime(float aSeconds);
    // -1, 0 or 1.
    bool SetDirection(int aDirection);
    // Refused while a fade runs. Registers and sets the first blend at once.
    bool StartFade();
    // True also when idle (then without an event); keeps the last blend.
    bool StopFade();
    void OnFrame() override;

    bool IsFading() const { return fFading; }
    const LString& GetId() const { return fId; }
    float GetValue() const { return fValue; }
    float GetTargetValue() const { return fTargetValue; }
    float GetFadeTime() const { return fFadeTime; }
    int GetDirection() const { return fDirection; }

private:
    void Update();
    void NotifyListener(int aEvent);

    LString fId;
    LIDisplayObject* fpObject;
    int fDirection;
    LFaderListener* fpListener;
    float fValue;
    float fTargetValue;
    float fFadeTime;
    float fStartTime;
    bool fFading;
    LITimer* fpTimer;
    bool fFinishPending;
};
