// QZScreen: a full screen of the game, shown by putting it on the stack of
// QZScreenManager. Only the manager calls these: Deactivate when a faded
// change takes the screen from the top (before the fade), Exit when it stops
// being the screen shown (at black), and Enter when it becomes it, so that a
// screen is entered once each time it becomes the top shown. The stack never
// owns its screens.
#pragma once

class QZScreen
{
public:
    // A screen that goes while the stack or a waiting request still knows it
    // is forgotten there (QZScreenManager::Forget), so that nothing calls it
    // after its deletion.
    virtual ~QZScreen();
    // Stop taking input.
    virtual void Deactivate() = 0;
    // Take display objects and listeners away.
    virtual void Exit() = 0;
    // Build the display and register the listeners.
    virtual void Enter() = 0;
};
