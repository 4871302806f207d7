// QZScene: one location of a case, shown from fixed viewpoints; made and
// owned by QZSceneManager. The shell reaches it only through the scene
// manager's current scene.
#pragma once

#include "container/LString.h"
#include "object/LBase.h"

class QZScene : public LBase
{
public:
    // Whether the scene takes mouse and keyboard input.
    void SetInputEnabled(bool aEnabled);
    // Moves the player to the viewpoint under a fade to black.
    void GoToViewpoint(const LString& aViewpointId);
    // Shows the scene from the viewpoint of that id and places the player
    // there (at the manager's saved player position when one is set). Always 1.
    int SetViewpoint(const LString& aViewpointId);
    // Stops the scene's music and ambient sounds.
    void StopAudio();
};
