// QZSceneManager: owns the current case scene, loads scenes by id and lets
// the current one update and draw its 3-D view once per frame. No scene is
// current until one is loaded.
#pragma once

#include "container/LString.h"
#include "object/LBase.h"

class LVector2;
class QZScene;

class QZSceneManager : public LBase
{
public:
    // Made on first use and handed to QZCleaner.
    static QZSceneManager* Get();

    // Loads the scene of that id at the viewpoint (empty: the scene's first)
    // and makes it current; non-zero on success.
    int LoadScene(const LString& aSceneId, const LString& aViewpointId);
    // Loads the scene of that id and pushes it: entered at once with
    // aReplaceTop, otherwise pushed without being entered; aSkipPlacard leaves
    // out its title card. 1 on success.
    int LoadScene(const LString& aSceneId, bool aReplaceTop, bool aSkipPlacard);
    // The player's place and facing on the ground plane (x, z) that the next
    // viewpoint set on the scene puts the player at.
    void SetPlayerPosition(const LVector2& aPosition);
    void SetPlayerDirection(const LVector2& aDirection);
    // The current scene, null when none is loaded.
    QZScene* GetCurrentScene();
    // The current scene moves and updates its characters; nothing without one.
    void Update();
    // The current scene draws its view; true without one.
    bool Render();
};
