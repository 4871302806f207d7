// QZScene: one location of a case, read from the folder "//scenes/<id>/" and
// shown from fixed viewpoints. Made, loaded and owned by QZSceneManager; a
// screen on the screen stack that takes mouse input only between Enter and
// Exit. Hotspots, close-ups, interviews, the PDA and puzzles reach the
// current scene through the manager and read the public members below.
#pragma once

#include "container/LString.h"
#include "Input/LMouseListener.h"
#include "interview/QZInterviewListener.h"
#include "object/LBase.h"
#include "pda/QZPDAListener.h"
#include "QZScreen.h"
#include "QZScreenWork.h"
#include "scene/QZWalkListener.h"

class LCamera;
class LDisplayGroup;
class LDrawElement;
class LHashKeyList;
class LIRasterizer;
class LMouse;
class LNodeGroup;
class LPropertyList;
class LScript;
class LShadowBuffer;
class LSprite;
class LVector;
class LVector2;
class LVector3;
class QZAmbientAnimPlayer;
class QZCharacter;
class QZCloseUp;
class QZCursor;
class QZHotspot;
class QZLighting;
class QZMultiCursor;
class QZPicker;
class QZSceneAudio;
class QZShadowSimple;

class QZScene : public LBase,
                public QZScreen,
                public LMouseListener,
                public QZWalkListener,
                public QZScreenWork,
                public QZPDAListener,
                public QZInterviewListener
{
public:
    // Closes the radial action cursor and joins LMouse at priority 10.0; the
    // scene takes no input until it is entered.
    QZScene();
    // Leaves LMouse and the screen stack (wherever it stands) and deletes
    // everything it owns.
    ~QZScene() override;

    // Loads "scene.txt" and the files that hold for the whole scene, makes
    // the characters and sets the default viewpoint. 1 on success; 0 for an
    // empty id, a missing "scene.txt", lighting that did not load, or a node
    // group that could not be registered (everything else is set up then).
    int Load(const LString& aSceneId);
    // "//scenes/" + id + "/".
    LString GetFolder() const { return fFolder; }
    LString GetSceneId() const { return fSceneId; }

    // --- Viewpoints, cameras and cuts
    // Builds the viewpoint from its "scene.txt" entry and "cameras.txt"; the
    // camera object is kept, everything else is made anew. Always 1.
    int SetViewpoint(const LString& aViewpointId);
    // Moves the player to the viewpoint under a fade to black; input stays
    // off until the fade-in has ended.
    void GoToViewpoint(const LString& aViewpointId);
    // "-" (any case) clears the cut; another id selects that cut's camera,
    // background and decals (null when absent). Always 1.
    int SetCut(const LString& aCutId);
    LString GetViewpoint() const { return fViewpointId; }
    // "viewpoints.<id>.camera.id" of "scene.txt", empty when absent.
    LString GetCameraId(const LString& aViewpointId);
    // Refuses null and a hotspot already listed (0); the list owns it.
    int AddHotspot(QZHotspot* apHotspot);
    // Deletes every hotspot and the hotspot file.
    void ClearHotspots();
    // Re-evaluates every "characters.npcs" entry's "active" condition.
    void RefreshCharacters();

    // --- Input and the operations other screens call
    QZCharacter* GetPlayer() { return fpPlayer; }
    // Never true while the scene is not entered, a screen pushed over it is
    // on the stack or its own viewpoint fade runs.
    void SetInputEnabled(bool aEnabled);
    // Switching on takes effect only while the scene's input is on.
    void SetHotspotsEnabled(bool aEnabled);
    // Entered, on top of the screen stack (when on it) and no screen fade
    // runs: a move to another viewpoint or scene may start its fade.
    bool IsShownAlone();
    // Each hotspot refreshes its state and, with input on, hears a mouse move.
    void UpdateHotspots();
    void SetMouseLock(bool aLocked);
    // Starts the current interview over the scene; 0 when it cannot start.
    int StartInterview();
    void EndInterview();
    // Makes the scene audio from the folder when there is none.
    void StartAudio();
    // Stops and deletes the scene audio; clears the keep-audio flag.
    void StopAudio();
    // Set: the scene's ambient audio goes on through the next Exit.
    void SetKeepAudio(bool aKeep);

    // --- Per frame (the scene-drawing code fills these in)
    // 1 when every step succeeded.
    int Update();
    // 0 when the background or the camera failed, else 1.
    int Render();

    // --- Set-up steps, in the order SetViewpoint and Load run them
    int SetupCharacters();
    void SetupDepthMesh(LPropertyList* apEntry);
    int SetupCamera(LPropertyList* apEntry);
    void SetupDisplayMembers(LPropertyList* apEntry);
    void SetupPlayer(LPropertyList* apEntry);
    int SetupHotspots(LPropertyList* apEntry);
    bool SetupCloseUps(LPropertyList* apEntry);
    bool SetupCuts();

    // --- Screen, mouse and listener slots
    void Deactivate() override;
    void Exit() override;
    void Enter() override;
    void OnDoubleClick(int aButton) override;
    void OnButtonDown(int aButton) override;
    void OnMouseMove(const LVector2& aPosition) override;
    void OnButtonUp(int aButton) override;
    void OnWheel(float aDelta) override;
    void OnWalkDone(const LString& aId) override;
    void OnWalkNear(const LString& aId) override;
    // The move of GoToViewpoint: at black the pending viewpoint is set up,
    // and the input comes back when the picture is clear again.
    void AtBlack(int aTag) override;
    void AfterBlack(int aTag) override;
    void OnPDAEvent(int aCode) override;
    void OnInterviewEvent(int aCode) override;

    LString ToString() const override;

    // --- Read by other parts of the game
    bool IsEntered() const { return fEntered; }
    bool IsInputEnabled() const { return fInputEnabled; }
    bool IsMouseLocked() const { return fMouseLocked; }
    bool IsInterviewPose() const { return fInterviewPose; }
    QZCloseUp* GetCurrentCloseUp() const { return fpCurrentCloseUp; }
    bool IsFadingOut() const { return fFadingOut; }
    bool IsFadingIn() const { return fFadingIn; }
    LNodeGroup* GetNodeGroup() { return fpNodeGroup; }
    LSprite* GetBackground() { return fpBackground; }
    LCamera* GetCamera() { return fpCamera; }
    LDrawElement* GetDepthMesh() { return fpDepthMesh; }
    QZPicker* GetPicker() { return fpPicker; }
    LVector* GetHotspots() { return fpHotspots; }
    LDisplayGroup* GetDisplayMembers() { return fpDisplayMembers; }
    QZLighting* GetLighting() { return fpLighting; }
    LShadowBuffer* GetShadowBuffer() { return fpShadowBuffer; }
    float GetShadowBlend() const { return fShadowBlend; }
    QZSceneAudio* GetAudio() { return fpAudio; }
    QZAmbientAnimPlayer* GetAmbientPlayer() { return fpAmbientPlayer; }
    LPropertyList* GetAmbientList() { return fpAmbientList; }
    int GetNPCCount() const { return fNPCCount; }
    QZCharacter* GetNPC(int aIndex) { return aIndex >= 0 && aIndex < fNPCCount ? fppNPCs[aIndex] : nullptr; }
    // The character of that name (the player included), null when none.
    QZCharacter* FindCharacter(const LString& aName);
    int GetDecalCount() const { return fDecalCount; }
    LSprite* GetDecal(int aIndex) { return aIndex >= 0 && aIndex < fDecalCount ? fppDecals[aIndex] : nullptr; }
    // The selected cut's camera, background, decals (LSprite) and decal
    // conditions (LScript); null when no cut or the cut lacks one.
    LCamera* GetCutCamera() { return fpCutCamera; }
    LSprite* GetCutBackground() { return fpCutBackground; }
    LVector* GetCutDecals() { return fpCutDecals; }
    LVector* GetCutConditions() { return fpCutConditions; }
    bool IsSimpleShadowOn() const { return fSimpleShadowOn; }
    QZShadowSimple* GetSimpleShadow() { return fpSimpleShadow; }
    void SetSimpleShadow(QZShadowSimple* apShadow) { fpSimpleShadow = apShadow; }
    LVector* GetCloseUps() { return fpCloseUps; }
    LString GetPendingViewpoint() const { return fPendingViewpoint; }

    // Members other parts read and write directly.
    LDrawElement* fpDepthMesh;
    LPropertyList* fpDescription;
    LCamera* fpCamera;
    // Owned QZHotspot pointers.
    LVector* fpHotspots;
    LPropertyList* fpEvidence;
    // Owned QZCloseUp pointers.
    LVector* fpCloseUps;
    LPropertyList* fpCloseUpFile;
    LPropertyList* fpHotspotFile;
    // Set by an open close-up; not owned.
    QZCloseUp* fpCurrentCloseUp;
    // Character name -> QZCharacter (not owned), the player included.
    LHashKeyList* fpCharacters;
    LDisplayGroup* fpDisplayMembers;
    bool fKeepAudio;

private:
    // Shared by the scene's source files.
    static constexpr float kScenePriority = 10.0f;
    // Option flags: 2 leaves out the "extra" characters and the ambient
    // animations, 5 draws a blob under the player instead of a shadow volume.
    static constexpr int kOptionNoExtras = 2;
    static constexpr int kOptionSimpleShadow = 5;
    static bool OptionSet(int aIndex);
    static LVector3 ReadVector3(const LPropertyList& aList, const LString& aPath, bool* apFound);

    bool MayTakeInput();
    // The mouse listener goes, whatever the input flag says.
    void StopMouse();
    // The player is placed by the navigation; "characters.npcs" visibility.
    void ApplyCharacterVisibility();
    void DeleteCuts();
    void DeleteDecals();
    void MakeAudio();
    QZCharacter* FindWitness();
    // A button press or double click: drops a held item, or walks to the
    // floor point under a left click (running on a double click).
    void Click(int aButton, bool aDoubleClick);

    LString fSceneId;
    LString fViewpointId;
    LNodeGroup* fpNodeGroup;
    LSprite* fpBackground;
    LIRasterizer* fpRasterizer;
    QZPicker* fpPicker;
    QZMultiCursor* fpMultiCursor;
    QZCursor* fpCursor;
    QZCharacter* fpPlayer;
    QZCharacter** fppNPCs;
    int fNPCCount;
    LMouse* fpMouse;
    LString fFolder;
    bool fFadingOut;
    bool fFadingIn;
    LString fPendingViewpoint;
    bool fInterviewPose;
    bool fMouseListening;
    bool fInputEnabled;
    bool fEntered;
    bool fMouseLocked;
    QZLighting* fpLighting;
    LShadowBuffer* fpShadowBuffer;
    float fShadowBlend;
    QZSceneAudio* fpAudio;
    QZAmbientAnimPlayer* fpAmbientPlayer;
    LPropertyList* fpAmbientList;
    LSprite** fppDecals;
    int fDecalCount;
    // Cut id -> owned LCamera, LSprite, LVector of LSprite, LVector of LScript.
    LHashKeyList* fpCutCameraTable;
    LHashKeyList* fpCutBackgroundTable;
    LHashKeyList* fpCutDecalTable;
    LHashKeyList* fpCutConditionTable;
    LCamera* fpCutCamera;
    LSprite* fpCutBackground;
    LVector* fpCutDecals;
    LVector* fpCutConditions;
    bool fSimpleShadowOn;
    QZShadowSimple* fpSimpleShadow;
};
