// Link-time double of the game character until its own code is merged: the
// engine character's behaviour (create, update, skin, draw), the game's
// extras doing nothing. Deleted when the real character arrives.
#include "scene/QZCharacter.h"

LPropertyList* QZCharacter::sEyeTable = nullptr;
int QZCharacter::sInstanceCount = 0;

QZCharacter::QZCharacter()
    : fMinInterval(0.0f), fMaxInterval(0.0f), fpGestures(nullptr), fGestureCount(0), fBusy(false),
      fAmbientPaused(false), fNextAmbientTime(0.0f), fTotalWeight(0), fpGesturePlayer(nullptr),
      fpAmbientClip(nullptr), fIsPlayer(false), fpInterviewIdle(nullptr), fpLookAtPoint(nullptr),
      fpDoneLookAtPoint(nullptr), fSeated(false), fpSeatedIdle(nullptr), fpPhoneIdle(nullptr), fTurning(false),
      fpTurnClip(nullptr), fTurnAngle(0.0f), fTurned(0.0f), fWalkTurn(false), fWalkStartKey(0), fWalkGait(0),
      fAccelerating(false), fLastClipTime(0.0f), fRampTime(0.0f), fSpeed(0.0f), fMaxSpeed(0.0f),
      fpListener(nullptr), fRequestedActionCode(0), fIdleDeadline(0.0f), fActionCode(0), fpActionClip(nullptr),
      fpHandProp(nullptr), fHandPropVisible(false), fpBlipSound(nullptr), fpDefaultStep(nullptr),
      fWalkFootKeys{0, 0}, fRunFootKeys{0, 0}, fFootToggle(false), fpAreas(nullptr), fAreaCount(0),
      fpAreaSounds(nullptr), fPocketPending(false), fPocketPropKind(0), fpPocketProp(nullptr), fLookAtActive(false),
      fpLookAtTarget(nullptr), fLookAtHorizontal(0.0f), fLookAtVertical(0.0f), fLookAtBlend(0.0f),
      fLookAtDirection(0), fLookAtStart(0.0f), fLookAtSpeed(0.0f), fpHeadFrame(nullptr), fpNeckFrame(nullptr)
{
}

QZCharacter::~QZCharacter() = default;

LString QZCharacter::ToString() const
{
    return FormatDump("QZCharacter", this);
}

bool QZCharacter::Render()
{
    return LCharacter::Render();
}

bool QZCharacter::Create(const LPropertyList& aDescription, const LString* apShadowCachePath)
{
    return LCharacter::Create(aDescription, apShadowCachePath);
}

bool QZCharacter::Update()
{
    return LCharacter::Update();
}

void QZCharacter::PlayAction(int, QZHotspot*) {}
void QZCharacter::SetAmbientPaused(bool aPaused)
{
    fAmbientPaused = aPaused;
}
bool QZCharacter::SetInterviewPose(bool, QZHotspot*)
{
    return false;
}
void QZCharacter::SetPocketAnimation(const LString&, int) {}
void QZCharacter::ResetAmbient() {}
void QZCharacter::StopAnimations() {}
int QZCharacter::ChooseGesture() const
{
    return -1;
}
float QZCharacter::GetAngleTo(const LVector3&)
{
    return 0.0f;
}
bool QZCharacter::TurnTowards(const LVector3&, QZHotspot*)
{
    return false;
}
// No walk-turn: the walk starts at once.
bool QZCharacter::TurnWalk(const LVector2&, int)
{
    return false;
}
void QZCharacter::StopTurn() {}
void QZCharacter::LoadFootsteps(const LPropertyList&) {}
bool QZCharacter::SetLookAtTarget(QZCharacter* apTarget)
{
    return apTarget != nullptr;
}
void QZCharacter::SetLookAt(bool aOn)
{
    fLookAtActive = aOn;
}
const QZGestureEntry* QZCharacter::GetGesture(int) const
{
    return nullptr;
}
