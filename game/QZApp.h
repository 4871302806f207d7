// QZApp: the game's application object, driven by the platform. Initialize
// sets up cursor, fonts and render state, logs the device's capabilities,
// registers the restorable game-state managers and creates the game's
// long-lived singletons in a fixed order before it shows the intro. OnFrame
// draws one frame: frame listeners, scene, 3-D node groups, 2-D display. The
// input callbacks pass mouse and keyboard events on to LMouse and LKeyboard.
//
// The platform owns the application once it is handed over and deletes it
// when the platform goes; the destructor forgets the singleton, so a later
// Get makes a new one.
#pragma once

#include "stdlib/LApp.h"

class LDisplayManager;
class LFontManager;
class LFrameManager;
class LIRasterizer;
class LKeyboard;
class LMouse;
class LNodeManager;
class QZSceneManager;

class QZApp : public LApp
{
public:
    // Null (after "QZApp creation failure.") when it cannot be made.
    static QZApp* Get();
    // The add-on callback handed to the platform, which never calls it.
    static void TestAddOn();
    // Makes every puzzle, each of which waits for its states from then on;
    // Initialize calls it before the intro.
    static void MakePuzzles();

    ~QZApp() override;

    // Only the device "mouse" counts. A press made while a change of screen
    // is under way (the screen fader fading to black, black, or fading in)
    // is dropped, with its release; a press read late is judged by the time
    // it was made (GetInputTime).
    void OnButtonDown(const char16_t* apDevice, int aButton) override;
    void OnButtonUp(const char16_t* apDevice, int aButton) override;
    // "mouse": the position is clamped in place to 0..799 x 0..599 and moved
    // to. "wheel": the change of the reported total since the last report
    // (the first from 0) goes to LMouse::Wheel.
    void OnAxisMove(const char16_t* apDevice, LVector2& aValue) override;
    void Initialize() override;
    void OnKeyDown(int aScanCode) override;
    void OnKeyUp(int aScanCode) override;
    void OnFrame() override;

    // The result of the last frame's 2-D drawing.
    bool GetFrameResult() const { return fFrameResult; }

    // Test support: told of every mouse press as it is judged, with the
    // timer's time it was made at and whether it went on to the mouse.
    class PressWatcher
    {
    public:
        virtual ~PressWatcher() = default;
        virtual void OnPress(float aMadeAt, bool aHandedOn) = 0;
    };
    void SetPressWatcher(PressWatcher* apWatcher) { fpPressWatcher = apWatcher; }

private:
    QZApp();

    // The press being delivered was made while the screen fader showed the
    // picture wholly (always, without a fader).
    bool MadeOnAShownPicture() const;
    void TellWatcher(bool aHandedOn) const;

    LMouse* fpMouse;
    LKeyboard* fpKeyboard;
    LIRasterizer* fpRasterizer;
    LFrameManager* fpFrameManager;
    LNodeManager* fpNodeManager;
    LFontManager* fpFontManager;
    QZSceneManager* fpSceneManager;
    LDisplayManager* fpDisplayManager;
    float fLastWheel;
    // Bit n: the press of button n was dropped, and so is its release.
    unsigned fDroppedButtons;
    bool fFrameResult;
    PressWatcher* fpPressWatcher = nullptr;

    static QZApp* sInstance;
};
