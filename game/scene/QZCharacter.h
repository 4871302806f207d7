// QZCharacter: a person of a case scene, the player or anyone else. Adds to
// the engine character the game keys of its description (interview pose,
// weighted ambient gestures, seated idle, name), the player's one-shot
// actions with hand props, turns on the spot and turns into a walk, the
// player's footsteps and the head look-at of interviews.
//
// Contracts: every failure is logged and the character goes on. Clips of
// gestures, actions and turns belong to the gesture clip store; the idles
// read by Create belong to the character. A hotspot passed as listener is
// not owned and is forgotten after OnActionDone or OnTurnDone. All
// characters share one eye table, loaded by the first one constructed and
// freed with the last one.
#pragma once

#include "LVector2.h"
#include "LVector3.h"
#include "Render/LCharacter.h"
#include "container/LString.h"

class LAnimation;
class LAnimationSlot;
class LDrawElement;
class LFrame;
class LGesturePlayer;
class LHashKeyList;
class LISoundPlayer;
class LNavigationRKV;
class LPolygon;
class LPropertyList;
class LSteeringRKV;
class QZHotspot;

// One weighted ambient gesture of a character description.
struct QZGestureEntry
{
    // Relative to "//animations" unless it is a full symbolic path.
    LString fClipName;
    int fWeight = 0;
};

// One ground area of the scene's footstep file.
struct QZFootstepArea
{
    LString fSoundId;
    // Kept but not used for the containment test.
    LString fGroundMesh;
    // Ground-plane coordinates (x, z).
    LPolygon* fpPolygon = nullptr;
};

class QZCharacter : public LCharacter
{
public:
    // Action codes of PlayAction.
    enum
    {
        kActionCrossArms = 1,
        kActionPickGround = 2,
        kActionPickTable = 3,
        kActionCameraUp = 4,
        kActionCameraMiddle = 5,
        kActionCameraDown = 6,
        kActionSitDown = 7,
        kActionStandUp = 8,
        kActionPhoneOut = 9,
        kActionPhoneIn = 10
    };

    QZCharacter();
    ~QZCharacter() override;
    QZCharacter(const QZCharacter&) = delete;
    QZCharacter& operator=(const QZCharacter&) = delete;

    // "[QZCharacter <address>]"
    LString ToString() const override;
    // Hand prop (when shown), pocket prop (while pending), then the character.
    bool Render() override;
    // Reads the game keys, then builds the engine character from the same
    // description; answers what the engine character answers.
    bool Create(const LPropertyList& aDescription, const LString* apShadowCachePath) override;
    // Ambient gestures, turn, idle cross-arms, action, pocket prop,
    // footsteps, idle fallback, the engine character's update, look-at.
    bool Update() override;

    // The scene marks the player after Create.
    void SetIsPlayer(bool aPlayer) { fIsPlayer = aPlayer; }
    bool GetIsPlayer() const { return fIsPlayer; }
    const LString& GetName() const { return fName; }

    // Actions and idle behaviour.
    // Plays the one-shot action aCode (1 to 10); apListener hears the action
    // point and the end (not for code 1, which leaves the listener as it was).
    void PlayAction(int aCode, QZHotspot* apListener);
    void SetAmbientPaused(bool aPaused);
    // True when a turn started (or, ending the pose toward a done look-at
    // point, always); apListener hears OnTurnDone when that turn ends.
    bool SetInterviewPose(bool aOn, QZHotspot* apListener);
    // aPropKind 0 police badge, 1 polaroid; shown in the hand while the
    // named clip plays from its key 28 on.
    void SetPocketAnimation(const LString& aClipName, int aPropKind);
    // Schedules the next ambient gesture afresh (scene entered).
    void ResetAmbient();
    // Stops the ambient gesture and the gesture player (scene left).
    void StopAnimations();
    // Draws one ambient gesture index by weight (the first with a total
    // weight of 0 or less); -1 without entries.
    int ChooseGesture() const;

    // Turns.
    // Signed angle in radians from the facing to the point, on the ground
    // plane; positive counter-clockwise.
    float GetAngleTo(const LVector3& aPoint);
    // True when a turn clip started (20 degrees or more).
    bool TurnTowards(const LVector3& aPoint, QZHotspot* apListener);
    // True when the walk must wait: a turn into the walk started, or an
    // action other than crossing the arms is playing.
    bool TurnWalk(const LVector2& aTarget, int aGait);
    // Ends a running turn at once, telling nobody.
    void StopTurn();

    // Footsteps and look-at.
    // Reads the scene's footstep areas and sounds (the player only).
    void LoadFootsteps(const LPropertyList& aSounds);
    // Computes the head angles toward the target's eyes; false for a missing
    // target, missing eye data or a missing eye frame (angles kept).
    bool SetLookAtTarget(QZCharacter* apTarget);
    // Blends the head turn in (true) or out (false) over a third of a second,
    // continuing from the current blend.
    void SetLookAt(bool aOn);

    // State for the scene, hotspots and interviews.
    bool IsBusy() const { return fBusy; }
    bool IsAmbientPaused() const { return fAmbientPaused; }
    bool IsSeated() const { return fSeated; }
    bool IsTurning() const { return fTurning; }
    int GetActionCode() const { return fActionCode; }
    int GetRequestedActionCode() const { return fRequestedActionCode; }
    QZHotspot* GetListener() const { return fpListener; }
    // A hotspot being deleted: the character no longer calls it back.
    void ForgetListener(const QZHotspot* apListener)
    {
        if (fpListener == apListener)
            fpListener = nullptr;
    }
    float GetMinInterval() const { return fMinInterval; }
    float GetMaxInterval() const { return fMaxInterval; }
    float GetNextAmbientTime() const { return fNextAmbientTime; }
    float GetIdleDeadline() const { return fIdleDeadline; }
    int GetGestureCount() const { return fGestureCount; }
    const QZGestureEntry* GetGesture(int aIndex) const;
    int GetTotalWeight() const { return fTotalWeight; }
    LAnimation* GetAmbientClip() const { return fpAmbientClip; }
    LAnimation* GetActionClip() const { return fpActionClip; }
    LAnimation* GetTurnClip() const { return fpTurnClip; }
    LAnimation* GetInterviewIdle() const { return fpInterviewIdle; }
    LAnimation* GetSeatedIdle() const { return fpSeatedIdle; }
    LAnimation* GetPhoneIdle() const { return fpPhoneIdle; }
    const LVector3* GetLookAtPoint() const { return fpLookAtPoint; }
    const LVector3* GetDoneLookAtPoint() const { return fpDoneLookAtPoint; }
    LGesturePlayer* GetGesturePlayer() const { return fpGesturePlayer; }
    LDrawElement* GetHandProp() const { return fpHandProp; }
    bool IsHandPropVisible() const { return fHandPropVisible; }
    // The camera shutter of the photograph actions while one plays.
    LISoundPlayer* GetBlipSound() const { return fpBlipSound; }
    LDrawElement* GetPocketProp() const { return fpPocketProp; }
    bool IsPocketPending() const { return fPocketPending; }
    float GetTurnAngle() const { return fTurnAngle; }
    const LVector2& GetTargetFacing() const { return fTargetFacing; }
    bool GetFootToggle() const { return fFootToggle; }
    int GetFootstepAreaCount() const { return fAreaCount; }
    bool IsLookAtActive() const { return fLookAtActive; }
    float GetLookAtBlend() const { return fLookAtBlend; }
    float GetLookAtHorizontal() const { return fLookAtHorizontal; }
    float GetLookAtVertical() const { return fLookAtVertical; }

    // The shared eye table ("//characters/eyes.txt"); null while no
    // character lives.
    static const LPropertyList* GetEyeTable() { return sEyeTable; }
    static int GetInstanceCount() { return sInstanceCount; }

private:
    // Shared by the character's source files.
    // Seconds without activity before the idle player crosses his arms.
    static constexpr float kIdleGrace = 10.0f;
    static constexpr float kNormalizeTolerance = 0.0001f;
    static LDrawElement* ReadProp(const LString& aPath);
    static LAnimation* SharedClip(const LString& aName);
    static float Duration(const LAnimationSlot& aSlot);
    static int KeyCount(const LAnimation* apClip);
    static int KeyIndex(const LAnimationSlot& aSlot);
    static bool Reached(const LAnimationSlot& aSlot, float aPart);
    static LSteeringRKV* PlayerSteering();
    static LNavigationRKV* PlayerNavigation();

    // The interview idle when paused and there is one, else the default idle.
    LAnimation* BaseIdle() const;
    // The seated idle when seated and there is one, else the base idle.
    LAnimation* FullIdle() const;
    void PlayIdle(LAnimation* apClip, float aWeight);
    float Now() const;
    float DrawAmbientPause() const;
    void DeleteGesturePlayer();
    void ClearTurnClip();
    // The facing on the ground plane: the steering's for the player, the
    // character's own otherwise.
    LVector2 GetFacing2() const;
    void SetFacing2(const LVector2& aFacing);
    LFrame* FindHandFrame() const;
    void PlaceProp(LDrawElement* apProp, const LVector3& aOffset);
    void FinishAction();
    // Fade-out idle of an action group's latch (index 0 to 2); answers the
    // slot that plays the action's clip afterwards.
    LAnimationSlot* FadeOutIdle(LAnimationSlot* apSlot, int aLatch);
    void UpdateAction();
    void UpdatePocket();
    void UpdateTurn();
    // The facing follows the turn clip to key aKey of aKeys.
    void RotateTurnTo(int aKey, int aKeys);
    // The key of a turn-into-walk clip of that many keys at which the walk
    // takes over.
    static int WalkHandOverKey(int aKeys);
    void HandOverToWalk();
    void UpdateFootsteps();
    void UpdateLookAt();
    void DeleteFootsteps();

    LString fName;
    float fMinInterval;
    float fMaxInterval;
    QZGestureEntry* fpGestures;
    int fGestureCount;
    bool fBusy;
    bool fAmbientPaused;
    float fNextAmbientTime;
    int fTotalWeight;
    LGesturePlayer* fpGesturePlayer;
    LAnimation* fpAmbientClip;
    bool fIsPlayer;
    LAnimation* fpInterviewIdle;
    LVector3* fpLookAtPoint;
    LVector3* fpDoneLookAtPoint;
    bool fSeated;
    LAnimation* fpSeatedIdle;
    LAnimation* fpPhoneIdle;

    // Turn state.
    bool fTurning;
    LAnimation* fpTurnClip;
    float fTurnAngle;
    float fTurned;
    LVector2 fTargetFacing;
    bool fWalkTurn;
    int fWalkStartKey;
    LVector2 fWalkTarget;
    int fWalkGait;
    // A walk asked for while an action kept the player busy: started when
    // the action is over.
    bool fWalkPutOff;
    bool fAccelerating;
    float fLastClipTime;
    float fRampTime;
    float fSpeed;
    float fMaxSpeed;

    QZHotspot* fpListener;
    int fRequestedActionCode;
    float fIdleDeadline;
    int fActionCode;
    LAnimation* fpActionClip;
    LDrawElement* fpHandProp;
    bool fHandPropVisible;
    LISoundPlayer* fpBlipSound;
    // The running photograph action has passed its shutter key: its action
    // point came and the shutter was tried, even when no sound could be made.
    bool fShutterDone = false;

    // Footstep state.
    LISoundPlayer* fpDefaultStep;
    int fWalkFootKeys[2];
    int fRunFootKeys[2];
    bool fFootToggle;
    // The cycle key and the gait at the last update of a walk; -1 and 0
    // while standing.
    int fLastFootKey = -1;
    int fLastFootGait = 0;
    QZFootstepArea* fpAreas;
    int fAreaCount;
    // Area index (as its key) to the owned sound player of the area.
    LHashKeyList* fpAreaSounds;

    // Pocket state.
    bool fPocketPending;
    LString fPocketClipName;
    int fPocketPropKind;
    LDrawElement* fpPocketProp;

    // Look-at state.
    bool fLookAtActive;
    QZCharacter* fpLookAtTarget;
    float fLookAtHorizontal;
    float fLookAtVertical;
    float fLookAtBlend;
    int fLookAtDirection;
    float fLookAtStart;
    float fLookAtSpeed;
    LFrame* fpHeadFrame;
    LFrame* fpNeckFrame;

    static LPropertyList* sEyeTable;
    static int sInstanceCount;
};
