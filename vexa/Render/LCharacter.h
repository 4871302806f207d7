// LCharacter: the engine's animated 3-D character: a draw-element node built
// from the engine keys of a character description, holding one mesh file
// with its clip controller, an idle clip and the move clips, the stencil
// shadow volumes (read from or written to a ".kvsv" cache), a position and a
// facing a steering can drive, its own activity flag and a lip-sync player.
//
// Contracts: while inactive every per-frame operation answers true and does
// nothing. A shadow cache is either bound whole or rebuilt from the mesh;
// a cache that cannot be written completely is removed. The world matrix is
// the left-handed look-at from the origin to (fx, fy, -fz), y up, times the
// translation to the position.
#pragma once

#include "LVector3.h"
#include "Render/LDrawElementNode.h"
#include "container/LString.h"

class LAnimation;
class LAnimationCtrl;
class LAnimationSlot;
class LCamera;
class LISteering;
class LLightDesc;
class LLipSyncPlayer;
class LPropertyList;
class LShadowVolume;

// One entry of the move-clip table; the clip is deleted with the entry.
struct LMoveClip
{
    LAnimation* fpClip = nullptr;
    float fMoveSpeed = 0.0f;
};

class LCharacter : public LDrawElementNode
{
public:
    LCharacter();
    ~LCharacter() override;

    // Builds the character from the description; with apShadowCachePath the
    // shadow volumes come from that cache, which is written when missing.
    // Every failure is logged and the creation goes on; answers true.
    virtual bool Create(const LPropertyList& aDescription, const LString* apShadowCachePath);
    // One volume per frame carrying a skinned mesh, in frame order.
    bool CreateShadow();
    void DeleteShadows();
    // Reads "idle" and "move"; a missing list counts as empty. True.
    bool LoadAnimations(const LPropertyList* apAnimations);
    // The character takes the clips.
    void SetIdleAnimation(LAnimation* apClip);
    void SetMoveAnimations(int aCount, LAnimation** appClips, const float* apSpeeds);

    LAnimationCtrl* GetAnimationCtrl() const;
    LAnimationSlot* GetAnimationSlot(int aIndex) const;
    // Primary, fading the former primary out over it.
    void PlayAnimation(LAnimation* apClip);
    // Secondary, fading in within a quarter second, paused and held: its time
    // is set from outside (SetAnimationTime).
    bool PlayGesture(LAnimation* apClip);
    // Asks the slot that plays the clip to stop; false when none does.
    bool StopAnimation(LAnimation* apClip, float aUnused);
    bool SetAnimationTime(LAnimation* apClip, float aSeconds);

    LVector3& GetPosition() { return fPosition; }
    void SetPosition(const LVector3& aPosition) { fPosition = aPosition; }
    const LVector3& GetDirection() const { return fFacing; }
    void SetDirection(const LVector3& aFacing) { fFacing = aFacing; }
    // Not owned; null is refused.
    bool SetSteering(LISteering* apSteering);
    bool HasSteering() const { return fpSteering != nullptr; }
    LString GetHeadType() const { return fHeadType; }
    int GetGender() const { return fGender; }
    bool IsPlayer() const { return fPlayer; }
    bool IsCharacterActive() const { return fCharacterActive; }
    LAnimation* GetIdleAnimation() const { return fpIdleClip; }
    int GetMoveClipCount() const { return fMoveClipCount; }
    const LMoveClip* GetMoveClip(int aIndex) const;
    int GetShadowCount() const { return fShadowCount; }
    LShadowVolume* GetShadow(int aIndex) const;
    LLipSyncPlayer* GetLipSyncPlayer() const { return fpLipSyncPlayer; }

    // Replaces the lip-sync player by one holding the line's text data and
    // the phoneme poses of the folder; false, leaving none, when the data
    // cannot be loaded.
    bool LoadLipSync(const LString& aPath, const LString& aFolder);
    bool PlayLipSync();
    bool StopLipSync();

    // Copies the steering's position and facing (walking plane to world:
    // second and third components swapped); starts the idle clip once.
    bool UpdateFromSteering();
    // The idle clip starts again at the next UpdateFromSteering.
    void ClearIdleStarted() { fIdleStarted = false; }
    // World matrix from facing and position, then the element's update.
    virtual bool Update();
    bool UpdateElements(const LMatrix& aWorld) override;
    bool SkinElements() override;
    bool Render() override;
    // False, touching no volume, without a light.
    bool UpdateShadows(const LLightDesc* apLight, LCamera* apCamera);
    bool RenderShadows(float aUnused);
    // Only the character's own activity; the node flags stay.
    bool SetActive(bool aActive) override;

    // Whether the point's x and z lie within the triangle's x and z bounds.
    static bool IsInTriangleBounds(const LVector3* apTriangle, const LVector3& aPoint);
    static bool IsInsideTriangle(const LVector3* apTriangle, const LVector3& aPoint);

private:
    // Reads a clip file under "//animations/"; an unreadable file leaves an
    // empty clip (logged).
    static LAnimation* ReadClip(const LString& aFile);
    bool LoadShadowCache(const LString& aPath);
    bool SaveShadowCache(const LString& aPath);
    void DeleteMoveClips();
    void DropLipSync();

    bool fPlayer;
    LVector3 fFacing;
    LAnimation* fpIdleClip;
    LMoveClip* fpMoveClips;
    int fMoveClipCount;
    LISteering* fpSteering;
    bool fIdleStarted;
    int fGender;
    bool fShadows;
    int fShadowCount;
    LShadowVolume** fppShadows;
    LVector3 fPosition;
    bool fCharacterActive;
    LString fHeadType;
    LLipSyncPlayer* fpLipSyncPlayer;
};
