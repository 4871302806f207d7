// QZScreen: a full screen of the game, shown by putting it on the stack of
// QZScreenManager. The manager calls Deactivate when the screen leaves the
// top (before any fade), Exit at black when it is gone, and Enter at black
// (or at once on an empty stack) when it becomes the top. Code that enters
// a screen of the stack itself goes through QZScreenManager::EnterScreen,
// so that a screen is entered once each time it becomes the top. The stack
// never owns its screens.
#pragma once

class QZScreen
{
public:
    // A screen that goes while the stack or a running fade still knows it is
    // forgotten there (QZScreenManager::RemoveScreen), so that nothing calls
    // it after its deletion.
    virtual ~QZScreen();
    // Stop taking input.
    virtual void Deactivate() = 0;
    // Take display objects and listeners away.
    virtual void Exit() = 0;
    // Build the display and register the listeners.
    virtual void Enter() = 0;
};
