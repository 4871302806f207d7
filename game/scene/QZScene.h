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
    // Starts the scene's music and ambient sounds again.
    void StartAudio();
    // Whether the scene's hotspots react to the pointer.
    void SetHotspotsEnabled(bool aEnabled);
    // Set: the scene's ambient audio goes on while another screen covers it.
    void SetKeepAudio(bool aKeep);
};
