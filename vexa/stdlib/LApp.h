// LApp: the interface through which the platform drives the application:
// start-up, one call per frame, new input states, window activation and
// quitting. Every operation has an empty default. An input event read late
// comes with the time it was made (GetInputTime). The platform is handed the
// application and deletes it when the platform itself is destroyed, so the
// destructor must be safe to run then.
#pragma once

class LVector2;

class LApp
{
public:
    virtual ~LApp() {}
    virtual void Reserved1() {}
    virtual void Reserved2() {}
    // aDevice is u"mouse" or u"wheel"; buttons are 1 left, 2 right, 3 middle.
    virtual void OnButtonDown(const char16_t* apDevice, int aButton) { (void)apDevice, (void)aButton; }
    virtual void OnButtonUp(const char16_t* apDevice, int aButton) { (void)apDevice, (void)aButton; }
    // For "mouse" the platform's pointer position, which the receiver may
    // alter; later movement continues from the altered value. For "wheel"
    // x is 0 and y the wheel total since the platform started.
    virtual void OnAxisMove(const char16_t* apDevice, LVector2& aValue) { (void)apDevice, (void)aValue; }
    virtual void Reserved3(int aFirst, int aSecond) { (void)aFirst, (void)aSecond; }
    virtual void Reserved4(int aFirst, int aSecond) { (void)aFirst, (void)aSecond; }
    virtual void Reserved5(int aFirst, int aSecond) { (void)aFirst, (void)aSecond; }
    virtual void Reserved6(int aFirst, int aSecond) { (void)aFirst, (void)aSecond; }
    virtual void OnQuit() {}
    virtual void Initialize() {}
    // Keyboard scan codes 0..255.
    virtual void OnKeyDown(int aScanCode) { (void)aScanCode; }
    virtual void OnKeyUp(int aScanCode) { (void)aScanCode; }
    virtual void OnFrame() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void Reserved7() {}
    virtual void Reserved8() {}
    virtual void Reserved9() {}
    virtual void Reserved10(int aFirst, int aSecond) { (void)aFirst, (void)aSecond; }
    virtual void Reserved11() {}

    // While the platform delivers an input event that carries its own time:
    // the timer's time (LITimer::GetTime) when the event was made, which is
    // earlier than its delivery when it was read late (after a long frame).
    // False outside such a delivery: the event is taken as made now.
    bool GetInputTime(float& oTime) const
    {
        oTime = fInputTime;
        return fHasInputTime;
    }
    // The platform's readers set the time just before they call the
    // application and clear it right after.
    void SetInputTime(float aTime)
    {
        fInputTime = aTime;
        fHasInputTime = true;
    }
    void ClearInputTime() { fHasInputTime = false; }

private:
    float fInputTime = 0.0f;
    bool fHasInputTime = false;
};
