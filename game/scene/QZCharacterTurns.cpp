// A character's turns on the spot and the player's turns into a walk.
#include "scene/QZCharacter.h"

#include "Render/LAnimation.h"
#include "Render/LAnimationCtrl.h"
#include "Render/LAnimationSlot.h"
#include "Render/LNavigationRKV.h"
#include "Render/LSteeringRKV.h"
#include "scene/QZHotspot.h"
#include "scene/QZNavigation.h"

#include <algorithm>
#include <cmath>

namespace {

// Degrees per radian as the turn tables count them (180 / 3.14).
constexpr float kDegreesPerRadian = 57.3248f;
// Half-width of the angle a walk starts into without turning first.
constexpr float kWalkTurnThreshold = 0.785f;
// Angles reach the turn tables through an arc cosine, whose rounding can
// put an angle meant to lie on a bound a step to either side of it: within
// these allowances it counts as lying on the bound.
constexpr float kRadianRounding = 1e-6f;
constexpr float kDegreeRounding = 1e-4f;
// Smallest step of a turn's rotation that is applied.
constexpr float kTurnStep = 0.01744f;

} // namespace

LVector2 QZCharacter::GetFacing2() const
{
    if (fIsPlayer) {
        if (LSteeringRKV* steering = PlayerSteering()) {
            const LVector3 facing = steering->GetDirection();
            return LVector2(facing.x, facing.y);
        }
    }
    const LVector3& facing = GetDirection();
    return LVector2(facing.x, facing.z);
}

void QZCharacter::SetFacing2(const LVector2& aFacing)
{
    if (fIsPlayer) {
        if (LSteeringRKV* steering = PlayerSteering()) {
            steering->SetDirection(aFacing);
            return;
        }
    }
    LVector3 facing(aFacing.x, 0.0f, aFacing.y);
    facing.NormalizeSelf(kNormalizeTolerance);
    SetDirection(facing);
}

float QZCharacter::GetAngleTo(const LVector3& aPoint)
{
    const LVector2 facing = GetFacing2();
    const LVector3& position = GetPosition();
    const LVector2 direction(aPoint.x - position.x, aPoint.z - position.z);
    float angle = facing.AngleTo(direction);
    if (facing.x * direction.y - facing.y * direction.x < 0.0f)
        angle = -angle;
    return angle;
}

void QZCharacter::ClearTurnClip()
{
    if (fpTurnClip == nullptr)
        return;
    LAnimationCtrl* controller = GetAnimationCtrl();
    if (controller != nullptr)
        controller->RemoveAnimation(fpTurnClip);
    fpTurnClip = nullptr;
}

namespace {

LString GenderLetter(int aGender)
{
    return LString(aGender == 1 ? u"F" : u"M");
}

} // namespace

bool QZCharacter::TurnTowards(const LVector3& aPoint, QZHotspot* apListener)
{
    if (fpGesturePlayer != nullptr) {
        fBusy = false;
        DeleteGesturePlayer();
    }
    fpListener = apListener;
    fIdleDeadline = Now() + kIdleGrace;
    ClearTurnClip();

    fTurnAngle = GetAngleTo(aPoint);
    fTargetFacing = GetFacing2();
    fTargetFacing.Rotate(fTurnAngle);
    fTurned = 0.0f;

    const float degrees = std::fabs(fTurnAngle) * kDegreesPerRadian + kDegreeRounding;
    if (degrees < 20.0f) {
        // No turn is needed. One that ran (its clip is gone) ends here: it
        // neither tells its listener nor hands over to its walk later on.
        if (fTurning)
            PlayIdle(BaseIdle(), 0.0f);
        fTurning = false;
        fWalkTurn = false;
        return false;
    }
    const char16_t* amount = degrees < 60.0f ? u"45" : (degrees < 140.0f ? u"90" : u"180");
    const char16_t* direction = fTurnAngle >= 0.0f ? u"CCW" : u"CW";
    const LString name = LString(u"Turn-") + amount + u"-" + direction + u"_" + GenderLetter(GetGender()) + u".kva1";

    LAnimation* clip = SharedClip(name);
    fpTurnClip = clip;
    fTurning = true;
    fWalkTurn = false;
    fAccelerating = false;
    LAnimationCtrl* controller = GetAnimationCtrl();
    if (controller != nullptr && clip != nullptr)
        controller->Play(clip, true, 1.0f, 4.0f, LAnimationSlot::kKeep | LAnimationSlot::kLoop, 1.0f);
    return true;
}

bool QZCharacter::TurnWalk(const LVector2& aTarget, int aGait)
{
    // An ambient gesture gives way to the walk: nothing would start a walk
    // put off for it.
    if (fBusy && fActionCode == 0 && fpAmbientClip != nullptr) {
        if (LAnimationCtrl* controller = GetAnimationCtrl())
            controller->RemoveAnimation(fpAmbientClip);
        fpAmbientClip = nullptr;
        fBusy = false;
        fNextAmbientTime = Now() + DrawAmbientPause();
    }
    // An action keeps the walk waiting: the last one asked for starts when
    // the action is over (FinishAction), so that the click is not lost.
    if (fBusy && fActionCode != kActionCrossArms) {
        fWalkTarget = aTarget;
        fWalkGait = aGait;
        fWalkPutOff = true;
        return true;
    }
    fWalkPutOff = false;
    if (fpGesturePlayer != nullptr) {
        fBusy = false;
        DeleteGesturePlayer();
    }
    LAnimationCtrl* controller = GetAnimationCtrl();
    if (controller != nullptr)
        controller->ClearSecondarySlots();

    fWalkGait = aGait;
    LSteeringRKV* steering = PlayerSteering();
    if (steering != nullptr && steering->GetGait() != 0)
        steering->SetWalking(false, 0);

    fIdleDeadline = Now() + kIdleGrace;
    fpListener = nullptr;
    ClearTurnClip();

    // He turns toward where the walk heads first: the point clicked, or the
    // first bend of the route around what stands between. Turned toward the
    // point clicked instead, the walk would stand him turning on the spot
    // until he faced the bend.
    LVector2 heading = aTarget;
    LNavigationRKV* navigation = fIsPlayer ? PlayerNavigation() : nullptr;
    if (navigation != nullptr)
        navigation->GetFirstPoint(aTarget, heading);
    fTurnAngle = GetAngleTo(LVector3(heading.x, 0.0f, heading.y));
    if (std::fabs(fTurnAngle) <= kWalkTurnThreshold + kRadianRounding) {
        // The walk starts at once: a turn that ran (its clip is gone) must
        // not hand over to its own, older walk when it would have ended.
        fTurning = false;
        fWalkTurn = false;
        return false;
    }

    fWalkTarget = aTarget;
    fTargetFacing = GetFacing2();
    fTargetFacing.Rotate(fTurnAngle);
    fTurned = 0.0f;

    const char16_t* direction;
    if (fTurnAngle < 0.0f) {
        direction = u"CW";
        fWalkStartKey = 5;
        fFootToggle = true;
    } else {
        direction = u"CCW";
        fWalkStartKey = 24;
        fFootToggle = false;
    }
    const float degrees = std::fabs(fTurnAngle) * kDegreesPerRadian + kDegreeRounding;
    const char16_t* amount = degrees < 60.0f ? u"45" : (degrees < 110.0f ? u"90" : u"135");
    const LString name =
        LString(u"Turn-Walk_") + amount + u"-" + direction + u"_" + GenderLetter(GetGender()) + u".kva1";

    LAnimation* clip = SharedClip(name);
    fpTurnClip = clip;
    fTurning = true;
    fWalkTurn = true;
    fAccelerating = false;
    if (clip != nullptr)
        PlayAnimation(clip);
    return true;
}

void QZCharacter::StopTurn()
{
    fTurning = false;
    ClearTurnClip();
}

void QZCharacter::HandOverToWalk()
{
    QZNavigation* navigation = QZNavigation::Get();
    if (navigation != nullptr)
        navigation->Walk(fWalkTarget, false, fWalkGait, fWalkGait != 3 && fWalkGait != 4);
}

int QZCharacter::WalkHandOverKey(int aKeys)
{
    return static_cast<int>(std::floor(static_cast<float>(aKeys) * 0.7f));
}

void QZCharacter::RotateTurnTo(int aKey, int aKeys)
{
    // The facing follows the clip key by key. A turn into a walk has turned
    // its whole angle by the key before it hands over: the walk then sets
    // off at once toward the point clicked, where a part of the angle left
    // over would keep him turning on the spot with his walk already playing.
    const int last = fWalkTurn ? WalkHandOverKey(aKeys) - 1 : aKeys - 1;
    const float angle =
        last > 0 ? std::min(static_cast<float>(aKey) / static_cast<float>(last), 1.0f) * fTurnAngle : fTurnAngle;
    const float delta = angle - fTurned;
    if (std::fabs(angle) > kTurnStep) {
        fTurned = angle;
        LVector2 facing = GetFacing2();
        facing.Rotate(delta);
        SetFacing2(facing);
    }
}

void QZCharacter::UpdateTurn()
{
    fIdleDeadline = Now() + kIdleGrace;
    LAnimationCtrl* controller = GetAnimationCtrl();
    LAnimationSlot* slot = controller != nullptr && fpTurnClip != nullptr ? controller->FindSlot(fpTurnClip) : nullptr;

    if (slot == nullptr || slot->clip == nullptr) {
        if (!fWalkTurn)
            PlayIdle(BaseIdle(), 0.0f);
        fTurning = false;
        fpTurnClip = nullptr;
        if (fpListener != nullptr) {
            QZHotspot* listener = fpListener;
            fpListener = nullptr;
            listener->OnTurnDone();
            return;
        }
        if (fWalkTurn)
            HandOverToWalk();
        return;
    }

    const int keys = KeyCount(fpTurnClip);
    const int key = KeyIndex(*slot);

    // The end of the turn: the clip stands on one of its last two keys, or
    // has passed its end since the last update. A frame longer than those
    // keys (about 33 ms each) jumps over them: the looping clip of a turn on
    // the spot wraps to its start, a walk-turn's clip is set back to its
    // previous time, and without the second test the turn would start over
    // for good and never tell its listener.
    if (key >= keys - 2 || slot->endReached) {
        // Another character ends facing as the last key before the end keys
        // turns it: where a long frame skipped that key, it is brought there.
        if (!fIsPlayer && keys >= 3)
            RotateTurnTo(keys - 3, keys);
        fTurning = false;
        if (fIsPlayer) {
            if (LSteeringRKV* steering = PlayerSteering())
                steering->SetDirection(fTargetFacing);
        }
        controller->RemoveAnimation(fpTurnClip);
        fpTurnClip = nullptr;
        if (!fWalkTurn)
            PlayIdle(BaseIdle(), 0.0f);
        if (fpListener != nullptr) {
            QZHotspot* listener = fpListener;
            fpListener = nullptr;
            listener->OnTurnDone();
            return;
        }
        if (fWalkTurn) {
            HandOverToWalk();
            LAnimationSlot* primary = controller->GetSlot(0);
            if (primary->clip != nullptr) {
                const float start = std::floor(static_cast<float>(primary->clip->GetKeyCount()) / 4.0f) / 30.0f;
                primary->SetTime(start, true);
            }
        }
        return;
    }

    // A walk-turn hands over to the walk before its clip ends, facing where
    // it turned to (a long frame may have skipped its last rotation).
    if (fWalkTurn && key >= WalkHandOverKey(keys)) {
        fTurning = false;
        if (fIsPlayer) {
            if (LSteeringRKV* steering = PlayerSteering())
                steering->SetDirection(fTargetFacing);
        }
        HandOverToWalk();
        LAnimationSlot* primary = controller->GetSlot(0);
        if (primary->clip != nullptr && primary->clip->GetKeyCount() > 0) {
            const float start = primary->clip->GetDuration() *
                                (static_cast<float>(fWalkStartKey) / static_cast<float>(primary->clip->GetKeyCount()));
            primary->SetTime(start, true);
        }
        return;
    }

    // A walk-turn starts moving the player during its later part.
    if (fWalkTurn && !fAccelerating && key >= static_cast<int>(std::floor(static_cast<float>(keys) * 0.4f))) {
        fAccelerating = true;
        fSpeed = 0.0f;
        fLastClipTime = slot->time;
        fRampTime = 0.3f * fpTurnClip->GetDuration();
        return;
    }

    RotateTurnTo(key, keys);

    if (fAccelerating) {
        const float dt = slot->time - fLastClipTime;
        fLastClipTime = slot->time;
        if (fRampTime > 0.0f)
            fSpeed += dt / fRampTime * fMaxSpeed;
        if (fSpeed > fMaxSpeed)
            fSpeed = fMaxSpeed;
        LNavigationRKV* navigation = PlayerNavigation();
        LSteeringRKV* steering = PlayerSteering();
        if (navigation != nullptr && steering != nullptr) {
            const LVector3 facing = steering->GetDirection();
            const LVector3& position = navigation->GetPosition();
            LVector2 point(position.x + facing.x * dt * fSpeed, position.y + facing.y * dt * fSpeed);
            navigation->PushAwayFromEdges(0.1f, 0.05f, point);
            navigation->SetPosition(LVector3(point.x, point.y, 0.0f));
        }
    }
}
