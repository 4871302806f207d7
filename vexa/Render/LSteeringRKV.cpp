/*
 * Moves a walking character over the xy plane, one step per frame. SetWalking joins or leaves the
 * frame manager's listeners and picks gait, speed and clip; OnFrame then measures the elapsed
 * time, lets Step turn the facing toward the next point and moves the position along that facing.
 * fTurningInPlace links the two: while it is set, frames turn without advancing. Position, target
 * and next point come from the linked navigation, so frames do nothing without one.
 */
#include "Render/LSteeringRKV.h"

#include <algorithm>

#include <string>

#include "Render/LAnimationCtrl.h"
#include "Render/LAnimationSlot.h"
#include "Render/LCharacter.h"
#include "Render/LINavigation.h"
#include "Render/LNavigationRKV.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LLog.h"
#include "time/LStopwatch.h"

namespace {

constexpr float kPriority = -95.0f;
constexpr float kArrival = 4.0f;
constexpr float kMoveSpeedScale = 12.0f;

LVector2 Plane(const LVector3& aVector)
{
    return LVector2(aVector.x, aVector.y);
}

} // namespace

LSteeringRKV::LSteeringRKV()
    : fGait(0), fTurningInPlace(false), fpTurnRates(new float[kGaitCount]()), fTurnFactor(1.0f),
      fpSpeeds(new float[kGaitCount]()), fpStopwatch(new LStopwatch()), fpCharacter(nullptr), fHasPrevious(false),
      fPrevious(0.0f)
{
}

LSteeringRKV::~LSteeringRKV()
{
    LFrameManager* manager = LFrameManager::GetExisting();
    // A listener still registered would be called on a destroyed object. GetExisting may answer
    // null, and then there is nothing to leave.
    if (fMoving && manager != nullptr)
        manager->RemoveListener(this);
    delete[] fpTurnRates;
    delete[] fpSpeeds;
    delete fpStopwatch;
}

void LSteeringRKV::SetDefaultGaits()
{
    const float pi = 3.14159265f;
    const float rates[kGaitCount] = {pi, 0.7f * pi, 0.6f * pi, 0.8f * pi, 0.8f * pi};
    const float speeds[kGaitCount] = {0.0f, 48.0f, 132.0f, 36.0f, 36.0f};
    std::copy(rates, rates + kGaitCount, fpTurnRates);
    std::copy(speeds, speeds + kGaitCount, fpSpeeds);
}

void LSteeringRKV::SetTurnRate(int aGait, float aRadiansPerSecond)
{
    fpTurnRates[aGait] = aRadiansPerSecond;
}

void LSteeringRKV::SetGaitSpeed(int aGait, float aSpeed)
{
    fpSpeeds[aGait] = aSpeed;
}

bool LSteeringRKV::SetCharacter(LCharacter* apCharacter)
{
    if (apCharacter == nullptr) {
        LASSERT_FAILURE(u"SetCharacter failure.");
        return false;
    }
    fpCharacter = apCharacter;
    return true;
}

bool LSteeringRKV::SetWalking(bool aWalking, int aGait)
{
    const bool changed = aWalking != fMoving;
    fMoving = aWalking;
    fTurnFactor = 1.0f;
    if (aWalking) {
        // Only the change from standing to walking registers the listener and turns on the spot
        // first; a mere change of gait keeps the character moving.
        if (changed) {
            LFrameManager::Get()->AddListener(this, kPriority);
            fpStopwatch->Resume();
            fTurningInPlace = true;
        }
        fGait = aGait;
        fSpeed = fpSpeeds[aGait];
        if (fpCharacter != nullptr) {
            // Move clips count from 0 and walking gaits from 1, so gait 1 takes clip 0.
            const LMoveClip* move = fpCharacter->GetMoveClip(aGait - 1);
            LAnimationCtrl* controller = fpCharacter->GetAnimationCtrl();
            if (move == nullptr || controller == nullptr) {
                // The character has no move for this gait: the current clip
                // stays and the speeds table's value is walked.
                LASSERT_FAILURE(LString(u"SetWalking failure. No move clip for gait:") + LString(std::to_string(aGait).c_str()));
            } else {
                controller->Play(move->fpClip, false, 1.0f, 2.0f, 12, 1.0f);
                // The clip's own speed replaces the table's: an fMoveSpeed of 4 gives 4 x 12 = 48
                // units per second.
                fSpeed = move->fMoveSpeed * kMoveSpeedScale;
            }
        }
        return true;
    }

    LFrameManager::Get()->RemoveListener(this);
    fpStopwatch->Pause();
    fGait = 0;
    fSpeed = fpSpeeds[aGait];
    if (fpCharacter != nullptr) {
        if (LAnimationCtrl* controller = fpCharacter->GetAnimationCtrl()) {
            controller->Play(fpCharacter->GetIdleAnimation(), false, 0.0f, 4.0f, 12, 1.0f);
            controller->GetSlot(0)->weightSpeed = -8.0f;
        }
    }
    if (fpNavigation != nullptr)
        fpNavigation->SetActive(false);
    return true;
}

void LSteeringRKV::OnFrame()
{
    if (!fMoving || fpNavigation == nullptr)
        return;
    const float now = fpStopwatch->GetElapsed();
    // The first frame, or a stopwatch that reads less than before, gives dt 0, so the character
    // neither turns nor moves.
    if (!fHasPrevious || fPrevious > now) {
        fPrevious = now;
        fHasPrevious = true;
    }
    const float dt = now - fPrevious;
    const LVector2 position = Plane(fpNavigation->GetPosition());
    if (position.Distance(Plane(fpNavigation->GetTarget())) < kArrival) {
        SetWalking(false, 0);
        return;
    }
    const float toNext = position.Distance(Plane(fpNavigation->GetNextPoint()));
    Step(dt, toNext);
    if (!fTurningInPlace) {
        // Capped at the distance to the next point, so a long frame cannot overshoot: 0.5 s at
        // speed 48 would be 24 units, but with 10 left the step is 10.
        const float step = std::min(dt * fSpeed, toNext);
        LVector2 moved = position + Plane(fFacing) * step;
        if (LNavigationRKV* navigation = dynamic_cast<LNavigationRKV*>(fpNavigation))
            navigation->PushAwayFromEdges(0.1f, 0.05f, moved);
        fpNavigation->SetPosition(LVector3(moved.x, moved.y, 0.0f));
    }
    fPrevious = now;
}

void LSteeringRKV::Step(float aDt, float aDistanceToNext)
{
    if (aDt == 0.0f)
        return;
    const LVector2 position = Plane(fpNavigation->GetPosition());
    const LVector2 next = Plane(fpNavigation->GetNextPoint());
    LVector2 facing = Plane(fFacing);
    float angle = facing.AngleTo(next - position);
    const float rate = fpTurnRates[fGait];
    // Asks whether the walk would cover the distance before the turn is done. With the default
    // table, a quarter turn in gait 1 takes 1.571 / 2.199 = 0.71 s, or 34 units at speed 48; with
    // 30 left the factor rises. Growing from 1 by 1.2 each time, it passes 2 at the fourth rise
    // (2.07), and the character then turns on the spot.
    if (angle / (rate * fTurnFactor) * fSpeed > aDistanceToNext) {
        fTurnFactor *= 1.2f;
        if (fTurnFactor > 2.0f)
            fTurningInPlace = true;
    }
    // The turn factor speeds the turn up but never carries the facing past
    // the next point: an overshoot would swing it to and fro on the spot.
    if (aDt * rate < angle)
        angle = std::min(angle, aDt * rate * fTurnFactor);
    // The facing counts as reached. Clearing the flag here lets OnFrame advance in this same
    // frame.
    if (angle < 0.001f) {
        fTurningInPlace = false;
        return;
    }
    // The angle so far is a bare amount; the side on which the next point lies gives it its sign.
    if (next.SideOfLine(position, position + facing) == 1)
        angle = -angle;
    facing.Rotate(angle);
    fFacing = LVector3(facing.x, facing.y, 0.0f);
    fFacing.NormalizeSelf(0.0001f);
}

bool LSteeringRKV::Reserved()
{
    LERROR(u"NYI.");
    return false;
}
