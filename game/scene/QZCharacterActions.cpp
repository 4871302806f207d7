// A character's actions, props and idle behaviour, and the per-frame Update and Render.
#include "scene/QZCharacter.h"

#include "LIMatrixUtil.h"
#include "LMatrix.h"
#include "Render/LAnimation.h"
#include "Render/LAnimationCtrl.h"
#include "Render/LAnimationSlot.h"
#include "Render/LDrawElement.h"
#include "Render/LFrame.h"
#include "Render/LGesturePlayer.h"
#include "Render/LSteeringRKV.h"
#include "Sound/LISoundManager.h"
#include "Sound/LISoundPlayer.h"
#include "crt/crt.h"
#include "memory/LMemoryManager.h"
#include "scene/QZHotspot.h"
#include "util/QZOptions.h"

#include <cstdlib>

namespace {

// Clips of the one-shot actions, by action code (1 to 10).
const char16_t* const kActionClips[] = {
    nullptr,
    u"Idle_M_SS_CrossArms.kva1",
    u"Pick_ground_M.kva1",
    u"Pick_table_M.kva1",
    u"camera_out-up_M.kva1",
    u"camera_out-middle_M.kva1",
    u"camera_out-down_M.kva1",
    u"Chair-sitting_M.kva1",
    u"Chair-rising_M.kva1",
    u"Cell-Phone_out_M.kva1",
    u"Cell-Phone_in_M.kva1",
};
const char16_t* const kCameraProp = u"//dataroot/meshes/camera.kvm1";
const char16_t* const kPhoneProp = u"//dataroot/meshes/cell-phone.kvm1";
const char16_t* const kBadgeProp = u"//dataroot/meshes/police-badge.kvm1";
const char16_t* const kPolaroidProp = u"//dataroot/meshes/polaroid.kvm1";
const char16_t* const kHandFrame = u"Biped_R_Hand";

// Fade-out latches, one per group, shared by every character: each keeps a
// group from replaying the idle on every update of its clip's fade-out.
enum
{
    kLatchCrossArms,
    kLatchPick,
    kLatchCamera,
    kLatchAmbient,
    kLatchCount
};
bool sLatches[kLatchCount] = {};

} // namespace

LAnimation* QZCharacter::BaseIdle() const
{
    if (fAmbientPaused && fpInterviewIdle != nullptr)
        return fpInterviewIdle;
    return GetIdleAnimation();
}

LAnimation* QZCharacter::FullIdle() const
{
    if (fSeated && fpSeatedIdle != nullptr)
        return fpSeatedIdle;
    return BaseIdle();
}

void QZCharacter::PlayIdle(LAnimation* apClip, float aWeight)
{
    LAnimationCtrl* controller = GetAnimationCtrl();
    if (controller != nullptr && apClip != nullptr)
        controller->Play(apClip, false, aWeight, 4.0f, LAnimationSlot::kKeep | LAnimationSlot::kLoop, 1.0f);
}

int QZCharacter::ChooseGesture() const
{
    if (fGestureCount <= 0)
        return -1;
    // Without a positive total there is nothing to draw by: the first entry.
    if (fGestureCount == 1 || fTotalWeight <= 0)
        return 0;
    int draw = std::rand() % fTotalWeight;
    int index = 0;
    while (index < fGestureCount - 1 && draw >= fpGestures[index].fWeight) {
        draw -= fpGestures[index].fWeight;
        ++index;
    }
    return index;
}

bool QZCharacter::Update()
{
    const float now = Now();
    LAnimationCtrl* controller = GetAnimationCtrl();
    LSteeringRKV* steering = PlayerSteering();

    // A pause that ends while the player walks or a character turns starts
    // anew: a gesture would take the primary slot from the walk's clip (the
    // player would glide on in the gesture and then the idle) or from the
    // turn's idle.
    const bool playerWalks = fIsPlayer && steering != nullptr && steering->GetGait() != 0;
    if ((fTurning || playerWalks) && now > fNextAmbientTime)
        fNextAmbientTime = now + DrawAmbientPause();

    // An ambient gesture starts when the pause is over.
    if (!fAmbientPaused && !fBusy && fpGestures != nullptr && fGestureCount > 0 && now > fNextAmbientTime) {
        fIdleDeadline = now + kIdleGrace;
        const int choice = ChooseGesture();
        LAnimation* clip = SharedClip(fpGestures[choice].fClipName);
        if (clip != nullptr) {
            fpAmbientClip = clip;
            PlayAnimation(clip);
            fBusy = true;
        } else {
            // A gesture that cannot be read would keep the character busy
            // (and the player from walking) for good: wait for the next one.
            fNextAmbientTime = now + DrawAmbientPause();
        }
    }

    // The ambient gesture ends with its slot.
    if (fBusy && fpAmbientClip != nullptr) {
        LAnimationSlot* slot = controller != nullptr ? controller->FindSlot(fpAmbientClip) : nullptr;
        if (slot != nullptr) {
            if ((slot->flags & LAnimationSlot::kFadeOut) != 0 && fActionCode == 0 && !sLatches[kLatchAmbient]) {
                PlayIdle(BaseIdle(), 1.0f);
                sLatches[kLatchAmbient] = true;
            } else {
                sLatches[kLatchAmbient] = false;
            }
        } else {
            fNextAmbientTime = now + DrawAmbientPause();
            fpAmbientClip = nullptr;
            if (fActionCode == 0)
                fBusy = false;
        }
    }

    if (fTurning)
        UpdateTurn();

    // The idle player crosses his arms after a while without activity.
    const bool walking = steering != nullptr && steering->GetGait() != 0;
    if (fAmbientPaused || fBusy || walking) {
        fIdleDeadline = now + kIdleGrace;
    } else if (fIsPlayer && now > fIdleDeadline) {
        PlayAction(kActionCrossArms, nullptr);
        fIdleDeadline = now + kIdleGrace;
    }

    if (fBusy && !fTurning && fActionCode >= 1 && fActionCode <= 10)
        UpdateAction();
    if (fPocketPending)
        UpdatePocket();
    UpdateFootsteps();

    if (controller != nullptr && controller->GetSlot(0)->clip == nullptr)
        PlayIdle(FullIdle(), 0.0f);

    const bool result = LCharacter::Update();
    UpdateLookAt();
    return result;
}

bool QZCharacter::Render()
{
    if (fpHandProp != nullptr && fHandPropVisible)
        fpHandProp->Render();
    if (fpPocketProp != nullptr && fPocketPending)
        fpPocketProp->Render();
    return LCharacter::Render();
}

// --- Actions -----------------------------------------------------------

void QZCharacter::PlayAction(int aCode, QZHotspot* apListener)
{
    fRequestedActionCode = aCode;
    if (aCode < 1 || aCode > 10)
        return;
    if (aCode == kActionCrossArms) {
        DeleteGesturePlayer();
        fpGesturePlayer = LNEW LGesturePlayer();
    }
    if (aCode == kActionCameraUp || aCode == kActionCameraMiddle || aCode == kActionCameraDown ||
        aCode == kActionPhoneOut) {
        delete fpHandProp;
        fpHandProp = ReadProp(LString(aCode == kActionPhoneOut ? kPhoneProp : kCameraProp));
        fHandPropVisible = false;
        fShutterDone = false;
    }
    if (aCode == kActionSitDown)
        fSeated = true;
    else if (aCode == kActionStandUp)
        fSeated = false;
    if (aCode >= 2)
        fpListener = apListener;

    LAnimation* clip = SharedClip(LString(kActionClips[aCode]));
    fActionCode = aCode;
    fpActionClip = clip;
    if (clip != nullptr)
        PlayAnimation(clip);
    fBusy = true;
}

void QZCharacter::FinishAction()
{
    QZHotspot* listener = fpListener;
    const int code = fRequestedActionCode;
    // Forgotten before it is told, so that a listener that starts something
    // new on this character from OnActionDone is kept.
    fpListener = nullptr;
    fActionCode = 0;
    fpActionClip = nullptr;
    fBusy = false;
    if (listener != nullptr)
        listener->OnActionDone(code);
    // A walk put off for the action starts now, unless the listener began
    // something new.
    if (fWalkPutOff && !fBusy) {
        fWalkPutOff = false;
        if (!TurnWalk(fWalkTarget, fWalkGait))
            HandOverToWalk();
    }
}

LAnimationSlot* QZCharacter::FadeOutIdle(LAnimationSlot* apSlot, int aLatch)
{
    if ((apSlot->flags & LAnimationSlot::kFadeOut) != 0 && fActionCode != 0 && !sLatches[aLatch]) {
        PlayIdle(BaseIdle(), 0.0f);
        sLatches[aLatch] = true;
        // The idle took the primary slot: the action's clip fades on in a
        // secondary one (or is gone when none was free).
        LAnimationCtrl* controller = GetAnimationCtrl();
        return controller != nullptr ? controller->FindSlot(fpActionClip) : nullptr;
    }
    sLatches[aLatch] = false;
    return apSlot;
}

LFrame* QZCharacter::FindHandFrame() const
{
    LDrawElement* element = GetArrayElement(0);
    return element != nullptr ? element->FindFrame(LString(kHandFrame), true) : nullptr;
}

void QZCharacter::PlaceProp(LDrawElement* apProp, const LVector3& aOffset)
{
    LFrame* hand = FindHandFrame();
    if (apProp == nullptr || hand == nullptr)
        return;
    // Row vectors: the leftmost factor acts first.
    LMatrix turnY, turnZ, offset, product, world;
    MatrixRotationY(&turnY, -1.57f);
    MatrixRotationZ(&turnZ, -0.785f);
    MatrixTranslation(&offset, aOffset.x, aOffset.y, aOffset.z);
    MatrixMultiply(&product, &turnY, &turnZ);
    MatrixMultiply(&world, &product, &offset);
    MatrixMultiply(&product, &world, &hand->GetCombinedMatrix());
    apProp->Update(product);
}

// Whether the slot's clip has come to the given part of its duration. A
// clip that has passed its end counts as having come to every part of it:
// the frame that carried it over its last key may have jumped the point,
// and the clip has been set back to its time before that frame.
bool QZCharacter::Reached(const LAnimationSlot& aSlot, float aPart)
{
    return aSlot.endReached || aSlot.time >= aPart * Duration(aSlot);
}

void QZCharacter::UpdateAction()
{
    LAnimationCtrl* controller = GetAnimationCtrl();
    LAnimationSlot* slot =
        controller != nullptr && fpActionClip != nullptr ? controller->FindSlot(fpActionClip) : nullptr;
    const LVector3 handOffset(1.5f, 0.5f, 4.0f);

    switch (fActionCode) {
    case kActionCrossArms:
        if (slot == nullptr) {
            fActionCode = 0;
            fpActionClip = nullptr;
            fBusy = false;
        } else {
            FadeOutIdle(slot, kLatchCrossArms);
        }
        break;

    case kActionPickGround:
    case kActionPickTable:
        if (slot == nullptr) {
            FinishAction();
            break;
        }
        slot = FadeOutIdle(slot, kLatchPick);
        if (slot != nullptr && Reached(*slot, 0.5f) && fpListener != nullptr)
            fpListener->OnActionPoint();
        break;

    case kActionCameraUp:
    case kActionCameraMiddle:
    case kActionCameraDown: {
        if (slot == nullptr) {
            delete fpHandProp;
            fpHandProp = nullptr;
            delete fpBlipSound;
            fpBlipSound = nullptr;
            FinishAction();
            break;
        }
        slot = FadeOutIdle(slot, kLatchCamera);
        if (slot == nullptr)
            break;
        const int key = KeyIndex(*slot);
        fHandPropVisible = key >= 26 && key <= 94;
        if (fpHandProp != nullptr)
            PlaceProp(fpHandProp, handOffset);
        // Once per action: a shutter sound that cannot be made must not
        // bring the action point (and its inventory change) on every update.
        if ((key > 60 || slot->endReached) && fpBlipSound == nullptr && !fShutterDone) {
            fShutterDone = true;
            if (fpListener != nullptr)
                fpListener->OnActionPoint();
            LISoundManager* sounds = LISoundManager::Get();
            fpBlipSound = sounds != nullptr ? sounds->CreateStream(LString(u"camera"), LString(u"//sounds/blip.wav"))
                                            : nullptr;
            if (fpBlipSound != nullptr) {
                fpBlipSound->SetVolume(QZOptions::Get()->volume);
                fpBlipSound->Play();
            }
        }
        break;
    }

    case kActionSitDown:
    case kActionStandUp: {
        LAnimation* idle = fRequestedActionCode == kActionSitDown ? fpSeatedIdle : GetIdleAnimation();
        if (slot == nullptr || Reached(*slot, 0.9f)) {
            PlayIdle(idle, 0.0f);
            FinishAction();
        }
        break;
    }

    case kActionPhoneOut:
    case kActionPhoneIn: {
        const bool out = fRequestedActionCode == kActionPhoneOut;
        LAnimation* idle = out ? fpPhoneIdle : GetIdleAnimation();
        if (slot == nullptr) {
            PlayIdle(idle, 0.0f);
            FinishAction();
        } else {
            if (out && Reached(*slot, 0.34f)) {
                fHandPropVisible = true;
            } else if (!out && Reached(*slot, 0.5f)) {
                fHandPropVisible = false;
                delete fpHandProp;
                fpHandProp = nullptr;
            }
            if (Reached(*slot, 0.9f)) {
                PlayIdle(idle, 0.0f);
                FinishAction();
            }
        }
        if (fpHandProp != nullptr)
            PlaceProp(fpHandProp, handOffset);
        break;
    }

    default:
        break;
    }
}

void QZCharacter::UpdatePocket()
{
    LAnimationCtrl* controller = GetAnimationCtrl();
    LAnimationSlot* slot = nullptr;
    for (int i = 0; controller != nullptr && i < LAnimationCtrl::kSlotCount && slot == nullptr; ++i) {
        LAnimationSlot* candidate = controller->GetSlot(i);
        if (candidate->clip != nullptr && candidate->clip->GetName().EqualsIgnoreCase(fPocketClipName))
            slot = candidate;
    }
    if (slot == nullptr || KeyIndex(*slot) < 28) {
        if (fpPocketProp != nullptr) {
            delete fpPocketProp;
            fpPocketProp = nullptr;
            fPocketPending = false;
        }
        return;
    }
    if (fpPocketProp == nullptr)
        fpPocketProp = ReadProp(LString(fPocketPropKind == 0 ? kBadgeProp : kPolaroidProp));
    PlaceProp(fpPocketProp, LVector3(3.5f, 1.5f, 3.0f));
}

void QZCharacter::SetPocketAnimation(const LString& aClipName, int aPropKind)
{
    fPocketClipName = aClipName;
    fPocketPropKind = aPropKind;
    fPocketPending = true;
}

void QZCharacter::SetAmbientPaused(bool aPaused)
{
    fAmbientPaused = aPaused;
    if (!aPaused) {
        fNextAmbientTime = Now() + DrawAmbientPause();
        return;
    }
    DeleteGesturePlayer();
    LAnimation* idle = GetIdleAnimation();
    if (fSeated && fpSeatedIdle != nullptr)
        idle = fpSeatedIdle;
    else if (fpInterviewIdle != nullptr)
        idle = fpInterviewIdle;
    PlayIdle(idle, 0.0f);
    fBusy = false;
}

bool QZCharacter::SetInterviewPose(bool aOn, QZHotspot* apListener)
{
    if (fpInterviewIdle != nullptr) {
        if (aOn) {
            SetAmbientPaused(true);
            PlayIdle(fpInterviewIdle, 0.0f);
        } else {
            PlayIdle(GetIdleAnimation(), 0.0f);
            if (fpDoneLookAtPoint != nullptr) {
                TurnTowards(*fpDoneLookAtPoint, nullptr);
                return true;
            }
        }
    }
    if (fpLookAtPoint != nullptr)
        return TurnTowards(*fpLookAtPoint, apListener);
    return false;
}

void QZCharacter::ResetAmbient()
{
    const float now = Now();
    fNextAmbientTime = now + DrawAmbientPause();
    fpAmbientClip = nullptr;
    fBusy = false;
    fIdleDeadline = now + kIdleGrace;
}

void QZCharacter::StopAnimations()
{
    if (fpAmbientClip != nullptr) {
        LAnimationCtrl* controller = GetAnimationCtrl();
        if (controller != nullptr)
            controller->RemoveAnimation(fpAmbientClip);
        fpAmbientClip = nullptr;
        fBusy = false;
    }
    DeleteGesturePlayer();
    LCharacter::Update();
}
