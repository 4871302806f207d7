// QZSceneManager: the single owner of the loaded case scene. Every road into
// a scene goes through LoadScene; the manager also keeps the player's pose
// across a move to another viewpoint and lets the current scene update and
// draw once per frame. No scene is current until one is loaded.
#pragma once

#include "container/LString.h"
#include "object/LBase.h"

class LVector2;
class QZScene;

class QZSceneManager : public LBase
{
public:
    // Made on first use and handed to QZCleaner; null (after
    // "QZSceneManager creation failure.") when it cannot be allocated.
    static QZSceneManager* Get();

    // Deletes the current scene and frees the saved pose.
    ~QZSceneManager() override;

    // Loads the scene of that id with aReplaceTop and aSkipPlacard true, then
    // sets the viewpoint when one is given (empty: the scene's default).
    // Non-zero on success.
    int LoadScene(const LString& aSceneId, const LString& aViewpointId);
    // Loads the scene of that id ("case/scene") and puts it on the stack in
    // the old scene's place (on top when the old one was not on the stack):
    // with aReplaceTop the screens over that place leave (exited when shown)
    // and the scene is entered at once (at the end of the change under way,
    // when called from one), so that it stands alone there; otherwise it is
    // not entered and comes in with the caller's change or when the screens
    // over it leave; aSkipPlacard leaves out its title card. 1 on success or
    // when the title card was shown instead, 0 on failure: one ERROR line,
    // and the scene shown before (if any) is loaded again at its viewpoint
    // and the player's place, pushed without being entered.
    // The saved player pose is always cleared.
    int LoadScene(const LString& aSceneId, bool aReplaceTop, bool aSkipPlacard);
    // After a failed LoadScene: the stack is emptied and the scene loaded
    // again, or else the main menu, is pushed and faded in.
    void ShowAfterFailedLoad();
    // Takes the current scene down (its close-ups and itself off the stack,
    // exited when shown; the interviews, which hold its characters, deleted)
    // and deletes it; always 1.
    int UnloadScene();
    // The player's place and facing on the walking plane (x, z) that every
    // later viewpoint set-up of the scene puts the player at, until the next
    // LoadScene. Each is kept on its own.
    void SetPlayerPosition(const LVector2& aPosition);
    void SetPlayerDirection(const LVector2& aDirection);
    // The saved pose; null when not set.
    const LVector2* GetPlayerPosition() const { return fpPlayerPosition; }
    const LVector2* GetPlayerDirection() const { return fpPlayerDirection; }
    // The current scene, null when none is loaded.
    QZScene* GetCurrentScene();
    // The current scene's update and drawing results; 1 without a scene.
    int Update();
    int Render();

    LString ToString() const override;

private:
    QZSceneManager();

    LVector2* fpPlayerPosition;
    LVector2* fpPlayerDirection;
    QZScene* fpCurrentScene;
};
