// QZScene: one loaded case scene. The shell reaches it only through the
// scene manager's current scene; these are the calls the cut-scene player
// and the menus make on it.
#pragma once

#include "container/LString.h"
#include "object/LBase.h"

class QZScene : public LBase
{
public:
    // Whether the scene takes mouse and keyboard input.
    void SetInputEnabled(bool aEnabled);
    // Moves the camera to the viewpoint at once.
    void GoToViewpoint(const LString& aViewpointId);
    // Makes the viewpoint the scene's current one.
    void SetViewpoint(const LString& aViewpointId);
    // Stops the scene's music and ambient sounds.
    void StopAudio();
};
