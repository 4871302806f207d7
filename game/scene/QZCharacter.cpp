#include "scene/QZCharacter.h"

#include "LIMatrixUtil.h"
#include "LLine2.h"
#include "LMatrix.h"
#include "LPolygon.h"
#include "Render/LAnimation.h"
#include "Render/LAnimationCtrl.h"
#include "Render/LAnimationSlot.h"
#include "Render/LDrawElement.h"
#include "Render/LFrame.h"
#include "Render/LGestureAnimManager.h"
#include "Render/LGesturePlayer.h"
#include "Render/LNavigationRKV.h"
#include "Render/LSteeringRKV.h"
#include "Sound/LISoundManager.h"
#include "Sound/LISoundPlayer.h"
#include "container/LHashKeyList.h"
#include "container/LPropertyList.h"
#include "container/LVectorFloat.h"
#include "crt/crt.h"
#include "memory/LMemoryManager.h"
#include "scene/QZHotspot.h"
#include "scene/QZNavigation.h"
#include "stdlib/LITimer.h"
#include "stdlib/LLog.h"
#include "stdlib/LMemoryStream.h"
#include "util/QZOptions.h"
#include "util/QZWholeNumber.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

LPropertyList* QZCharacter::sEyeTable = nullptr;
int QZCharacter::sInstanceCount = 0;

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
const char16_t* const kPhoneIdle = u"//animations/Cell-Phone_idle_M.kva1";
const char16_t* const kHandFrame = u"Biped_R_Hand";

// Seconds without activity before the idle player crosses his arms.
constexpr float kIdleGrace = 10.0f;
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
constexpr float kNormalizeTolerance = 0.0001f;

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

bool EndsInOne(const LString& aPath)
{
    return aPath.GetLength() > 0 && aPath.GetAt(aPath.GetLength() - 1) == u'1';
}

// A clip file read whole into memory; an unreadable file is reported and
// the clip is read from the empty stream.
LAnimation* ReadClipFile(const LString& aPath)
{
    LMemoryStream stream(1024, -1);
    if (!stream.LoadFromFile(aPath, true))
        LASSERT_FAILURE(LString());
    stream.SetPosition(0);
    LAnimation* clip = LNEW LAnimation();
    if (EndsInOne(aPath))
        clip->Read(stream);
    else
        clip->ReadOlderFormat(stream, aPath);
    return clip;
}

// A prop mesh read as ReadClip reads clips.
LDrawElement* ReadProp(const LString& aPath)
{
    LMemoryStream stream(1024, -1);
    if (!stream.LoadFromFile(aPath, true))
        LASSERT_FAILURE(LString());
    stream.SetPosition(0);
    LDrawElement* element = LNEW LDrawElement();
    if (EndsInOne(aPath))
        element->Read(stream);
    else
        element->ReadOlderFormat(stream, 0);
    return element;
}

// The clip of the shared clip store under "//animations"; null when it
// cannot be read.
LAnimation* SharedClip(const LString& aName)
{
    LGestureAnimManager* clips = LGestureAnimManager::Get();
    if (clips == nullptr)
        return nullptr;
    clips->SetRoot(LString(u"//animations"));
    const unsigned int handle = clips->CreateAnimation(aName);
    return handle != 0 ? clips->GetObject(handle) : nullptr;
}

float Duration(const LAnimationSlot& aSlot)
{
    return aSlot.clip != nullptr ? aSlot.clip->GetDuration() : 0.0f;
}

// A clip's key count as read from its file, held to what an int holds.
int KeyCount(const LAnimation* apClip)
{
    const unsigned int keys = apClip != nullptr ? apClip->GetKeyCount() : 0u;
    return keys > static_cast<unsigned int>(INT_MAX) ? INT_MAX : static_cast<int>(keys);
}

// The clip key the slot's time stands at: time / duration x key count,
// held to the int range.
int KeyIndex(const LAnimationSlot& aSlot)
{
    const float duration = Duration(aSlot);
    if (aSlot.clip == nullptr || duration <= 0.0f)
        return 0;
    const double key = std::floor(static_cast<double>(aSlot.time) / duration * static_cast<double>(KeyCount(aSlot.clip)));
    int index = 0;
    if (QZWholeNumber(key, index))
        return index;
    return key > 0.0 ? INT_MAX : INT_MIN;
}

LSteeringRKV* PlayerSteering()
{
    QZNavigation* navigation = QZNavigation::Get();
    return navigation != nullptr ? navigation->GetSteering() : nullptr;
}

LNavigationRKV* PlayerNavigation()
{
    QZNavigation* navigation = QZNavigation::Get();
    return navigation != nullptr ? navigation->GetNavigation() : nullptr;
}

// The key of a footstep area's sound player: its index in file order.
LString AreaKey(int aIndex)
{
    return LString(std::to_string(aIndex).c_str());
}

float Clamp1(float aValue)
{
    return aValue > 1.0f ? 1.0f : (aValue < -1.0f ? -1.0f : aValue);
}

} // namespace

QZCharacter::QZCharacter()
    : fMinInterval(0.0f), fMaxInterval(0.0f), fpGestures(nullptr), fGestureCount(0), fBusy(false),
      fAmbientPaused(false), fNextAmbientTime(0.0f), fTotalWeight(0), fpGesturePlayer(nullptr),
      fpAmbientClip(nullptr), fIsPlayer(false), fpInterviewIdle(nullptr), fpLookAtPoint(nullptr),
      fpDoneLookAtPoint(nullptr), fSeated(false), fpSeatedIdle(nullptr), fpPhoneIdle(nullptr), fTurning(false),
      fpTurnClip(nullptr), fTurnAngle(0.0f), fTurned(0.0f), fTargetFacing(0.0f, 1.0f), fWalkTurn(false),
      fWalkStartKey(0), fWalkTarget(0.0f, 0.0f), fWalkGait(1), fAccelerating(false), fLastClipTime(0.0f),
      fRampTime(0.0f), fSpeed(0.0f), fMaxSpeed(48.0f), fpListener(nullptr), fRequestedActionCode(0),
      fIdleDeadline(0.0f), fActionCode(0), fpActionClip(nullptr), fpHandProp(nullptr), fHandPropVisible(false),
      fpBlipSound(nullptr), fpDefaultStep(nullptr), fWalkFootKeys{14, 32}, fRunFootKeys{0, 12}, fFootToggle(true),
      fpAreas(nullptr), fAreaCount(0), fpAreaSounds(nullptr), fPocketPending(false), fPocketPropKind(0),
      fpPocketProp(nullptr), fLookAtActive(false), fpLookAtTarget(nullptr), fLookAtHorizontal(0.0f),
      fLookAtVertical(0.0f), fLookAtBlend(0.0f), fLookAtDirection(1), fLookAtStart(0.0f), fLookAtSpeed(3.0f),
      fpHeadFrame(nullptr), fpNeckFrame(nullptr)
{
    if (sEyeTable == nullptr) {
        sEyeTable = LNEW LPropertyList();
        if (!sEyeTable->LoadFromFile(LString(u"//characters/eyes.txt"), true))
            LASSERT_FAILURE(LString());
    }
    ++sInstanceCount;
}

QZCharacter::~QZCharacter()
{
    DeleteGesturePlayer();
    delete[] fpGestures;
    fpGestures = nullptr;
    delete fpInterviewIdle;
    delete fpPhoneIdle;
    delete fpLookAtPoint;
    delete fpDoneLookAtPoint;
    DeleteFootsteps();
    delete fpSeatedIdle;
    delete fpHandProp;
    delete fpBlipSound;
    delete fpPocketProp;
    fpLookAtTarget = nullptr;
    fpHeadFrame = nullptr;
    fpNeckFrame = nullptr;
    if (--sInstanceCount == 0) {
        delete sEyeTable;
        sEyeTable = nullptr;
    }
}

LString QZCharacter::ToString() const
{
    return FormatDump("QZCharacter", this);
}

float QZCharacter::Now() const
{
    LITimer* timer = LITimer::Get();
    return timer != nullptr ? timer->GetTime() : 0.0f;
}

float QZCharacter::DrawAmbientPause() const
{
    const float r = static_cast<float>(std::rand()) / 32767.0f;
    return fMinInterval + r * (fMaxInterval - fMinInterval);
}

void QZCharacter::DeleteGesturePlayer()
{
    if (fpGesturePlayer == nullptr)
        return;
    fpGesturePlayer->Stop();
    delete fpGesturePlayer;
    fpGesturePlayer = nullptr;
}

void QZCharacter::DeleteFootsteps()
{
    delete fpDefaultStep;
    fpDefaultStep = nullptr;
    for (int i = 0; i < fAreaCount; ++i)
        delete fpAreas[i].fpPolygon;
    delete[] fpAreas;
    fpAreas = nullptr;
    fAreaCount = 0;
    if (fpAreaSounds != nullptr) {
        for (int i = 0; i < fpAreaSounds->GetCount(); ++i)
            delete static_cast<LISoundPlayer*>(fpAreaSounds->GetAt(i));
        delete fpAreaSounds;
        fpAreaSounds = nullptr;
    }
}

bool QZCharacter::Create(const LPropertyList& aDescription, const LString* apShadowCachePath)
{
    fSeated = false;
    delete fpSeatedIdle;
    fpSeatedIdle = nullptr;
    delete fpLookAtPoint;
    fpLookAtPoint = nullptr;
    delete fpDoneLookAtPoint;
    fpDoneLookAtPoint = nullptr;
    delete fpInterviewIdle;
    fpInterviewIdle = nullptr;

    std::srand(static_cast<unsigned int>(std::time(nullptr)));

    const float now = Now();
    delete[] fpGestures;
    fpGestures = nullptr;
    fGestureCount = 0;
    fTotalWeight = 0;
    fBusy = false;
    fAmbientPaused = false;
    DeleteGesturePlayer();
    fpAmbientClip = nullptr;
    fTurning = false;
    fWalkGait = 1;
    fAccelerating = false;
    fMaxSpeed = 48.0f;
    fIdleDeadline = now + kIdleGrace;
    fIsPlayer = false;
    fActionCode = 0;
    fpActionClip = nullptr;
    delete fpHandProp;
    fpHandProp = nullptr;
    delete fpPocketProp;
    fpPocketProp = nullptr;
    fPocketPending = false;
    fWalkFootKeys[0] = 14;
    fWalkFootKeys[1] = 32;
    fRunFootKeys[0] = 0;
    fRunFootKeys[1] = 12;
    fFootToggle = true;
    DeleteFootsteps();
    delete fpBlipSound;
    fpBlipSound = nullptr;

    bool found = false;
    if (LPropertyList* interview = aDescription.GetList(LString(u"interview"))) {
        const LString idle = interview->GetString(LString(u"idleanim"), &found);
        if (found)
            fpInterviewIdle = ReadClipFile(LString(u"//animations/") + idle);
        LVectorFloat point = interview->GetVectorFloat(LString(u"lookat"), &found);
        if (found)
            fpLookAtPoint = LNEW LVector3(point[0], point[1], point[2]);
        point = interview->GetVectorFloat(LString(u"donelookat"), &found);
        if (found)
            fpDoneLookAtPoint = LNEW LVector3(point[0], point[1], point[2]);
    }

    if (LPropertyList* ambient = aDescription.GetList(LString(u"animations.ambient"))) {
        fMinInterval = ambient->GetFloat(LString(u"mininterval"), &found);
        if (!found) {
            LASSERT_FAILURE(LString());
            fMinInterval = 0.0f;
        }
        fMaxInterval = ambient->GetFloat(LString(u"maxinterval"), &found);
        if (!found) {
            LASSERT_FAILURE(LString());
            fMaxInterval = 0.0f;
        }
        LPropertyList* gestures = ambient->GetList(LString(u"gestures"));
        if (gestures == nullptr) {
            LASSERT_FAILURE(LString());
        } else {
            int lists = 0;
            for (int i = 0; i < gestures->GetCount(); ++i)
                if (gestures->GetListAt(i) != nullptr)
                    ++lists;
            if (lists > 0)
                fpGestures = LNEW QZGestureEntry[static_cast<size_t>(lists)];
            for (int i = 0; i < gestures->GetCount(); ++i) {
                LPropertyList* entry = gestures->GetListAt(i);
                if (entry == nullptr)
                    continue;
                QZGestureEntry& gesture = fpGestures[fGestureCount++];
                gesture.fClipName = entry->GetString(LString(u"gesture"), &found);
                if (!found)
                    LASSERT_FAILURE(LString());
                gesture.fWeight = entry->GetInt(LString(u"weight"), &found);
                if (!found) {
                    LASSERT_FAILURE(LString());
                    gesture.fWeight = 0;
                }
                fTotalWeight += gesture.fWeight;
            }
        }
        fNextAmbientTime = now + DrawAmbientPause();
    }

    const LString seated = aDescription.GetString(LString(u"animations.seated.anim01.file"), &found);
    if (found)
        fpSeatedIdle = ReadClipFile(LString(u"//animations/") + seated);

    delete fpPhoneIdle;
    fpPhoneIdle = ReadClipFile(LString(kPhoneIdle));

    fName = aDescription.GetString(LString(u"name"), &found);
    if (!found) {
        LASSERT_FAILURE(u"'name' not found.");
        fName = LString();
    }

    return LCharacter::Create(aDescription, apShadowCachePath);
}

const QZGestureEntry* QZCharacter::GetGesture(int aIndex) const
{
    return aIndex >= 0 && aIndex < fGestureCount ? &fpGestures[aIndex] : nullptr;
}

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
    LSteeringRKV* steering = PlayerSteering();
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
        if (slot != nullptr && slot->time >= 0.5f * fpActionClip->GetDuration() && fpListener != nullptr)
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
        if (key > 60 && fpBlipSound == nullptr && !fShutterDone) {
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
        if (slot == nullptr || slot->time >= 0.9f * Duration(*slot)) {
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
            const float duration = Duration(*slot);
            if (out && slot->time >= 0.34f * duration) {
                fHandPropVisible = true;
            } else if (!out && slot->time >= 0.5f * duration) {
                fHandPropVisible = false;
                delete fpHandProp;
                fpHandProp = nullptr;
            }
            if (slot->time >= 0.9f * duration) {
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

// --- Turns -------------------------------------------------------------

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
    if (degrees < 20.0f)
        return false;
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
    if (fBusy && fActionCode != kActionCrossArms)
        return true;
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

    fTurnAngle = GetAngleTo(LVector3(aTarget.x, 0.0f, aTarget.y));
    if (std::fabs(fTurnAngle) <= kWalkTurnThreshold + kRadianRounding)
        return false;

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

    // The end of the turn.
    if (key >= keys - 2) {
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

    // A walk-turn hands over to the walk before its clip ends.
    if (fWalkTurn && key >= static_cast<int>(std::floor(static_cast<float>(keys) * 0.7f))) {
        fTurning = false;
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

    // The facing follows the clip key by key.
    const float angle = keys > 1 ? static_cast<float>(key) / static_cast<float>(keys - 1) * fTurnAngle : fTurnAngle;
    const float delta = angle - fTurned;
    if (std::fabs(angle) > kTurnStep) {
        fTurned = angle;
        LVector2 facing = GetFacing2();
        facing.Rotate(delta);
        SetFacing2(facing);
    }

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

// --- Footsteps ---------------------------------------------------------

void QZCharacter::LoadFootsteps(const LPropertyList& aSounds)
{
    bool found = false;
    const LString defaultId = aSounds.GetString(LString(u"defaultsound"), &found);
    if (!found)
        LASSERT_FAILURE(u"Default footstep sound missing");

    LPropertyList catalogue;
    catalogue.LoadFromFile(LString(u"//sounds/footsteps.txt"), true);

    // The default sound is replaced below, after the areas.
    LISoundPlayer* oldDefault = fpDefaultStep;
    fpDefaultStep = nullptr;
    DeleteFootsteps();
    fpAreaSounds = LNEW LHashKeyList(7, false);

    LISoundManager* sounds = LISoundManager::Get();
    const float volume = QZOptions::Get()->volume;
    LPropertyList* entries = aSounds.GetList(LString(u"sounds"));
    const int count = entries != nullptr ? entries->GetCount() : 0;
    if (count > 0)
        fpAreas = LNEW QZFootstepArea[static_cast<size_t>(count)];
    for (int i = 0; i < count; ++i) {
        LPropertyList* entry = entries->GetListAt(i);
        if (entry == nullptr)
            continue;
        const int index = fAreaCount++;
        QZFootstepArea& area = fpAreas[index];
        area.fSoundId = entry->GetString(LString(u"soundid"), &found);
        if (!found)
            LASSERT_FAILURE(LString());
        const LString file = catalogue.GetString(area.fSoundId, &found);
        if (!found)
            LASSERT_FAILURE(LString());
        LISoundPlayer* player =
            found && sounds != nullptr ? sounds->CreateSample(area.fSoundId, LString(u"//sounds/") + file) : nullptr;
        if (player != nullptr) {
            player->SetVolume(volume);
            fpAreaSounds->Add(AreaKey(index), player, false);
        }
        area.fGroundMesh = entry->GetString(LString(u"groundmesh"), &found);
        if (!found)
            LASSERT_FAILURE(LString());
        const LVectorFloat coords = entry->GetVectorFloat(LString(u"polygon.coords"), &found);
        if (!found)
            LASSERT_FAILURE(LString());
        const bool closed = entry->GetBool(LString(u"polygon.closed"), &found);
        area.fpPolygon = LNEW LPolygon(coords, closed);
    }

    delete oldDefault;
    const LString defaultFile = catalogue.GetString(defaultId, &found);
    fpDefaultStep = found && sounds != nullptr
                        ? sounds->CreateSample(LString(u"leftfoot"), LString(u"//sounds/") + defaultFile)
                        : nullptr;
    if (fpDefaultStep != nullptr)
        fpDefaultStep->SetVolume(volume);
    else
        LASSERT_FAILURE(LString());
}

void QZCharacter::UpdateFootsteps()
{
    if (!fIsPlayer)
        return;
    LSteeringRKV* steering = PlayerSteering();
    const int gait = steering != nullptr ? steering->GetGait() : 0;
    int cycle;
    const int* footKeys;
    if (gait == 2) {
        cycle = 23;
        footKeys = fRunFootKeys;
    } else if (gait == 1 || gait == 3 || gait == 4) {
        cycle = 37;
        footKeys = fWalkFootKeys;
    } else {
        return;
    }
    LAnimationCtrl* controller = GetAnimationCtrl();
    if (controller == nullptr)
        return;
    const int key = KeyIndex(*controller->GetSlot(0)) % cycle;
    if (key == 0)
        return;

    bool step = false;
    if (fFootToggle && key >= footKeys[0] && key < footKeys[0] + 2) {
        step = true;
        fFootToggle = false;
    }
    if (!fFootToggle && key >= footKeys[1] && key < footKeys[1] + 2) {
        fFootToggle = true;
        step = true;
    }
    if (!step)
        return;

    LNavigationRKV* navigation = PlayerNavigation();
    if (navigation == nullptr)
        return;
    const LVector2 point(navigation->GetPosition().x, navigation->GetPosition().y);
    for (int i = 0; i < fAreaCount; ++i) {
        if (fpAreas[i].fpPolygon == nullptr || !fpAreas[i].fpPolygon->ContainsPoint(point))
            continue;
        LISoundPlayer* player =
            fpAreaSounds != nullptr ? static_cast<LISoundPlayer*>(fpAreaSounds->Find(AreaKey(i))) : nullptr;
        if (player != nullptr)
            player->Play();
        return;
    }
    if (fpDefaultStep != nullptr)
        fpDefaultStep->Play();
}

// --- Look-at -----------------------------------------------------------

bool QZCharacter::SetLookAtTarget(QZCharacter* apTarget)
{
    if (apTarget == nullptr) {
        LASSERT_FAILURE(u"NULL arg.");
        return false;
    }
    fpLookAtTarget = apTarget;
    LDrawElement* own = GetArrayElement(0);
    fpHeadFrame = own != nullptr ? own->FindFrame(LString(u"BN_Head"), true) : nullptr;
    fpNeckFrame = own != nullptr ? own->FindFrame(LString(u"BN_Neck"), true) : nullptr;

    bool ownFound = false;
    bool targetFound = false;
    const LString ownEye =
        sEyeTable != nullptr ? sEyeTable->GetString(fName.ToLower() + u".right", &ownFound) : LString();
    if (!ownFound)
        LASSERT_FAILURE(u"'right' eye data not found.");
    const LString targetEye = sEyeTable != nullptr
                                  ? sEyeTable->GetString(apTarget->GetName().ToLower() + u".left", &targetFound)
                                  : LString();
    if (!targetFound)
        LASSERT_FAILURE(u"'left' eye data not found.");
    if (!ownFound || !targetFound)
        return false;

    LDrawElement* targetElement = apTarget->GetArrayElement(0);
    LFrame* targetFrame = targetElement != nullptr ? targetElement->FindFrame(targetEye, true) : nullptr;
    if (targetFrame == nullptr)
        LASSERT_FAILURE(LString(u"Target eye frame not found:") + targetEye);
    LFrame* ownFrame = own != nullptr ? own->FindFrame(ownEye, true) : nullptr;
    if (ownFrame == nullptr)
        LASSERT_FAILURE(LString());
    if (targetFrame == nullptr || ownFrame == nullptr)
        return false;

    const LMatrix& t = targetFrame->GetCombinedMatrix();
    const LMatrix& o = ownFrame->GetCombinedMatrix();
    const LVector3 targetEyePoint(t.m41, t.m42, t.m43);
    const LVector3 ownEyePoint(o.m41, o.m42, o.m43);
    const LVector3 d(targetEyePoint.x - ownEyePoint.x, targetEyePoint.y - ownEyePoint.y,
                     targetEyePoint.z - ownEyePoint.z);
    const LVector3 facing = GetDirection().Normalize(kNormalizeTolerance);

    const LVector3 flat = LVector3(d.x, 0.0f, d.z).Normalize(kNormalizeTolerance);
    // Rounding can carry a dot product of unit vectors just past 1.
    float horizontal = std::acos(Clamp1(DotProduct(flat, facing)));
    const float reach = LVector2(d.x, d.z).Length();
    const LVector3 rise = LVector3(0.0f, d.y, reach).Normalize(kNormalizeTolerance);
    float vertical = std::acos(Clamp1(DotProduct(LVector3(0.0f, 0.0f, 1.0f), rise)));

    LLine2 line;
    const LVector3& position = GetPosition();
    line.SetFromDirection(LVector2(position.x, position.z), LVector2(facing.x, facing.z));
    if (line.SideOfPoint(LVector2(targetEyePoint.x, targetEyePoint.z)) == -1)
        horizontal = -horizontal;
    if (targetEyePoint.y > ownEyePoint.y)
        vertical = -vertical;

    fLookAtHorizontal = horizontal * 0.9f;
    fLookAtVertical = vertical * 0.4f;
    return true;
}

void QZCharacter::SetLookAt(bool aOn)
{
    if (aOn) {
        fLookAtActive = true;
        fLookAtDirection = 1;
    } else {
        fLookAtDirection = -1;
    }
    const float done = fLookAtDirection == 1 ? fLookAtBlend : 1.0f - fLookAtBlend;
    fLookAtStart = Now() - done / fLookAtSpeed;
    if (fLookAtDirection == -1 && fLookAtBlend <= 0.0f)
        fLookAtActive = false;
}

void QZCharacter::UpdateLookAt()
{
    if (!fLookAtActive)
        return;
    const float t = (Now() - fLookAtStart) * fLookAtSpeed;
    fLookAtBlend = fLookAtDirection == 1 ? t : 1.0f - t;
    if (t >= 1.0f) {
        if (fLookAtDirection == 1) {
            fLookAtBlend = 1.0f;
        } else {
            fLookAtBlend = 0.0f;
            fLookAtActive = false;
        }
    } else if (t < 0.0f) {
        if (fLookAtDirection == 1) {
            fLookAtBlend = 0.0f;
            fLookAtActive = false;
        } else {
            fLookAtBlend = 1.0f;
        }
    }
    if (!fLookAtActive || fpHeadFrame == nullptr || fpNeckFrame == nullptr)
        return;

    // On top of the pose the clips just set: the neck turns about x, the
    // head about y, each by the blended share of its angle.
    LMatrix turn, result;
    MatrixRotationX(&turn, fLookAtHorizontal * fLookAtBlend);
    MatrixMultiply(&result, &turn, &fpNeckFrame->GetLocalMatrix());
    fpNeckFrame->GetLocalMatrix() = result;
    MatrixRotationY(&turn, fLookAtVertical * fLookAtBlend);
    MatrixMultiply(&result, &fpHeadFrame->GetLocalMatrix(), &turn);
    fpHeadFrame->GetLocalMatrix() = result;
    fpNeckFrame->UpdateMatrices(fpNeckFrame->GetParent());
}
