// LNodeManager: keeps the registered 3-D node groups and draws them once per
// frame, after the scene's own view and before the 2-D display.
#pragma once

#include "object/LBase.h"

class LNodeManager : public LBase
{
public:
    // Made on first use and handed to the engine's cleaner.
    static LNodeManager* Get();

    // Draws every registered node group; true when all drew.
    bool Render();
};
