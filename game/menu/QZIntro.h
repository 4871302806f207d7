// QZIntro: the first screen. It plays the logo movie full screen with the
// mouse locked to itself (the pointer still follows) and then hands over to
// the main menu on an emptied stack, so it never returns. Space, released
// from half a second after the start on, ends it early. Without the logo
// movie the main menu follows at once.
#pragma once

#include "Input/LKeyboardListener.h"
#include "Input/LMouseListener.h"
#include "QZScreen.h"
#include "Video/LMovieListener.h"
#include "object/LBase.h"
#include "stdlib/LFrameListener.h"

class LIMoviePlayer;

class QZIntro : public LBase,
                public QZScreen,
                public LMovieListener,
                public LKeyboardListener,
                public LMouseListener,
                public LFrameListener
{
public:
    // Made on first use and handed to QZCleaner; null when it cannot be made.
    static QZIntro* Get();

    // Leaves the frame manager, the mouse and the keyboard.
    ~QZIntro() override;

    void Deactivate() override {}
    void Exit() override {}
    void Enter() override;

    void OnMovieDone(LString aMovieId) override;
    void OnKeyDown(int) override {}
    void OnKeyUp(int aScanCode) override;
    void OnButtonDown(int) override {}
    void OnMouseMove(const LVector2& aPosition) override;
    void OnButtonUp(int) override {}
    void OnFrame() override;

    LIMoviePlayer* GetMovie() const { return fpMovie; }

    LString ToString() const override;

private:
    QZIntro();
    // Empties the stack and pushes the main menu under a fade.
    static void ShowMainMenu();
    // Registration changes that remember whether the intro is registered.
    void ListenToFrames(bool aListen);
    void ListenToKeys(bool aListen);

    float fKeyTime;
    bool fSkipRequested;
    LIMoviePlayer* fpMovie;
    bool fOnFrames;
    bool fOnKeys;

    static QZIntro* sInstance;
};
