// LMouseListener: told of the mouse events that LMouse hands out. Buttons are
// 1 primary, 2 secondary, 3 middle. A listener may call LMouse::Consume to
// keep the event from listeners of higher priority. A listener that is
// destroyed leaves the mouse's listeners and lock holders, so the mouse never
// calls it again.
#pragma once

class LVector2;

class LMouseListener
{
public:
    virtual ~LMouseListener();
    virtual void OnDoubleClick(int aButton) { (void)aButton; }
    virtual void OnButtonDown(int aButton) = 0;
    virtual void OnMouseMove(const LVector2& aPosition) = 0;
    virtual void OnButtonUp(int aButton) = 0;
    // The change of the wheel total since the previous wheel event.
    virtual void OnWheel(float aDelta) { (void)aDelta; }
};
