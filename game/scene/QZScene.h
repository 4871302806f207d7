// QZScene: one location of a case, shown from fixed viewpoints; made and
// owned by QZSceneManager.
#pragma once

#include "container/LString.h"
#include "object/LBase.h"

class QZScene : public LBase
{
public:
    // Shows the scene from the viewpoint of that id and places the player
    // there (at the manager's saved player position when one is set).
    bool SetViewpoint(const LString& aViewpointId);
};
