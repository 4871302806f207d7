// QZMainMenu: the hub screen. Pushed by the intro and by "sta_mainmenu_active"
// becoming true (unless the menu is on the stack already), it shows the main
// menu layout with its menu buttons and plays the title music, which keeps
// playing while the menu hands over to a screen that returns to it. Resume
// pops the menu back to the game under it. Clicks are ignored while the
// screen manager is switching screens.
//
// "load_game" and "save_game" push the load and save screens under a fade
// (the music plays on); "new_game" starts a new game at black. "quit" asks
// first in a message box; "yes" asks the platform to quit. "options" opens
// the options screen over the playing music; "credits" stops the music and
// opens the credits.
#pragma once

#include "Gdi/LButtonListener.h"
#include "QZScreen.h"
#include "QZScreenWork.h"
#include "object/LBase.h"
#include "state/LStateListener.h"
#include "ui/QZMessageBoxListener.h"

class LDisplayGroup;
class LISoundPlayer;

class QZMainMenu : public LBase,
                   public QZScreen,
                   public LButtonListener,
                   public QZScreenWork,
                   public LStateListener,
                   public QZMessageBoxListener
{
public:
    // Made on first use, handed to QZCleaner and registered as a state
    // listener; an empty assertion line and null when it cannot be made.
    static QZMainMenu* Get();

    // Leaves the state manager; deletes the layout and the music.
    ~QZMainMenu() override;

    void Enter() override;
    // Disables the layout: its buttons take no more input.
    void Deactivate() override;
    void Exit() override;
    void StopMusic();

    void OnButtonEvent(const LString& aButtonId, int aEvent) override;
    // At the black of a new game: the menu leaves and the game starts anew.
    void AtBlack(int aTag) override;
    void OnStateUpdated(LIState* apState) override;
    void OnMessageBox(const LString& aBoxId, int aResult) override;

    LDisplayGroup* GetLayout() const { return fpLayout; }
    LISoundPlayer* GetMusic() const { return fpMusic; }

    LString ToString() const override;

private:
    QZMainMenu();
    void BuildLayout();
    // Sets "sta_currentskillsetting" from the options' skill.
    static void SetSkillState();
    static void StartNewGame();

    LISoundPlayer* fpMusic;
    int fLastChoice;
    LDisplayGroup* fpLayout;

    static QZMainMenu* sInstance;
};
